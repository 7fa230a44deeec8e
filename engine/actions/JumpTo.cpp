/*
 * Adds a parabolic lift to straight movement from the position found at start; the last update
 * sets the end position itself, without lift.
 */
#include "engine/actions/JumpTo.h"

#include "engine/ui/Node.h"

#include <cmath>

namespace engine {

std::shared_ptr<JumpTo> JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    return std::shared_ptr<JumpTo>(new JumpTo(duration, position, height, jumps));
}

void JumpTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void JumpTo::update(float t) {
    if (t >= 1.0f) {
        target_->setPosition(end_);
        return;
    }
    // With 2 jumps, t = 0.25 gives hop 0.5 and a lift of exactly height_; at t = 0.5 hop wraps to
    // 0 and the target touches the line.
    const float hop = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    const float lift = height_ * 4.0f * hop * (1.0f - hop);
    target_->setPosition(start_ + (end_ - start_) * t + Vec2(0, lift));
}

} // namespace engine
