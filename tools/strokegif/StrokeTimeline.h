#pragma once

#include "tools/strokegif/StrokeCharacter.h"

#include <vector>

namespace strokegif {

/// What one frame of the animation shows: strokes before `stroke` are
/// finished (ink), `stroke` itself is revealed up to `reveal` (0..1 of its
/// median, 1 = the whole outline, in the highlight colour; 0 = not yet
/// begun), later strokes are only a shadow. `stroke` == -1 is the empty character before the
/// first stroke; `stroke` == the stroke count is the finished character.
struct PlannedFrame {
    int stroke = -1;
    double reveal = 0;
    int delayCentiseconds = 0;
};

/// Plans the frames of a character's animation: a short look at the empty
/// character (its strokes as a shadow); each stroke drawn in the highlight
/// colour along its median at a steady brush speed, turning to ink as the
/// brush arrives, with a beat before the next; a long pause on the finished
/// character before the loop starts again.
class StrokeTimeline {
public:
    static constexpr int kOpeningDelay = 50;
    static constexpr int kBrushFrameDelay = 7;
    static constexpr int kStrokeEndDelay = 20;
    static constexpr int kFinishedDelay = 130;
    /// Median length (data units) the brush covers per frame.
    static constexpr double kBrushStep = 140.0;
    static constexpr int kMinFramesPerStroke = 2;
    static constexpr int kMaxFramesPerStroke = 6;

    /// The frames for a character, in playing order.
    static std::vector<PlannedFrame> plan(const StrokeCharacter& character);

    /// How many frames the brush takes for a stroke of this median length.
    static int framesForLength(double medianLength);

    /// Length of a polyline.
    static double length(const std::vector<Point>& polyline);
};

} // namespace strokegif
