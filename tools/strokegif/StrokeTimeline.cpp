/*
 * Converts each stroke's median length into a run of timed frames, and reads such a run back into
 * the times at which strokes are done. Length sets the drawing time, which sets the frame count,
 * and plan() spreads the reveal evenly over those frames. strokeEndsMs() needs the frames in
 * playing order, as plan() emits them. No state is kept between calls.
 */
#include "tools/strokegif/StrokeTimeline.h"

#include <algorithm>
#include <cmath>

namespace strokegif {

std::vector<PlannedFrame> StrokeTimeline::plan(const StrokeCharacter& character) {
    std::vector<PlannedFrame> frames;
    frames.push_back({-1, 0, kOpeningDelay});
    const int strokeCount = static_cast<int>(character.strokes().size());
    for (int s = 0; s < strokeCount; ++s) {
        const int steps = framesForLength(length(character.strokes()[s].median));
        // A median of 625 units gives 75 centiseconds and so 10 steps: nine frames here, revealing
        // 0.1 to 0.9. The tenth is the next frame pushed, which for the last stroke is the
        // finished character.
        for (int step = 1; step < steps; ++step)
            frames.push_back({s, static_cast<double>(step) / steps, kBrushFrameDelay});
        // The brush's last step lands with the stroke already in ink: the
        // stroke is done, and the GIF need not repaint it twice.
        if (s + 1 < strokeCount) frames.push_back({s + 1, 0.0, kStrokeEndDelay});
    }
    frames.push_back({strokeCount, 1.0, kFinishedDelay});
    return frames;
}

std::vector<uint32_t> StrokeTimeline::strokeEndsMs(const std::vector<PlannedFrame>& frames, int strokeCount) {
    std::vector<uint32_t> ends;
    uint32_t elapsed = 0;
    for (const PlannedFrame& frame : frames) {
        elapsed += static_cast<uint32_t>(frame.delayCentiseconds) * 10;
        // A frame shows every stroke before `stroke` finished.
        while (static_cast<int>(ends.size()) < std::min(frame.stroke, strokeCount)) ends.push_back(elapsed);
    }
    return ends;
}

int StrokeTimeline::drawingCentiseconds(double medianLength) {
    // Lengths outside the short-to-long range get the nearest limit's time.
    const double t = std::clamp((medianLength - kShortStroke) / (kLongStroke - kShortStroke), 0.0, 1.0);
    return static_cast<int>(
        std::lround(kShortStrokeCentiseconds + t * (kLongStrokeCentiseconds - kShortStrokeCentiseconds)));
}

int StrokeTimeline::framesForLength(double medianLength) {
    const int brushFrames =
        static_cast<int>(std::lround(static_cast<double>(drawingCentiseconds(medianLength)) / kBrushFrameDelay));
    return std::clamp(brushFrames + 1, kMinFramesPerStroke, kMaxFramesPerStroke);
}

double StrokeTimeline::length(const std::vector<Point>& polyline) {
    double total = 0;
    for (size_t i = 1; i < polyline.size(); ++i)
        total += std::hypot(polyline[i].x - polyline[i - 1].x, polyline[i].y - polyline[i - 1].y);
    return total;
}

} // namespace strokegif
