#include "app/DateUtils.h"
#include "common/RecordName.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

namespace {

// Runs the test body under a fixed zone and restores the previous one.
class DateUtilsInZone : public testing::Test {
protected:
    void SetUp() override {
        // The value is copied because setenv may invalidate the pointer from getenv. The flag
        // keeps an unset TZ apart from one set to an empty text, so TearDown can unset it again.
        if (const char* tz = std::getenv("TZ")) saved_ = tz, hadZone_ = true;
    }
    void TearDown() override {
        if (hadZone_)
            setenv("TZ", saved_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    static void zone(const char* tz) {
        // POSIX zone texts count hours west of Greenwich, so CST-8 lies eight hours ahead of UTC
        // and shows the epoch as 8:0. tzset makes the C library take up the new value.
        setenv("TZ", tz, 1);
        tzset();
    }

private:
    std::string saved_;
    bool hadZone_ = false;
};

TEST_F(DateUtilsInZone, FormatsLocalTimeWithoutPadding) {
    struct Case {
        const char* tz;
        double t;
        const char* text;
    };
    const Case cases[] = {
        {"UTC0", 0, "1970-1-1 0:0"},
        {"CST-8", 0, "1970-1-1 8:0"},
        {"EST5", 0, "1969-12-31 19:0"},
        {"UTC0", 1709629620, "2024-3-5 9:7"},
        {"UTC0", 1709629620.99, "2024-3-5 9:7"},
        // Truncation toward zero, not flooring: -0.5 s is still the epoch.
        {"UTC0", -0.5, "1970-1-1 0:0"},
        {"UTC0", 1735689599, "2024-12-31 23:59"},
    };
    for (const Case& c : cases) {
        zone(c.tz);
        EXPECT_EQ(DateUtils::getTimeStringByMills(c.t), c.text) << c.tz << " " << c.t;
    }
}

// The stored names keep their unpadded form; the shown form pads every
// minute the stored form can hold, and nothing else.
TEST_F(DateUtilsInZone, EveryStoredMinuteIsShownWithTwoDigits) {
    zone("UTC0");
    for (int minute = 0; minute < 60; ++minute) {
        const std::string stored = "查字练习->" + DateUtils::getTimeStringByMills(1709596800 + 7 * 3600 + minute * 60);
        const std::string minutes = std::to_string(minute);
        EXPECT_EQ(stored, "查字练习->2024-3-5 7:" + minutes);
        EXPECT_EQ(common::shownRecordName(stored), "查字练习->2024-3-5 7:" + (minute < 10 ? "0" + minutes : minutes));
    }
}

// NaN, infinity and 1e300 have no time_t value, so the result is an empty text instead of a
// made-up date.
TEST_F(DateUtilsInZone, UnrepresentableTimesGiveEmptyText) {
    zone("UTC0");
    EXPECT_EQ(DateUtils::getTimeStringByMills(std::numeric_limits<double>::quiet_NaN()), "");
    EXPECT_EQ(DateUtils::getTimeStringByMills(std::numeric_limits<double>::infinity()), "");
    EXPECT_EQ(DateUtils::getTimeStringByMills(1e300), "");
}

TEST(DateUtils, NowIsWholeSecondsOfTheWallClock) {
    // The precise wall clock on both sides: std::time reads a coarse clock
    // that can still show the last second when the precise one has moved on.
    const auto wallSeconds = [] {
        const auto since = std::chrono::system_clock::now().time_since_epoch();
        return static_cast<double>(std::chrono::duration_cast<std::chrono::seconds>(since).count());
    };
    const double before = wallSeconds();
    const double now = DateUtils::getMillSecond();
    const double after = wallSeconds();
    EXPECT_EQ(now, std::floor(now));
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
}

} // namespace
