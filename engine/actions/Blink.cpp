#include "engine/actions/Blink.h"

#include "engine/ui/Node.h"

#include <cmath>

namespace engine {

std::shared_ptr<Blink> Blink::create(float duration, int times) {
    return std::shared_ptr<Blink>(new Blink(duration, times));
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::stop() {
    if (target_) target_->setVisible(originalVisible_);
}

void Blink::update(float t) {
    if (t >= 1.0f) {
        target_->setVisible(originalVisible_);
        return;
    }
    // Each of the `times` slices is hidden for its first half, shown for the second.
    const float slice = 1.0f / static_cast<float>(times_);
    const float within = std::fmod(t, slice);
    target_->setVisible(within >= slice / 2);
}

std::shared_ptr<FiniteTimeAction> Blink::reverse() const {
    return create(duration_, times_);
}

} // namespace engine
