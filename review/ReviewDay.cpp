/*
 * Converts between dates and day numbers through common::CalendarDay, and takes today from the
 * system clock in local time.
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
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Without a local time, falls back to the UTC day, at 86400 seconds a day.
    if (::localtime_r(&now, &local) == nullptr) return ReviewDay{static_cast<int64_t>(now / 86400)};
    return ReviewDay{common::CalendarDay::fromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday)};
}

std::string ReviewDay::iso() const {
    return common::CalendarDay::iso(number);
}

} // namespace review
