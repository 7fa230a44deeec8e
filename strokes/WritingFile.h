#pragma once
// A writing file: {"char": "永", "strokes": [[[x, y], ...], ...]} in the stroke
// data's grid, as the strokes tool grades or recognises it. Read with limits
// of JSON's own and a clear reason for every refusal.

#include "strokes/MedianFile.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace strokes {

struct Writing {
    std::string character; ///< empty when the file names none
    std::vector<Polyline> strokes;
};

class WritingFile {
public:
    /// The writing in `text`; nothing, with `problem` saying what is wrong,
    /// when it is not a writing (without a "char" when `needsCharacter`), a
    /// stroke is not a non-empty list of points or a point is not a pair of
    /// finite numbers.
    static std::optional<Writing> parse(std::string_view text, bool needsCharacter, std::string& problem);
    /// The same for the file at `path` ("cannot open" when it is no regular
    /// file that can be read).
    static std::optional<Writing> read(const std::string& path, bool needsCharacter, std::string& problem);
};

} // namespace strokes
