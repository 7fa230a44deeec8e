#pragma once
// Turns the target by an angle (degrees, clockwise) over a duration.

#include "engine/actions/ActionInterval.h"

namespace engine {

class RotateBy : public ActionInterval {
public:
    /// Turns by `deltaAngle` degrees over `duration` seconds.
    static std::shared_ptr<RotateBy> create(float duration, float deltaAngle);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::shared_ptr<FiniteTimeAction> reverse() const override;

private:
    RotateBy(float duration, float deltaAngle) : ActionInterval(duration), delta_(deltaAngle) {}
    float delta_;
    float start_ = 0;
};

} // namespace engine
