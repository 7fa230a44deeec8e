/*
 * Interpolates position linearly from where the target stands when the action starts, and sets
 * end_ itself at the finish so rounding leaves no offset.
 */
#include "engine/actions/MoveTo.h"

#include "engine/ui/Node.h"

namespace engine {

std::shared_ptr<MoveTo> MoveTo::create(float duration, Vec2 position) {
    return std::shared_ptr<MoveTo>(new MoveTo(duration, position));
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    target_->setPosition(t >= 1.0f ? end_ : start_ + (end_ - start_) * t);
}

} // namespace engine
