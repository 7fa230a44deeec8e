#pragma once
// Listens to the syllables the package made up (those the voice set has no
// recording of) with aubio's pitch tracker, which the builder does not use,
// and holds each to its tone: a first tone stays within a semitone of its
// middle, a second rises at least 4 semitones, a fourth falls at least 8, a
// third dips below where it starts and ends; and each lies in the pitch
// range of the recorded syllables.

#include <string>
#include <vector>

namespace content {

/// A syllable's pitch as heard: semitones against its start.
struct HeardContour {
    std::string syllable; ///< "lian4"
    double medianHz = 0;
    double rise = 0;   ///< end against start
    double lowest = 0; ///< the lowest point against the start
    double spread = 0; ///< highest less lowest
    double endAboveLowest = 0;
};

class SyllableToneReview {
public:
    /// voiceDir: the voice data set the recordings came from.
    SyllableToneReview(std::string packageDir, std::string voiceDir)
        : dir_(std::move(packageDir)), voice_(std::move(voiceDir)) {}

    /// Finds and judges every made-up syllable. True when each carries its tone.
    bool run();
    /// Why the contour does not carry the tone of its syllable, empty when it does.
    /// low and high: the recorded syllables' range of median pitch.
    static std::string toneProblem(const HeardContour& heard, double low, double high);
    /// The contour of frames (seconds, Hz; 0 Hz unvoiced) as heard.
    static HeardContour contourOf(const std::string& syllable, const std::vector<std::pair<double, double>>& frames);

    const std::vector<HeardContour>& heard() const { return heard_; }
    const std::vector<std::string>& problems() const { return problems_; }
    double lowHz() const { return low_; }
    double highHz() const { return high_; }

private:
    /// aubio's frames of a recording; empty when it cannot be read.
    std::vector<std::pair<double, double>> track(const std::string& mp3) const;

    std::string dir_, voice_;
    std::vector<HeardContour> heard_;
    std::vector<std::string> problems_;
    double low_ = 0, high_ = 0;
};

} // namespace content
