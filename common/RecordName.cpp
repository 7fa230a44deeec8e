#include "common/RecordName.h"

namespace common {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The start of the run of 1 to `most` digits ending just before `end`, or
// std::string_view::npos when there is none.
size_t digitsBefore(std::string_view text, size_t end, size_t most) {
    size_t start = end;
    while (start > 0 && end - start < most && isDigit(text[start - 1])) --start;
    return start == end ? std::string_view::npos : start;
}

// True when `text` ends at `end` with "Y-M-D" (digits, 1 to 4 for the year
// and 1 to 2 for month and day), preceded by nothing or by a non-digit.
bool dateEndsAt(std::string_view text, size_t end) {
    const size_t day = digitsBefore(text, end, 2);
    if (day == std::string_view::npos || day == 0 || text[day - 1] != '-') return false;
    const size_t month = digitsBefore(text, day - 1, 2);
    if (month == std::string_view::npos || month == 0 || text[month - 1] != '-') return false;
    const size_t year = digitsBefore(text, month - 1, 4);
    return year != std::string_view::npos && (year == 0 || !isDigit(text[year - 1]));
}

} // namespace

std::string shownRecordName(std::string_view stored) {
    const size_t colon = stored.rfind(':');
    if (colon == std::string_view::npos || colon + 2 != stored.size() || !isDigit(stored.back()))
        return std::string(stored);
    const size_t hour = digitsBefore(stored, colon, 2);
    if (hour == std::string_view::npos || hour == 0 || stored[hour - 1] != ' ' || !dateEndsAt(stored, hour - 1))
        return std::string(stored);
    std::string shown(stored.substr(0, colon + 1));
    shown += '0';
    shown += stored.back();
    return shown;
}

} // namespace common
