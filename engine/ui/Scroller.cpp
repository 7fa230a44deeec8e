#include "engine/ui/Scroller.h"

#include "engine/events/DragTracker.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The glide takes the finger's speed over this last stretch of the drag.
constexpr double kVelocityWindow = 0.1;
// Free motion loses speed as exp(-kFriction * t): a flick glides for about a
// second and covers half its speed in a third of one, as a finger expects.
constexpr float kFriction = 2.0f;
constexpr float kRestSpeed = 5.0f;
// The spring that pulls overscrolled content back: critically damped, so it
// returns without wobbling in about a third of a second.
constexpr float kSpringOmega = 14.0f;
// A wheel notch moves the content by a fifth of the view (three lines of an
// explanation, a good part of a card), easing out over a short glide.
constexpr float kWheelViewShare = 0.2f;
constexpr float kWheelSeconds = 0.15f;

} // namespace

void Scroller::setRange(float low, float high) {
    low_ = low;
    high_ = std::max(low, high);
    if (!bounce_) position_ = std::clamp(position_, low_, high_);
}

void Scroller::jumpTo(float position) {
    animating_ = false;
    velocity_ = 0;
    position_ = position;
}

void Scroller::animateTo(float target, float seconds) {
    velocity_ = 0;
    if (seconds <= 0) {
        jumpTo(target);
        return;
    }
    animating_ = true;
    animFrom_ = position_;
    animTo_ = target;
    animDuration_ = seconds;
    animElapsed_ = 0;
}

void Scroller::stop() {
    animating_ = false;
    velocity_ = 0;
}

void Scroller::beginDrag(double now) {
    stop();
    samples_.clear();
    samples_.push_back({now, position_});
}

void Scroller::dragBy(float delta, double now) {
    position_ = DragTracker::dragStep(position_, delta, low_, high_, bounce_);
    // Several moves may arrive within one frame: they share its time.
    if (!samples_.empty() && samples_.back().time == now)
        samples_.back().position = position_;
    else
        samples_.push_back({now, position_});
    // Keep one sample older than the window as the start of the stretch.
    while (samples_.size() > 2 && now - samples_[1].time >= kVelocityWindow) samples_.erase(samples_.begin());
}

void Scroller::endDrag(bool flick) {
    velocity_ = 0;
    if (flick && samples_.size() >= 2) {
        const double span = samples_.back().time - samples_.front().time;
        if (span > 0) velocity_ = static_cast<float>((samples_.back().position - samples_.front().position) / span);
    }
    samples_.clear();
}

bool Scroller::wheel(float notches, float viewLength) {
    // A turn during the glide of the last one goes on from where that was heading.
    const float from = animating_ ? animTo_ : position_;
    const float target = std::clamp(from + notches * viewLength * kWheelViewShare, low_, high_);
    if (target == from && !outOfRange()) return false;
    animateTo(target, kWheelSeconds);
    return true;
}

bool Scroller::moving() const {
    return animating_ || velocity_ != 0 || outOfRange();
}

Scroller::Step Scroller::step(float dt) {
    if (dt <= 0) return Step::Resting;
    if (animating_) {
        animElapsed_ += dt;
        const float t = std::min(1.0f, animElapsed_ / animDuration_);
        const float eased = 1 - (1 - t) * (1 - t);
        position_ = animFrom_ + (animTo_ - animFrom_) * eased;
        if (t < 1) return Step::Moved;
        animating_ = false;
        return Step::AnimationEnded;
    }
    return outOfRange() ? spring(dt) : coast(dt);
}

Scroller::Step Scroller::coast(float dt) {
    if (std::abs(velocity_) < kRestSpeed) {
        velocity_ = 0;
        return Step::Resting;
    }
    float next = position_ + velocity_ * dt;
    velocity_ *= std::exp(-kFriction * dt);
    if ((next < low_ || next > high_) && !bounce_) {
        velocity_ = 0;
        next = std::clamp(next, low_, high_);
    }
    position_ = next;
    return Step::Moved;
}

Scroller::Step Scroller::spring(float dt) {
    if (!bounce_) {
        velocity_ = 0;
        position_ = std::clamp(position_, low_, high_);
        return Step::Moved;
    }
    const bool atLow = position_ < low_;
    const float edge = atLow ? low_ : high_;
    const float stretch = position_ - edge;
    velocity_ += (-kSpringOmega * kSpringOmega * stretch - 2 * kSpringOmega * velocity_) * dt;
    float next = position_ + velocity_ * dt;
    const bool crossed = (stretch < 0) != (next - edge < 0);
    if (crossed || (std::abs(next - edge) < 0.5f && std::abs(velocity_) < kRestSpeed * 4)) {
        velocity_ = 0;
        position_ = edge;
        return atLow ? Step::SettledAtLow : Step::SettledAtHigh;
    }
    position_ = next;
    return Step::Moved;
}

} // namespace engine
