#include "scenes/textbook/ReviewTally.h"

#include <gtest/gtest.h>

TEST(ReviewTallyTest, WordsHideEveryCopyOfTheCharacterAndNothingElse) {
    struct Case {
        const char* words;
        const char* character;
        const char* shown;
    };
    const Case cases[] = {
        {"人行道 家人 人们", "人", "□行道 家□ □们"},
        {"人人", "人", "□□"},
        {"大小 小大", "小", "大□ □大"},
        {"二十 十个", "一", "二十 十个"},
        {"", "人", ""},
        {"人们", "", "人们"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReviewTally::blankedWords(c.words, c.character), c.shown) << c.words << " / " << c.character;
    }
}

TEST(ReviewTallyTest, CountsGoIntoTheirPlaceholders) {
    EXPECT_EQ(ReviewTally::fill("读了{n}个字，认识{m}个", 12, 9), "读了12个字，认识9个");
    EXPECT_EQ(ReviewTally::fill("{n}{n}", 1), "11");
    // A count whose digits look like a placeholder is not filled again.
    EXPECT_EQ(ReviewTally::fill("{m}", 0, 5), "5");
    EXPECT_EQ(ReviewTally::fill("没有", 3), "没有");
}

TEST(ReviewTallyTest, SessionCountsEachKindAndKeepsStarsInRange) {
    ReviewTally tally;
    tally.addRecognised(true);
    tally.addRecognised(false);
    tally.addWritten(3);
    tally.addWritten(7);
    tally.addWritten(-2);
    EXPECT_EQ(tally.answered(), 5);
    EXPECT_EQ(tally.recognised(), 2);
    EXPECT_EQ(tally.known(), 1);
    EXPECT_EQ(tally.written(), 3);
    EXPECT_EQ(tally.stars(), 6);
}
