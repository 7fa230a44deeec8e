/*
 * Checks how the moments of a child's answers become minutes of work per day, and how seconds map
 * to local days and Mondays. Moments at most five minutes apart form one stretch, worth the
 * minutes from its first to its last plus one: 60 s to 600 s gives 540 / 60 + 1 = 10. Both
 * conversions depend on the time zone of the process, so TZ is set before a day is worked out.
 */
#include "progress/ActiveTime.h"

#include "common/CalendarDay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

using progress::ActiveTime;

namespace {

constexpr int64_t kDay = 20878; // Monday 1 March 2027
constexpr std::time_t kMidnight = 1803859200;

class ActiveTimeTest : public testing::Test {
protected:
    void SetUp() override {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
};

TEST_F(ActiveTimeTest, StretchesOfWork) {
    const struct {
        const char* what;
        std::vector<std::time_t> moments;
        int minutes;
    } cases[] = {
        {"nothing", {}, 0},
        {"one answer", {kMidnight + 3600}, 1},
        {"ten minutes of answers a minute apart",
         {kMidnight + 600, kMidnight + 60, kMidnight + 120, kMidnight + 180, kMidnight + 240, kMidnight + 300,
          kMidnight + 360, kMidnight + 420, kMidnight + 480, kMidnight + 540},
         10},
        {"a pause of exactly five minutes stays one stretch", {kMidnight, kMidnight + 300}, 6},
        {"a longer pause makes two", {kMidnight, kMidnight + 301}, 2},
        {"the same moment twice", {kMidnight + 60, kMidnight + 60}, 1},
    };
    for (const auto& c : cases) {
        const auto days = ActiveTime::perDay(c.moments, kDay, kDay);
        ASSERT_EQ(days.size(), 1u) << c.what;
        EXPECT_EQ(days[0].minutes, c.minutes) << c.what;
    }
}

TEST_F(ActiveTimeTest, AStretchCountsOnTheDayItStartsAndOutsideMomentsAreLeftOut) {
    // 23:58 on the 1st to 00:03 on the 2nd; a moment the day before and one after.
    const std::time_t late = kMidnight + 86400 - 120;
    // The moments are deliberately out of order. The stretch from 23:58 spans 300 s, and all 300 /
    // 60 + 1 = 6 minutes go to the first day; the second still gets its entry, with 0.
    const auto days = ActiveTime::perDay({late, late + 300, kMidnight - 10, kMidnight + 3 * 86400}, kDay, kDay + 1);
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[0].minutes, 6);
    EXPECT_EQ(days[1].minutes, 0);
    EXPECT_TRUE(ActiveTime::perDay({kMidnight}, kDay + 1, kDay).empty());
    // Moments a damaged record puts at the ends of time are left out.
    const auto far = ActiveTime::perDay({std::numeric_limits<std::time_t>::min(), kMidnight + 60,
                                         std::numeric_limits<std::time_t>::max(), kMidnight + 120},
                                        kDay, kDay);
    EXPECT_EQ(far[0].minutes, 2);
}

TEST(CalendarDayLocal, DaysAndWeeksOfTheChildsClock) {
    ::setenv("TZ", "CST-8", 1); // eight hours east of UTC, no summer time
    ::tzset();
    EXPECT_EQ(common::CalendarDay::localDayOf(kMidnight - 8 * 3600), kDay) << "midnight in the east";
    EXPECT_EQ(common::CalendarDay::localDayOf(kMidnight - 8 * 3600 - 1), kDay - 1);
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // Plain integer division makes -1 / 86400 zero, so days before 1970 come out right only when
    // rounded down.
    EXPECT_EQ(common::CalendarDay::localDayOf(-1), -1) << "the last second of 1969";
    // Day 0 was a Thursday, so its Monday is -3; day -4 was a Sunday and still belongs to the week
    // begun on -10.
    const struct {
        int64_t day, monday;
    } weeks[] = {{kDay, kDay}, {kDay + 6, kDay}, {kDay + 7, kDay + 7}, {kDay - 1, kDay - 7}, {0, -3}, {-4, -10}};
    for (const auto& w : weeks) EXPECT_EQ(common::CalendarDay::mondayOf(w.day), w.monday) << w.day;
}

} // namespace
