#pragma once
// The time a child spends in the app, day by day, kept in the child's record
// database (t_time_day: the day number and its seconds). The app adds to it
// while the child is at it; the figures read it, and fall back to the
// stretches of recorded work for days from before it was kept.

#include <cstdint>
#include <string>

namespace progress {

class StudyClock {
public:
    static constexpr const char* kTable = "t_time_day";
    /// A day has no more seconds than this; a larger sum is a damaged record.
    static constexpr int64_t kDaySeconds = 86400;

    /// Adds `seconds` to `day` in the database of `recordsFolder` (ending in
    /// '/'), making the table when it is missing; false, with `error`, when
    /// the database cannot take it (busy, full, damaged).
    static bool add(const std::string& recordsFolder, int64_t day, int seconds, std::string& error);
    /// Makes the (empty) table in the database of `recordsFolder`, as the app
    /// would; false, with `error`, on failure.
    static bool createTable(const std::string& recordsFolder, std::string& error);
};

} // namespace progress
