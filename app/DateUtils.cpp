/*
 * Reads the clock in whole seconds and formats such a value as local time, giving empty text when
 * the conversion fails.
 */
#include "app/DateUtils.h"

#include <sys/time.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

double DateUtils::getMillSecond() {
    timeval now{};
    gettimeofday(&now, nullptr);
    // The microseconds are dropped, so calls within one second return the same value.
    return static_cast<double>(now.tv_sec);
}

std::string DateUtils::getTimeStringByMills(double t) {
    // Casting a non-finite or out-of-range double to time_t is undefined.
    constexpr double limit = 1e15;
    if (!std::isfinite(t) || std::fabs(t) > limit) return {};
    const auto seconds = static_cast<time_t>(std::trunc(t));
    tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return {};
    char text[64];
    const int n = std::snprintf(text, sizeof text, "%d-%d-%d %d:%d", local.tm_year + 1900, local.tm_mon + 1,
                                local.tm_mday, local.tm_hour, local.tm_min);
    if (n < 0) return {};
    // snprintf reports the length the full text needed, so the copy is capped at 63 characters to
    // stay inside the buffer.
    return std::string(text, static_cast<size_t>(n) < sizeof text ? static_cast<size_t>(n) : sizeof text - 1);
}
