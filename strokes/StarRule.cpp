/*
 * Turns three stroke counts into 0 to 3 stars, testing for the best result first.
 */
#include "strokes/StarRule.h"

namespace strokes {

int StarRule::stars(int expectedStrokes, int drawnStrokes, int wrongStrokes) {
    if (expectedStrokes <= 0 || drawnStrokes <= 0) return 0;
    const bool countMatches = drawnStrokes == expectedStrokes;
    if (countMatches && wrongStrokes <= 0) return 3;
    // Integer division rounded up: 4 expected strokes allow 1 wrong, 5 allow 2.
    const int allowedWrong = (expectedStrokes + 3) / 4;
    if (countMatches && wrongStrokes <= allowedWrong) return 2;
    if (drawnStrokes * 2 >= expectedStrokes) return 1;
    return 0;
}

} // namespace strokes
