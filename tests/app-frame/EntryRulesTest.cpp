#include "app/SenceBase.h"
#include "scenes/entry/LoadingSence.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(LoadingProgress, TruncatesThePercentageOfArrivedImages) {
    const struct {
        int loaded;
        const char* text;
    } cases[] = {
        {0, "0%"}, {1, "2%"}, {2, "4%"}, {28, "56%"}, {29, "57%"}, {30, "60%"}, {49, "98%"}, {50, "100%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loaded);
        EXPECT_EQ(LoadingSence::percentText(c.loaded, 50), c.text);
    }
}

TEST(LoadingProgress, RequestsFiftyDistinctImagesInGroupOrder) {
    const auto names = LoadingSence::preloadImageNames();
    ASSERT_EQ(names.size(), 50u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 50u);
    EXPECT_EQ(names.front(), "btn_exit.png");
    EXPECT_EQ(names[33], "bigboom_1.png");
    EXPECT_EQ(names[36], "fog_1.png");
    EXPECT_EQ(names[37], "star_ani1.png");
    EXPECT_EQ(names.back(), "title_6.png");
}

TEST(RangeRandom, CoversBothEndsAndNothingOutside) {
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
        const int value = SenceBase::range_random(10, 90);
        ASSERT_GE(value, 10);
        ASSERT_LE(value, 90);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 81u);
    EXPECT_EQ(SenceBase::range_random(7, 7), 7);
}

} // namespace

