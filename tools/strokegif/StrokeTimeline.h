#pragma once

#include "tools/strokegif/StrokeCharacter.h"

#include <cstdint>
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
/// colour along its median, smoothly over 0.6 s (short strokes) to 0.9 s
/// (long ones), turning to ink as the brush arrives, with a 0.7 s beat
/// before the next (time for a six-year-old to say the stroke's name); 1.5 s
/// on the finished character before the loop starts again. Slow enough for a
/// seven-year-old to follow with a finger.
class StrokeTimeline {
public:
    static constexpr int kOpeningDelay = 50;
    static constexpr int kBrushFrameDelay = 8;
    static constexpr int kStrokeEndDelay = 70;
    static constexpr int kFinishedDelay = 150;
    /// Drawing time of the shortest and the longest strokes.
    static constexpr int kShortStrokeCentiseconds = 60;
    static constexpr int kLongStrokeCentiseconds = 90;
    /// Median lengths (data units, the grid is 1024 wide) taken as short and long.
    static constexpr double kShortStroke = 250.0;
    static constexpr double kLongStroke = 1000.0;
    static constexpr int kMinFramesPerStroke = kShortStrokeCentiseconds / kBrushFrameDelay + 1;
    static constexpr int kMaxFramesPerStroke = kLongStrokeCentiseconds / kBrushFrameDelay + 1;

    /// The frames for a character, in playing order.
    static std::vector<PlannedFrame> plan(const StrokeCharacter& character);

    /// For each stroke, the end (in milliseconds into the loop) of the first
    /// frame that shows it finished: a player at that time shows it done.
    static std::vector<uint32_t> strokeEndsMs(const std::vector<PlannedFrame>& frames, int strokeCount);

    /// How long the brush draws a stroke of this median length, in centiseconds.
    static int drawingCentiseconds(double medianLength);
    /// How many frames the brush takes for a stroke of this median length:
    /// one every kBrushFrameDelay while it draws, and the one it lands in.
    static int framesForLength(double medianLength);

    /// Length of a polyline.
    static double length(const std::vector<Point>& polyline);
};

} // namespace strokegif
