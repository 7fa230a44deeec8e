/*
 * Loads one character's stroke data from the build's data folder and copies the median points, in
 * stroke order, into the type that the matcher and recogniser tests use.
 */
#include "tests/strokes/StrokeData.h"

#include "tools/strokegif/StrokeCharacter.h"

#include <stdexcept>

namespace strokestest {

strokes::CharacterMedians dataMedians(const std::string& character) {
    std::string error;
    const auto loaded = strokegif::StrokeCharacter::load(QUILLORA_STROKE_DATA "/" + character + ".json", error);
    // Throwing ends the calling test with the loader's message, so callers need no check.
    if (!loaded) throw std::runtime_error(error);
    strokes::CharacterMedians medians;
    for (const strokegif::Stroke& stroke : loaded->strokes()) {
        strokes::Polyline line;
        for (const strokegif::Point& p : stroke.median) line.push_back({p.x, p.y});
        medians.push_back(line);
    }
    return medians;
}

} // namespace strokestest
