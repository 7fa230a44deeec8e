/*
 * Checks the conversion between ISO dates and day numbers counted from 1970-01-01, in both
 * directions, and the malformed or impossible dates that parse must refuse.
 */
#include "review/ReviewDay.h"

#include <gtest/gtest.h>

using review::ReviewDay;

namespace {

TEST(ReviewDayTest, ReadsAndWritesRealDays) {
    // 2000 is a leap year and 2100 is not, so these rows catch a wrong century rule.
    const struct {
        const char* iso;
        int64_t number;
    } days[] = {
        {"1970-01-01", 0}, {"1969-12-31", -1}, {"2000-02-29", 11016}, {"2026-03-05", 20517}, {"2100-03-01", 47541},
    };
    for (const auto& day : days) {
        const auto parsed = ReviewDay::parse(day.iso);
        ASSERT_TRUE(parsed) << day.iso;
        EXPECT_EQ(parsed->number, day.number) << day.iso;
        EXPECT_EQ(parsed->iso(), day.iso);
    }
    EXPECT_EQ(ReviewDay::parse("2026-12-31")->number + 1, ReviewDay::parse("2027-01-01")->number);
}

TEST(ReviewDayTest, RefusesWhatIsNoDay) {
    for (const char* text : {"", "2026-02-29", "2100-02-29", "2026-04-31", "2026-00-10", "2026-13-01", "2026-1-05",
                             "26-01-05", "2026/01/05", "2026-01-05 ", "２０２６-01-05", "abcd-ef-gh"}) {
        EXPECT_FALSE(ReviewDay::parse(text)) << text;
    }
}

} // namespace
