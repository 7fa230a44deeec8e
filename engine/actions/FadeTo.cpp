/*
 * Interpolates opacity linearly from the value the target has at start to a fixed end value.
 */
#include "engine/actions/FadeTo.h"

#include "engine/ui/Node.h"

#include <cmath>

namespace engine {

std::shared_ptr<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
    return std::shared_ptr<FadeTo>(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (t >= 1.0f) {
        target_->setOpacity(end_);
        return;
    }
    // From 255 to 0 at t = 0.25 this is 191.25, which rounds to 191.
    const float value = static_cast<float>(start_) + (static_cast<float>(end_) - start_) * t;
    target_->setOpacity(static_cast<uint8_t>(std::lround(value)));
}

} // namespace engine
