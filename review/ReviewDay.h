#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace review {

/// A calendar day of the child's own clock, counted from 1970-01-01, so
/// "due today" does not move with the hour of the review.
struct ReviewDay {
    int64_t number = 0;

    /// The day written as "YYYY-MM-DD"; nothing for anything else or a day
    /// that does not exist ("2026-02-30").
    static std::optional<ReviewDay> parse(const std::string& iso);
    /// Today in the local time zone.
    static ReviewDay localToday();
    /// "YYYY-MM-DD".
    std::string iso() const;

    friend bool operator==(ReviewDay, ReviewDay) = default;
    friend auto operator<=>(ReviewDay, ReviewDay) = default;
};

} // namespace review
