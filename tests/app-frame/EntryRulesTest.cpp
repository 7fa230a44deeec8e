#include "app/SenceBase.h"
#include "engine/services/Settings.h"
#include "scenes/entry/CommentSence.h"
#include "scenes/entry/LoadingSence.h"
#include "scenes/entry/ParentGateSence.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

TEST(LoadingProgress, TruncatesThePercentageOfArrivedImages) {
    const struct {
        int loaded;
        const char* text;
    } cases[] = {
        {0, "0%"}, {1, "2%"}, {2, "4%"}, {28, "56%"}, {29, "57%"}, {30, "60%"}, {49, "98%"}, {50, "100%"},
    };
    // 29 of 50 is exactly 58 percent, yet 57% is expected: in double arithmetic 0.58 * 100 lands
    // just below 58 and is cut. Whole-number arithmetic would give 58 and fail this row.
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

// The feedback scene posts the child's text to the feedback_url setting, and
// a settings.json can come with a restore: only a plain web address is used.
TEST(FeedbackAddress, OnlyAPlainWebAddressIsPostedTo) {
    TemporaryFolder folder("feedback-address");
    engine::Settings::instance().load(folder.path());
    const std::string path = CommentSence::kCommentPath;
    const struct {
        const char* setting;
        std::string address;
    } cases[] = {
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080" + path},
        {" https://feedback.example.org/ \n", "https://feedback.example.org" + path},
        {"HTTP://127.0.0.1:8080/base//", "http://127.0.0.1:8080/base" + path},
        {"http://[::1]:9000", "http://[::1]:9000" + path},
        {"", ""},
        {"   ", ""},
        {"file:///etc/passwd", ""},
        {"ftp://127.0.0.1/", ""},
        {"javascript:alert(1)", ""},
        {"127.0.0.1:8080", ""},
        {"http://user:secret@127.0.0.1/", ""},
        {"http://127.0.0.1/?to=elsewhere", ""},
        {"http://127.0.0.1/#part", ""},
        {"http://127.0.0.1/a b", ""},
        {"http://", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        engine::Settings::instance().setStringForKey(CommentSence::kUrlSetting, c.setting);
        EXPECT_EQ(CommentSence::feedbackAddress(), c.address);
    }
}

TEST(RangeRandom, CoversBothEndsAndNothingOutside) {
    std::set<int> seen;
    // With 81 possible values, 20000 even draws make missing one of them practically impossible.
    for (int i = 0; i < 20000; ++i) {
        const int value = SenceBase::range_random(10, 90);
        ASSERT_GE(value, 10);
        ASSERT_LE(value, 90);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 81u);
    EXPECT_EQ(SenceBase::range_random(7, 7), 7);
}

// The gate's sum must be beyond a first-grader: two two-digit numbers whose
// units carry, answered in at most three keys, and not the same few sums.
TEST(ParentGateSum, TwoDigitNumbersWhoseUnitsCarry) {
    std::set<std::pair<int, int>> seen;
    auto check = [&](uint32_t draw) {
        const auto sum = ParentGateSence::sumOf(draw);
        SCOPED_TRACE(std::to_string(sum.first) + " + " + std::to_string(sum.second));
        EXPECT_GE(sum.first, 10);
        EXPECT_LE(sum.first, 99);
        EXPECT_GE(sum.second, 10);
        EXPECT_LE(sum.second, 99);
        EXPECT_GE(sum.first % 10 + sum.second % 10, 10);
        EXPECT_LE(sum.answer(), 999);
        EXPECT_EQ(sum.answerDigits(), std::to_string(sum.answer()).size());
        seen.insert({sum.first, sum.second});
    };
    for (uint32_t seed : {1u, 2u, 7u, 42u, 20270104u}) {
        std::mt19937 generator(seed);
        for (int i = 0; i < 2000; ++i) check(static_cast<uint32_t>(generator()));
    }
    for (uint32_t draw : {0u, 1u, 7u, 8u, 0xffffffffu, 0x80000000u}) check(draw);
    EXPECT_GT(seen.size(), 1000u);
}

} // namespace
