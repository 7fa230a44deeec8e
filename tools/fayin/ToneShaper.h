#pragma once
// Gives a recorded syllable another tone by moving its glottal periods
// (pitch-synchronous overlap-add): each period of the voice is cut out
// with a window two periods wide and laid down again at the spacing of the
// target pitch, so the syllable keeps its speaker, its length and its
// sounds while its pitch follows the tone's contour, in the speaker's
// own range.

#include "tools/fayin/PitchTracker.h"

#include <optional>
#include <utility>
#include <vector>

namespace content {

class ToneShaper {
public:
    /// toneOneHz: the speaker's level first tone, the top of the contours.
    ToneShaper(int rate, double toneOneHz) : rate_(rate), toneOneHz_(toneOneHz) {}

    /// The contour of a tone (1-4) as (fraction of the voiced part,
    /// semitones from the first tone's level): level; rising about seven;
    /// dipping six and rising four and a half; falling twelve.
    static const std::vector<std::pair<double, double>>& contour(int tone);
    /// The target pitch at a fraction of the voiced part.
    double targetHz(int tone, double fraction) const;

    /// The syllable in `tone`, nothing when it has too little voice to move.
    std::optional<std::vector<float>> shape(const std::vector<float>& samples, int tone) const;

private:
    /// Analysis marks: one a period apart over the voiced part, each on the
    /// period's highest sample so the cut pieces line up.
    std::vector<long> epochs(const std::vector<float>& samples, const std::vector<PitchFrame>& frames, long from,
                             long to) const;
    double sourcePeriod(const std::vector<PitchFrame>& frames, long at) const;

    int rate_;
    double toneOneHz_;
};

} // namespace content
