#pragma once
// What the writing panel knows of a writing, apart from the ink: the strokes
// drawn so far in the stroke data's 1024 grid, laid over the pad's writing
// square, and the characters they look most like. Knows no drawing.

#include "app/StrokeCoach.h"
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "strokes/StrokeGeometry.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace strokes {
class CharacterRecogniser;
}

class HandwritingInput {
public:
    /// Most characters offered at once.
    static constexpr size_t kMostCandidates = 8;

    /// The writing square in window pixels that the data's grid covers.
    void setSquare(engine::Rect square) { grid_.setSquare(square); }

    /// A finger went down at `point` (window pixels).
    void begin(engine::Vec2 point);
    /// The finger moved to `point`; starts a stroke when none was begun.
    void add(engine::Vec2 point);
    /// The finger was lifted: true when that finished a stroke (a touch that
    /// never moved is none).
    bool end();
    /// Forgets every stroke.
    void clear();

    /// Strokes finished so far.
    size_t strokeCount() const { return strokes_.size(); }
    /// The finished strokes in the data's grid, y up.
    const std::vector<strokes::Polyline>& strokes() const { return strokes_; }
    /// The characters the strokes look most like, best first, UTF-8, at most
    /// kMostCandidates; none without strokes or without a recogniser. Among
    /// the close matches, `everyday` characters come before the rest.
    std::vector<std::string> candidates(const strokes::CharacterRecogniser* recogniser,
                                        const std::unordered_set<char32_t>& everyday = {}) const;

private:
    // Used for its mapping between window points and the data's grid only:
    // no character is loaded into it.
    StrokeCoach grid_;
    std::vector<strokes::Polyline> strokes_;
    strokes::Polyline stroke_;
    bool writing_ = false;
};
