#pragma once

#include "strokes/MedianFile.h"
#include "strokes/StrokeGeometry.h"
#include "strokes/StrokeRelations.h"
#include "strokes/Verdict.h"
#include "strokes/WritingFrame.h"

#include <optional>
#include <vector>

namespace strokes {

/// The matcher's verdict on one drawn stroke.
struct Judgement {
    Verdict verdict = Verdict::Shape;
    /// The expected stroke (0-based) the drawn one was taken for: the one due
    /// for every verdict but Order (the stroke it matched) and Extra (-1).
    int stroke = -1;
    /// For Cross, where the stroke should cross or stop at the other one, in
    /// the writing's place (data grid); nothing for the other verdicts.
    std::optional<Point> mark;
    /// How far a stroke taken for the one due strays from it, its shape
    /// and place each as a part of what is allowed (0 is a perfect fit, 2
    /// the most a passing stroke strays); 0 for the other verdicts. Tells
    /// which of two characters a writing that passes for both is closer to.
    double misfit = 0;
};

/// How far a drawn stroke may stray, as fractions of the 1024 grid or of the
/// expected stroke. The defaults were tuned on generated child-like writing
/// (see the README's stroke section); tests may pass others.
struct Tolerance {
    /// Mean distance of the drawn points from where they belong, in the
    /// writing's size once `settlingStrokes` strokes have shown where the
    /// character lies...
    double place = 0.23;
    /// ...and before that, when a whole character off centre, turned or
    /// larger on one side shows in the first strokes.
    double unsettledPlace = 0.25;
    int settlingStrokes = 3;
    /// Mean distance between the two strokes laid over each other (centres
    /// and lengths matched), relative to the expected stroke's length (or to
    /// `shortStroke` of the grid for a shorter stroke such as a dot).
    double shape = 0.22;
    /// A drawn stroke shorter than this part of the expected one stopped early.
    double reach = 0.45;
    /// A drawn stroke longer than this many times the expected one (or
    /// `shortStroke`) is a scribble, whatever its outline.
    double overrun = 2.2;
    /// ...or than this many times, when it is the stroke due and as straight
    /// as the expected one: another designer runs a frame's inner lines (日, 目) from wall to
    /// wall, up to two and a half times as long as ours, and that is no fault.
    double straightOverrun = 2.6;
    /// A stroke is taken for another one, written out of turn, only when it
    /// lies this much closer to that one's place than `place` allows (even
    /// before the writing's place is known).
    double orderPlace = 0.75;
    /// Below this part of the grid a stroke is measured as if this long.
    double shortStroke = 0.15;
    /// A stroke passing for the one due is taken for a later one when it fits
    /// that one this much better (its misfit this part of the due one's).
    double clearlyBetter = 0.65;
    /// The due stroke's shape in the wrong place is taken for another stroke
    /// out of turn only when it fits that one this much better.
    double placeOverOrder = 0.8;
    /// The reversed stroke must fit this much better to call the direction wrong.
    double reverseMargin = 0.75;
};

/// Judges a child's strokes one after another against a character's medians.
class StrokeMatcher {
public:
    explicit StrokeMatcher(const CharacterMedians& expected, Tolerance tolerance = {});

    /// Judges the next drawn stroke (any sampling density, the data's grid)
    /// as the next one due and remembers it for the strokes after it.
    Judgement addStroke(const Polyline& drawn);
    /// Forgets the strokes drawn so far (the pad was cleared).
    void clear();

    /// The verdicts so far, one per drawn stroke.
    const std::vector<Judgement>& judgements() const { return judgements_; }
    /// Strokes the character has.
    int expectedCount() const { return static_cast<int>(expected_.size()); }
    /// Strokes drawn so far that were not right.
    int wrongCount() const;
    /// Stars for what was drawn so far (StarRule).
    int stars() const;
    /// Expected stroke `index` where the child's character has it: laid
    /// through the size, place and slant learnt from the strokes written right
    /// so far (the data's grid; empty for an unknown index).
    Polyline expectedInWriting(int index) const;

    /// Verdicts for a whole writing, each stroke judged as it was drawn.
    static std::vector<Judgement> grade(const CharacterMedians& expected, const std::vector<Polyline>& drawn);

    /// A stroke as the matcher measures it.
    struct Prepared {
        Polyline points;  // resampled
        Polyline centred; // resampled, centroid at the origin
        Point centre;
        double length = 0;      // along a coarse resampling, so pen jitter adds little
        double scale = 1;       // of the writing around it, for an expected stroke
        double modelLength = 0; // an expected stroke's length before it was laid in the writing
    };

private:
    struct Fit {
        double place = 0;        // mean point distance / grid
        double shape = 0;        // overlaid distance / measured length
        double reach = 0;        // drawn length / expected length
        double overrun = 0;      // drawn length / measured length
        bool asStraight = false; // the drawn line no more winding than the expected one
        bool ofDue = false;      // against the stroke due, forwards: only it may run on wall to wall
    };

    Prepared prepare(const Polyline& line) const;
    void layExpected();
    Fit fit(const Prepared& drawn, const Prepared& expected, bool reversed = false) const;
    /// Whether a fit passes, its place within `placeLimit` (by default the tolerance for the strokes so far).
    bool fits(const Fit& f, std::optional<double> placeLimit = std::nullopt) const;
    double misfit(const Fit& f) const;
    double overrunLimit(const Fit& f) const;
    double placeTolerance() const;
    Verdict failure(const Fit& f) const;
    Judgement explain(const Prepared& drawn, size_t due) const;
    std::optional<Judgement> clearlyAnother(const Prepared& drawn, size_t due, const Fit& dueFit) const;

    CharacterMedians model_;
    StrokeRelations relations_;
    WritingFrame frame_;
    std::vector<WritingFrame::Map> maps_; // per model stroke, the frame around it
    std::vector<Prepared> expected_;      // the model laid through maps_
    std::vector<Polyline> drawnFor_;      // per model stroke, what was drawn for it (resampled)
    Tolerance tolerance_;
    std::vector<Judgement> judgements_;
    std::vector<bool> matched_; // expected strokes already written right
};

} // namespace strokes
