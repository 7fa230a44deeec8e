#pragma once

namespace strokes {

/// How many stars (0 to 3) a written character earns.
class StarRule {
public:
    /// 3 when the child drew exactly the expected number of strokes and all
    /// were right; 2 with the right count and at most a quarter of the
    /// expected strokes (rounded up) wrong; 1 when at least half the expected
    /// strokes were drawn; 0 otherwise (and for a character of no strokes).
    static int stars(int expectedStrokes, int drawnStrokes, int wrongStrokes);
};

} // namespace strokes
