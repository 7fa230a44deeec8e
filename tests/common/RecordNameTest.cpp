/*
 * Checks that a name ending in a date and time is shown with a two-digit minute, so 7:5 becomes
 * 7:05, while other names come back as stored.
 */
#include "common/RecordName.h"

#include <gtest/gtest.h>

namespace {

// The later rows break the ending in one place each, such as a trailing space, a three-digit hour
// or a T between date and time.
TEST(RecordName, OnlyTheClosingTimesOneDigitMinuteIsPadded) {
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"一年级上册-识字表-第17课 中午 2027-1-4 7:5", "一年级上册-识字表-第17课 中午 2027-1-4 7:05"},
        {"查字练习->2027-1-4 7:5", "查字练习->2027-1-4 7:05"},
        {"2027-12-31 23:0", "2027-12-31 23:00"},
        {"第3课 2027-1-4 0:9", "第3课 2027-1-4 0:09"},
        // Already two digits, or no time of ours at the end: as stored.
        {"查字练习->2027-1-4 7:05", "查字练习->2027-1-4 7:05"},
        {"查字练习->2027-1-4 17:45", "查字练习->2027-1-4 17:45"},
        {"第1课 3:5", "第1课 3:5"},
        {"2027-1-4 7:5 ", "2027-1-4 7:5 "},
        {"2027-1-4 123:5", "2027-1-4 123:5"},
        {"2027-1-4T7:5", "2027-1-4T7:5"},
        {"12027-1-4 7:5", "12027-1-4 7:5"},
        {"2027-1-4 7:x", "2027-1-4 7:x"},
        {"1-4 7:5", "1-4 7:5"},
        {":5", ":5"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(common::shownRecordName(c.stored), c.shown) << c.stored;
}

} // namespace
