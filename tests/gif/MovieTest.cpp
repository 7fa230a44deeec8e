// The time base on its own, over a scripted implementation that records
// what it is asked.
#include "gif/Movie.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Set the result fields before the first query: the base class asks for the info once and keeps
// the answer, so a later change to durationMs would go unnoticed.
class ScriptedMovie : public Movie {
public:
    bool infoResult = true;
    uint32_t durationMs = 300;
    bool bitmapResult = true;
    std::vector<uint32_t> timesAsked;
    int infoCalls = 0;
    int bitmapCalls = 0;

protected:
    // The fields are filled in even when the result is false, which lets a test see that the base
    // class discards them.
    bool onGetInfo(Info* info) override {
        ++infoCalls;
        info->duration = durationMs;
        info->width = 4;
        info->height = 3;
        info->isOpaque = true;
        return infoResult;
    }
    // Reports a frame change for whatever time it is given, so a false from setTime means the base
    // class did not ask.
    bool onSetTime(uint32_t ms) override {
        timesAsked.push_back(ms);
        return true;
    }
    bool onGetBitmap(Bitmap* bm) override {
        ++bitmapCalls;
        bm->setSize(4, 3);
        return bitmapResult;
    }
};

TEST(Movie, InfoIsAskedOnceAndAllZeroWhenItFails) {
    ScriptedMovie movie;
    movie.infoResult = false;
    EXPECT_EQ(movie.duration(), 0u);
    EXPECT_EQ(movie.width(), 0);
    EXPECT_FALSE(movie.isOpaque());
    // Three getters ran but one query was made: a failed answer is remembered too.
    EXPECT_EQ(movie.infoCalls, 1);
    // Without a duration the time is kept as it is.
    movie.setTime(12345);
    EXPECT_EQ(movie.getTime(), 12345u);
}

TEST(Movie, TimesWrapIntoTheLoopButTheEndStays) {
    struct Case {
        uint32_t set;
        uint32_t stored;
    };
    // The end of the loop is kept when set exactly, but its multiples are not: 600 becomes 0, and
    // 907 = 3 * 300 + 7 becomes 7.
    const Case cases[] = {{0, 0}, {300, 300}, {301, 1}, {599, 299}, {600, 0}, {907, 7}};
    for (const Case& c : cases) {
        ScriptedMovie movie;
        movie.setTime(c.set);
        EXPECT_EQ(movie.getTime(), c.stored) << "set " << c.set;
    }
}

TEST(Movie, SameTimeAgainAsksNothing) {
    ScriptedMovie movie;
    EXPECT_TRUE(movie.setTime(40));
    EXPECT_FALSE(movie.setTime(40));
    EXPECT_FALSE(movie.setTime(340)) << "340 wraps to 40";
    EXPECT_EQ(movie.timesAsked, std::vector<uint32_t>{40});
}

TEST(Movie, AppendTimeAddsToTheCurrentTime) {
    ScriptedMovie movie;
    movie.setTime(250);
    movie.appendTime(30);
    EXPECT_EQ(movie.getTime(), 280u);
    // 280 + 30 = 310 passes the end and wraps to 10.
    movie.appendTime(30);
    EXPECT_EQ(movie.getTime(), 10u);
}

TEST(Movie, BitmapBeforeAnyTimeStartsAtZero) {
    ScriptedMovie movie;
    // Until a time is set, getTime() returns this marker; bitmap() then replaces it by setting
    // time 0 itself.
    EXPECT_EQ(movie.getTime(), Movie::kUnknown);
    ASSERT_NE(movie.bitmap(), nullptr);
    EXPECT_EQ(movie.getTime(), 0u);
    EXPECT_EQ(movie.timesAsked, std::vector<uint32_t>{0});
    EXPECT_EQ(movie.bitmapCalls, 1);
}

TEST(Movie, BitmapIsComposedOnlyAfterAFrameChange) {
    ScriptedMovie movie;
    movie.setTime(0);
    Bitmap* first = movie.bitmap();
    Bitmap* again = movie.bitmap();
    EXPECT_EQ(first, again);
    EXPECT_EQ(movie.bitmapCalls, 1);
    movie.setTime(100);
    movie.bitmap();
    EXPECT_EQ(movie.bitmapCalls, 2);
}

TEST(Movie, FailedCompositionIsRetriedOnTheNextCall) {
    ScriptedMovie movie;
    movie.bitmapResult = false;
    movie.setTime(10);
    EXPECT_EQ(movie.bitmap(), nullptr);
    EXPECT_EQ(movie.bitmap(), nullptr);
    // A failure is not cached, so both calls tried to compose. No new setTime is needed for the
    // third attempt below to succeed.
    EXPECT_EQ(movie.bitmapCalls, 2);
    movie.bitmapResult = true;
    EXPECT_NE(movie.bitmap(), nullptr);
    EXPECT_EQ(movie.bitmapCalls, 3);
}

} // namespace
