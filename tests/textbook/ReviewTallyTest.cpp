/*
 * Checks the review session's tally from three sides: hiding a character in its example words,
 * filling counts into text templates, and adding up answers until they become summary lines. The
 * first two are static helpers tested on plain strings. The counting tests feed answers into a
 * fresh tally and read its totals or lines back, and the summary takes its wording from the shared
 * configuration.
 */
#include "scenes/textbook/ReviewTally.h"

#include "engine/services/Configuration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(ReviewTallyTest, WordsHideEveryCopyOfTheCharacterAndNothingElse) {
    struct Case {
        const char* words;
        const char* character;
        const char* shown;
    };
    // The fourth case has no copy of the character, so the words come back as they were. The last
    // has an empty character, which a plain string search would find at every position; the words
    // must stay unchanged.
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
    tally.addKept(ReviewTally::recognisedAnswer(true));
    tally.addKept(ReviewTally::recognisedAnswer(false));
    tally.addKept(ReviewTally::writtenAnswer(3));
    // Stars are clamped to 0 to 3: 7 counts as 3 and -2 as 0, so the total is 3 + 3 + 0 = 6. All
    // three still count as written.
    tally.addKept(ReviewTally::writtenAnswer(7));
    tally.addKept(ReviewTally::writtenAnswer(-2));
    EXPECT_EQ(tally.answered(), 5);
    EXPECT_EQ(tally.recognised(), 2);
    EXPECT_EQ(tally.known(), 1);
    EXPECT_EQ(tally.written(), 3);
    EXPECT_EQ(tally.stars(), 6);
    EXPECT_EQ(tally.notKept(), 0);
}

// The summary counts only the answers the review log kept and says how many
// were not kept; a session where nothing was kept gets no "great" cheer.
TEST(ReviewTallyTest, SummaryCountsOnlyKeptAnswersAndSaysTheOthers) {
    auto& config = engine::Configuration::instance();
    // The configuration is one shared instance, so it is emptied before the test and again after
    // it.
    config.clear();
    config.setValue("review_done_count", engine::Value("count {n}"));
    config.setValue("review_done_known", engine::Value("read {n} knew {m}"));
    config.setValue("review_done_stars", engine::Value("wrote {n} stars {m}"));
    config.setValue("review_done_not_kept", engine::Value("not kept {n}"));
    config.setValue("review_done_cheer_great", engine::Value("great"));
    config.setValue("review_done_cheer", engine::Value("cheer"));
    struct Case {
        const char* name;
        int keptKnown, notKept;
        std::vector<std::string> lines;
    };
    // No case has a written answer, so the stars line never appears. With nothing kept the "read"
    // line is missing too, while "count 0" stays.
    const Case cases[] = {
        {"all kept", 2, 0, {"count 2", "read 2 knew 2", "great"}},
        {"one of three not kept", 2, 1, {"count 2", "read 2 knew 2", "not kept 1", "great"}},
        {"none kept", 0, 2, {"count 0", "not kept 2", "cheer"}},
    };
    for (const auto& c : cases) {
        ReviewTally tally;
        for (int i = 0; i < c.keptKnown; ++i) tally.addKept(ReviewTally::recognisedAnswer(true));
        for (int i = 0; i < c.notKept; ++i) tally.addNotKept();
        EXPECT_EQ(tally.answered(), c.keptKnown) << c.name;
        EXPECT_EQ(tally.summaryLines(), c.lines) << c.name;
    }
    config.clear();
}
