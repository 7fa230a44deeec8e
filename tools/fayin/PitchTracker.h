#pragma once
// The pitch of a voice recording over time, by normalised autocorrelation
// of short frames: what the tone shaper needs to know where the glottal
// periods of a syllable lie before it moves them.

#include <vector>

namespace content {

struct PitchFrame {
    double seconds = 0; ///< frame centre
    double hz = 0;      ///< 0 where the frame is unvoiced
};

class PitchTracker {
public:
    /// rate: samples a second; the voice is searched between 70 and 600 Hz.
    explicit PitchTracker(int rate) : rate_(rate) {}

    /// One frame every 5 ms, each 40 ms long; a frame is voiced when its
    /// autocorrelation peak reaches 0.5 and it is not near silent. Lone
    /// octave jumps are smoothed away by a median over five frames.
    std::vector<PitchFrame> track(const std::vector<float>& samples) const;
    /// The median of the voiced frames' pitch, 0 when none is voiced.
    static double medianHz(const std::vector<PitchFrame>& frames);

private:
    double frameHz(const std::vector<float>& samples, long centre, double loudest) const;

    int rate_;
};

} // namespace content
