/*
 * Turns the target by adding a share of the angle to the rotation found at start. reverse()
 * negates the angle, so it turns back from wherever the target stands when that action starts.
 */
#include "engine/actions/RotateBy.h"

#include "engine/ui/Node.h"

namespace engine {

std::shared_ptr<RotateBy> RotateBy::create(float duration, float deltaAngle) {
    return std::shared_ptr<RotateBy>(new RotateBy(duration, deltaAngle));
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    target_->setRotation(start_ + delta_ * t);
}

std::shared_ptr<FiniteTimeAction> RotateBy::reverse() const {
    return create(duration_, -delta_);
}

} // namespace engine
