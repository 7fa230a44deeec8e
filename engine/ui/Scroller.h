#pragma once
// The motion of scrolled content along one axis, shared by every scrolling
// view so that they all feel the same: the content follows the finger (held
// back past an end when it may bounce), a flick glides on with the finger's
// speed over the last tenth of a second and slows smoothly, content pulled
// past an end springs back without wobbling, and a scroll may be animated
// to a target. Positions run from `low` to `high`; the view maps them to its
// container.

#include <vector>

namespace engine {

class Scroller {
public:
    /// What one step of free motion did.
    enum class Step { Resting, Moved, AnimationEnded, SettledAtLow, SettledAtHigh };

    /// The range the content rests in (low <= high).
    void setRange(float low, float high);
    float low() const { return low_; }
    float high() const { return high_; }
    /// Whether the content may be pulled past its ends.
    void setBounce(bool bounce) { bounce_ = bounce; }
    bool bounce() const { return bounce_; }

    float position() const { return position_; }
    float velocity() const { return velocity_; }
    /// Places the content at once and stops any motion.
    void jumpTo(float position);
    /// Where something else put the content: any motion goes on from there.
    void follow(float position) { position_ = position; }
    /// Moves the content to `target` over `seconds`, easing out.
    void animateTo(float target, float seconds);
    /// Stops free motion where the content stands.
    void stop();

    /// A finger went down at time `now` (seconds of the view's clock): motion stops.
    void beginDrag(double now);
    /// The finger moved the content by `delta` at time `now`.
    void dragBy(float delta, double now);
    /// The finger lifted; with `flick` the content glides on with the finger's
    /// recent speed, otherwise (cancelled, or the finger rested) it stays.
    void endDrag(bool flick);

    /// The mouse wheel turned by `notches` towards higher positions in a view
    /// `viewLength` long: the content glides there (each notch a fixed part
    /// of the view, turns in quick succession adding up), never past an end.
    /// False when it is already at that end.
    bool wheel(float notches, float viewLength);

    /// One frame of free motion: the animation, the spring past an end, or the glide.
    Step step(float dt);
    /// True while the content moves by itself or rests past an end.
    bool moving() const;
    /// True while an animated scroll runs.
    bool animating() const { return animating_; }
    bool outOfRange() const { return position_ < low_ || position_ > high_; }

private:
    Step coast(float dt);
    Step spring(float dt);

    struct Sample {
        double time = 0;
        float position = 0;
    };
    float low_ = 0;
    float high_ = 0;
    bool bounce_ = true;
    float position_ = 0;
    float velocity_ = 0;
    bool animating_ = false;
    float animFrom_ = 0;
    float animTo_ = 0;
    float animDuration_ = 0;
    float animElapsed_ = 0;
    std::vector<Sample> samples_;
};

} // namespace engine
