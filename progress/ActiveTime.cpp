#include "progress/ActiveTime.h"

#include "common/CalendarDay.h"

#include <algorithm>

namespace progress {

std::vector<DayTime> ActiveTime::perDay(std::vector<std::time_t> moments, int64_t firstDay, int64_t lastDay) {
    std::vector<DayTime> days;
    if (lastDay < firstDay) return days;
    std::vector<std::time_t> seconds(static_cast<size_t>(lastDay - firstDay + 1), 0);
    // Only moments within two days of the range can start a stretch in it
    // (whatever the time zone); the rest, however far off a damaged record
    // puts them, are left out before any of them is subtracted from another.
    const std::time_t earliest = (firstDay - 2) * 86400, latest = (lastDay + 2) * 86400;
    std::erase_if(moments, [&](std::time_t moment) { return moment < earliest || moment > latest; });
    std::sort(moments.begin(), moments.end());
    auto addStretch = [&](std::time_t start, std::time_t end) {
        const int64_t day = common::CalendarDay::localDayOf(start);
        if (day >= firstDay && day <= lastDay) seconds[static_cast<size_t>(day - firstDay)] += end - start + kLeadIn;
    };
    for (size_t i = 0; i < moments.size();) {
        size_t last = i;
        while (last + 1 < moments.size() && moments[last + 1] - moments[last] <= kLongestPause) ++last;
        addStretch(moments[i], moments[last]);
        i = last + 1;
    }
    for (int64_t day = firstDay; day <= lastDay; ++day) {
        // Rounded to the nearest minute, so a single answer shows as one.
        const std::time_t spent = seconds[static_cast<size_t>(day - firstDay)];
        days.push_back({day, static_cast<int>((spent + 30) / 60)});
    }
    return days;
}

} // namespace progress
