#include "tools/strokegif/StrokeTimeline.h"

#include <algorithm>
#include <cmath>

namespace strokegif {

std::vector<PlannedFrame> StrokeTimeline::plan(const StrokeCharacter& character)
{
    std::vector<PlannedFrame> frames;
    frames.push_back({-1, 0, kOpeningDelay});
    const int strokeCount = static_cast<int>(character.strokes().size());
    for (int s = 0; s < strokeCount; ++s) {
        const int steps = framesForLength(length(character.strokes()[s].median));
        for (int step = 1; step < steps; ++step)
            frames.push_back({s, static_cast<double>(step) / steps, kBrushFrameDelay});
        // The brush's last step lands with the stroke already in ink: the
        // stroke is done, and the GIF need not repaint it twice.
        if (s + 1 < strokeCount)
            frames.push_back({s + 1, 0.0, kStrokeEndDelay});
    }
    frames.push_back({strokeCount, 1.0, kFinishedDelay});
    return frames;
}

int StrokeTimeline::framesForLength(double medianLength)
{
    const int steps = static_cast<int>(std::ceil(medianLength / kBrushStep));
    return std::clamp(steps, kMinFramesPerStroke, kMaxFramesPerStroke);
}

double StrokeTimeline::length(const std::vector<Point>& polyline)
{
    double total = 0;
    for (size_t i = 1; i < polyline.size(); ++i)
        total += std::hypot(polyline[i].x - polyline[i - 1].x, polyline[i].y - polyline[i - 1].y);
    return total;
}

} // namespace strokegif
