/*
 * Converts between dates and a running day count in integer arithmetic; the time zone enters only
 * where localDayOf asks the system for the local date. Text passes readDigits and the range checks
 * of parseIso before fromCivil turns it into a number. The way back, iso, undoes the same
 * March-based year and the same offset of 719468, so the two must change together or a date would
 * not survive the round trip.
 */
#include "common/CalendarDay.h"

#include <cstdio>

namespace common {

namespace {

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Does no bounds check of its own: parseIso has made sure of ten characters before it calls.
bool readDigits(const std::string& text, size_t from, size_t count, int& value) {
    value = 0;
    for (size_t i = from; i < from + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

} // namespace

int CalendarDay::daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && isLeapYear(year)) return 29;
    return kDays[month - 1];
}

// Counts in eras of 400 years (146097 days each), which repeat exactly, with
// the year starting in March so the leap day falls at its end.
int64_t CalendarDay::fromCivil(int year, int month, int day) {
    const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
    // Division truncates toward zero, so a negative year is moved down first: y = -1 gives era -1
    // and yearOfEra 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    // For 1970-01-01 the year is 1969 and the shifted month 10: (1530 + 2) / 5 = 306, and the
    // final sum comes to 0.
    const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

std::string CalendarDay::iso(int64_t dayNumber) {
    const int64_t z = dayNumber + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t dayOfEra = z - era * 146097;
    // Takes the leap days out before dividing: dayOfEra 1460, the leap day that ends the fourth
    // year, gives 1459 / 365 = 3, not 4.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int64_t day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    const int64_t month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02d", static_cast<long long>(year), static_cast<int>(month),
                  static_cast<int>(day));
    return text;
}

std::optional<int64_t> CalendarDay::parseIso(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    int year = 0;
    int month = 0;
    int day = 0;
    if (!readDigits(text, 0, 4, year) || !readDigits(text, 5, 2, month) || !readDigits(text, 8, 2, day)) {
        return std::nullopt;
    }
    // The month is tested first because daysInMonth uses it as an array index.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return std::nullopt;
    return fromCivil(year, month, day);
}

int64_t CalendarDay::localDayOf(std::time_t seconds) {
    std::tm local{};
    if (::localtime_r(&seconds, &local) == nullptr) {
        const int64_t day = static_cast<int64_t>(seconds) / 86400;
        // Rounds down before the epoch: second -1 belongs to day -1, not day 0.
        return seconds < 0 && seconds % 86400 != 0 ? day - 1 : day;
    }
    return fromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

std::optional<int64_t> CalendarDay::givenOrToday(const std::string* iso) {
    return iso != nullptr ? parseIso(*iso) : std::optional<int64_t>(localDayOf(std::time(nullptr)));
}

// Adding 7 and reducing again keeps the remainder non-negative before 1970: day -4, a Sunday,
// gives 6 and so Monday -10.
int64_t CalendarDay::mondayOf(int64_t dayNumber) {
    // Day 0, 1970-01-01, was a Thursday: three days after a Monday.
    const int64_t sinceMonday = ((dayNumber + 3) % 7 + 7) % 7;
    return dayNumber - sinceMonday;
}

} // namespace common
