#pragma once

#include "strokes/MedianFile.h"
#include "strokes/StrokeMatcher.h"

#include <string>
#include <string_view>
#include <vector>

namespace strokes {

/// The JSON texts of a grading, as the command-line tool prints them and the
/// sheet records keep them.
class GradeReport {
public:
    /// The per-stroke list: [{"ok": true}, {"ok": false, "why": "direction"}, ...].
    static std::string strokesJson(const std::vector<Judgement>& judgements);
    /// {"char": C, "expected": N, "strokes": [...], "stars": S}.
    static std::string gradeJson(std::string_view character, int expected, const std::vector<Judgement>& judgements,
                                 int stars);
    /// {"char": C, "strokes": [[[x, y], ...], ...]}, the medians in the grid's whole units.
    static std::string mediansJson(std::string_view character, const CharacterMedians& medians);
};

} // namespace strokes
