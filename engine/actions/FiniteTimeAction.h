#pragma once
// An action with a duration; the base of interval and instant actions.

#include "engine/actions/Action.h"

namespace engine {

class FiniteTimeAction : public Action {
public:
    /// Seconds the action takes (0 for instant ones).
    float getDuration() const { return duration_; }
    /// An action doing the opposite, or null when there is none.
    virtual std::shared_ptr<FiniteTimeAction> reverse() const { return nullptr; }
    /// Sets the action to progress t (0..1) of its effect.
    virtual void update(float t) = 0;
    /// Seconds since start.
    double getElapsed() const { return elapsed_; }

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration < 0 ? 0 : duration) {}
    float duration_;
    double elapsed_ = 0;
};

} // namespace engine
