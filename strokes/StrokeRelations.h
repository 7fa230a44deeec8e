#pragma once
// How each stroke of a character stands to the others, the things a teacher
// looks at that a stroke's own place and shape do not show: which of two
// parallel strokes is the longer (土 and 士, 未 and 末), and whether a
// stroke's end runs past another stroke or stops at it (由, 田, 甲 and 申;
// 午 and 牛; 天 and 夫; 力 and 刀; where 人's second stroke starts against 入's).
// Measured once on the model; a drawn stroke is checked against the strokes
// drawn before it, in the writing's own size, so a larger or slanted hand is
// not taken for a fault.

#include "strokes/MedianFile.h"
#include "strokes/StrokeGeometry.h"
#include "strokes/Verdict.h"

#include <optional>
#include <vector>

namespace strokes {

/// A relation the drawn strokes do not keep.
struct BrokenRelation {
    /// Verdict::Length or Verdict::Cross.
    Verdict verdict = Verdict::Cross;
    /// The model stroke at fault (the one drawn last of the two).
    int stroke = -1;
    /// Where in the model the relation shows: the crossing or meeting point
    /// for Cross, the end of the stroke for Length (data grid).
    Point mark;
};

class StrokeRelations {
public:
    /// Measures the relations between every two strokes of `model`.
    explicit StrokeRelations(const CharacterMedians& model);

    /// Checks model stroke `index`, just drawn, against every earlier model
    /// stroke already drawn: `drawn[j]` is what was drawn for model stroke j
    /// (empty when not yet drawn). `scale` is the writing's size against the
    /// model's. The first relation broken, or nothing.
    std::optional<BrokenRelation> check(int index, const std::vector<Polyline>& drawn, double scale) const;

private:
    struct Relation {
        enum class Kind { Longer, EndPast, EndAt };
        Kind kind;
        int stroke; // the stroke whose end (or length) it is about
        int other;
        bool atEnd;   // its last point rather than its first
        double value; // log length ratio, or how far the end runs past (grid units)
        Point mark;
    };

    bool kept(const Relation& relation, const std::vector<Polyline>& drawn, double scale) const;

    std::vector<Relation> relations_;
};

} // namespace strokes
