#pragma once
// The finger's side of a scrolling view: a press that turns into a drag once
// the finger has travelled far enough, the finger's moves in the view's own
// units, resistance past the ends while dragging, and whether the finger
// still moved when it lifted (only then does the content fly on). The view
// keeps its own speed and free motion.

#include "engine/base/Vec2.h"

namespace engine {

class DragTracker {
public:
    /// A finger move of `delta` from `position` on one axis with the ends
    /// `low` and `high`: followed in range, held back past an end with
    /// `bounce`, else stopped at the end.
    static float dragStep(float position, float delta, float low, float high, bool bounce);

    /// Advances the tracker's clock; the view calls it every frame.
    void advance(float dt) { clock_ += dt; }
    /// Seconds the tracker has been advanced.
    double clock() const { return clock_; }

    /// A finger went down at `point` (window), which is `local` in the view.
    void press(Vec2 point, Vec2 local);
    /// Whether a finger is down.
    bool touching() const { return touching_; }
    /// Whether the press has turned into a drag.
    bool dragging() const { return dragging_; }
    /// True on the move to `point` (window) that turns the press into a drag:
    /// the finger has gone far enough along an axis the view scrolls.
    bool startsDrag(Vec2 point, bool alongX, bool alongY);
    /// The finger's move to `local` since the press or the last move.
    Vec2 follow(Vec2 local);
    /// Follows on from `local` from now, as if the finger had just pressed there.
    void restartFrom(Vec2 local);
    /// Seconds since the press or the last move.
    double sinceLastMove() const { return clock_ - lastMoveTime_; }
    /// True when the finger rested long enough before lifting to leave no flick.
    bool rested() const;
    /// The finger lifted or the touch was taken away; true when it was dragging.
    bool release();

private:
    bool touching_ = false;
    bool dragging_ = false;
    Vec2 pressPoint_;
    Vec2 lastLocal_;
    double clock_ = 0;
    double lastMoveTime_ = 0;
};

} // namespace engine
