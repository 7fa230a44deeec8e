#pragma once
// Wall-clock helpers for naming saved handwriting sheets and their records.

#include <string>

class DateUtils {
public:
    /// The current time in whole seconds since the Unix epoch (seconds, despite the name).
    static double getMillSecond();
    /// Local date and time of `t` seconds since the epoch as "%d-%d-%d %d:%d"
    /// (2024-3-5 9:7); empty when `t` is not a representable time.
    static std::string getTimeStringByMills(double t);
};
