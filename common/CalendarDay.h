#pragma once
// Calendar days of the proleptic Gregorian calendar as plain day numbers
// counted from 1970-01-01, so "two days later" is an addition and a date on
// the command line can be checked without the time zone.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace common {

class CalendarDay {
public:
    /// The day number of "YYYY-MM-DD" (four-digit year, two-digit month and
    /// day); nothing for any other text or a day that does not exist.
    static std::optional<int64_t> parseIso(const std::string& text);
    /// The day number of a year, month (1-12) and day of the month; the date
    /// is taken as valid.
    static int64_t fromCivil(int year, int month, int day);
    /// "YYYY-MM-DD" of a day number.
    static std::string iso(int64_t dayNumber);
    /// Days in `month` (1-12) of `year`.
    static int daysInMonth(int year, int month);
    /// The local calendar day (the child's own clock) of a moment in seconds
    /// since the epoch; the UTC day when the time zone cannot be read.
    static int64_t localDayOf(std::time_t seconds);
    /// The day of `iso` as parseIso reads it, or today's local day when no
    /// date is given (a tool's --today); nothing for a bad date.
    static std::optional<int64_t> givenOrToday(const std::string* iso);
    /// The Monday that starts the week of `dayNumber`.
    static int64_t mondayOf(int64_t dayNumber);
};

} // namespace common
