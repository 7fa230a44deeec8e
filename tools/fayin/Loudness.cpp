/*
 * Reads a recording's level from sox's text output and works out the median level and the gain
 * towards a target, keeping nothing between calls.
 */
#include "tools/fayin/Loudness.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace content {

std::optional<double> Loudness::rmsLevel(const std::string& soxStats) {
    const size_t at = soxStats.find("RMS lev dB");
    if (at == std::string::npos) {
        return std::nullopt;
    }
    // Skips the ten characters of the label; strtod passes over the blanks that follow.
    const char* begin = soxStats.c_str() + at + 10;
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    // strtod accepts "-inf" as a number, so it takes the finite check to turn it away.
    if (end == begin || !std::isfinite(value)) {
        return std::nullopt; // "-inf" for a silent file
    }
    return value;
}

double Loudness::median(std::vector<double> levels) {
    if (levels.empty()) {
        return 0;
    }
    std::sort(levels.begin(), levels.end());
    const size_t mid = levels.size() / 2;
    return levels.size() % 2 ? levels[mid] : (levels[mid - 1] + levels[mid]) / 2;
}

double Loudness::gainFor(double level, double target, double tolerance) {
    const double gain = target - level;
    return std::fabs(gain) <= tolerance ? 0.0 : gain;
}

} // namespace content
