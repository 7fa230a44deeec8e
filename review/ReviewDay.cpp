/*
 * Turns ISO text and the current time into day numbers and back through CalendarDay, so comparing
 * or shifting days is plain arithmetic on one integer.
 */
#include "review/ReviewDay.h"

#include "common/CalendarDay.h"

#include <ctime>

namespace review {

std::optional<ReviewDay> ReviewDay::parse(const std::string& iso) {
    const auto number = common::CalendarDay::parseIso(iso);
    if (!number) return std::nullopt;
    return ReviewDay{*number};
}

ReviewDay ReviewDay::localToday() {
    return ReviewDay{common::CalendarDay::localDayOf(std::time(nullptr))};
}

std::string ReviewDay::iso() const {
    return common::CalendarDay::iso(number);
}

} // namespace review
