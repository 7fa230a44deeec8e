#pragma once
// Brings every syllable of the package to the same loudness: the median RMS
// level of the recordings, within a tolerance (the 11 syllables a
// synthesiser or a bent recording stands in for were about 5 dB quieter).

#include <optional>
#include <string>
#include <vector>

namespace content {

class Loudness {
public:
    /// Levels closer than this to the median are left alone (no re-encoding).
    static constexpr double kToleranceDb = 1.0;

    /// The "RMS lev dB" value of sox's stats output, nothing when absent.
    static std::optional<double> rmsLevel(const std::string& soxStats);
    /// The median; 0 for an empty list.
    static double median(std::vector<double> levels);
    /// The gain (dB) that brings level to target, 0 when within tolerance.
    static double gainFor(double level, double target, double tolerance = kToleranceDb);
};

} // namespace content
