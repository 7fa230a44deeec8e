#pragma once
// The time a child spent, from the moments something was recorded: each
// character first studied, each sheet saved and each review answer. Moments
// closer than a few minutes are one stretch of work, from its first moment
// to its last, plus a minute for the work before the first.

#include "progress/Figures.h"

#include <cstdint>
#include <ctime>
#include <vector>

namespace progress {

class ActiveTime {
public:
    /// The longest pause inside one stretch.
    static constexpr std::time_t kLongestPause = 5 * 60;
    /// What a stretch counts before its first moment.
    static constexpr std::time_t kLeadIn = 60;

    /// Minutes on each day from `firstDay` to `lastDay` (both included), from
    /// moments in seconds since the epoch in any order; a stretch is counted
    /// on the day it starts.
    static std::vector<DayTime> perDay(std::vector<std::time_t> moments, int64_t firstDay, int64_t lastDay);
};

} // namespace progress
