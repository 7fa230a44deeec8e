#pragma once
// Judges the strokes written on a pad as they are lifted: pad points are
// mapped into the stroke data's grid over the pad's writing square, each
// finished stroke goes to the stroke matcher, and the sheet's grade (stars
// and per-stroke verdicts) is ready when it is saved. Knows no drawing.

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "strokes/StrokeMatcher.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class StrokeCoach {
public:
    /// Settings key: 1 (default) shows the expected stroke over the pad after
    /// a wrong one, 0 keeps the pad quiet; grading goes on either way.
    static constexpr const char* kFeedbackSetting = "stroke_feedback";

    /// Reads the character's medians from the package's median file; without
    /// them (no file, an unknown character) nothing is judged.
    void load(const std::string& character);
    /// The writing square in window pixels that the data's 1024 grid covers.
    void setSquare(engine::Rect square) { square_ = square; }

    /// True when the character's strokes are known.
    bool active() const { return matcher_ != nullptr; }
    /// A finger went down at `point` (window pixels).
    void begin(engine::Vec2 point);
    /// The finger moved to `point`; the first point of a stroke when the
    /// finger came onto the pad from outside it.
    void add(engine::Vec2 point);
    /// The finger was lifted: the stroke's verdict, or nothing when there was
    /// no stroke or no character data.
    std::optional<strokes::Judgement> end();
    /// The pad was wiped: the strokes so far are forgotten.
    void clear();

    /// The expected stroke `index` (0-based) in window pixels, where the
    /// strokes written right so far put the character; empty when unknown.
    std::vector<engine::Vec2> expectedStroke(int index) const;
    /// The stroke lifted last, in window pixels (empty before the first).
    std::vector<engine::Vec2> lastStroke() const;
    /// Strokes judged since the last clear.
    size_t strokesJudged() const { return matcher_ ? matcher_->judgements().size() : 0; }
    /// Stars for the strokes written so far (0 to 3).
    int stars() const;
    /// The per-stroke verdicts as JSON ([{"ok": true}, ...]).
    std::string strokesJson() const;

    /// Data grid point of a window point, and back.
    strokes::Point toGrid(engine::Vec2 point) const;
    engine::Vec2 toWindow(strokes::Point point) const;

private:
    std::unique_ptr<strokes::StrokeMatcher> matcher_;
    strokes::CharacterMedians medians_;
    engine::Rect square_;
    strokes::Polyline stroke_;
    bool writing_ = false;
};
