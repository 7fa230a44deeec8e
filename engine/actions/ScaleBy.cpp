/*
 * Interpolates each axis from the scale found at start to that scale times its factor. reverse()
 * builds an action with inverted factors and a weak link to this one. Run on the same node while
 * the forward action still exists, it ends on the forward action's recorded start scale; otherwise
 * the multiplied end applies.
 */
#include "engine/actions/ScaleBy.h"

#include "engine/ui/Node.h"

namespace engine {

std::shared_ptr<ScaleBy> ScaleBy::create(float duration, float scale) {
    return create(duration, scale, scale);
}

std::shared_ptr<ScaleBy> ScaleBy::create(float duration, float scaleX, float scaleY) {
    return std::shared_ptr<ScaleBy>(new ScaleBy(duration, scaleX, scaleY));
}

ScaleBy::ScaleBy(float duration, float factorX, float factorY)
    : ActionInterval(duration), factorX_(factorX), factorY_(factorY) {}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
    // x * f * (1/f) is not x in floating point; undoing a forward scale lands
    // on the scale it started from instead.
    if (auto forward = forward_.lock(); forward && forward->startedOn_ == target) {
        // A forward action that never started has a null startedOn_ and does not get here.
        endX_ = forward->startX_;
        endY_ = forward->startY_;
    }
    startedOn_ = target;
}

void ScaleBy::update(float t) {
    if (t >= 1.0f) {
        target_->setScale(endX_, endY_);
        return;
    }
    target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

std::shared_ptr<FiniteTimeAction> ScaleBy::reverse() const {
    // Factor 2 reverses to 0.5. Zero has no inverse, so 0 stands in, and only the forward link can
    // then bring the scale back.
    auto reversed = create(duration_, factorX_ != 0 ? 1.0f / factorX_ : 0.0f, factorY_ != 0 ? 1.0f / factorY_ : 0.0f);
    reversed->forward_ = std::static_pointer_cast<const ScaleBy>(shared_from_this());
    return reversed;
}

} // namespace engine
