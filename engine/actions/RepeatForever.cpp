/*
 * Wraps an inner action and starts it again whenever it finishes, on the same target. It never
 * reports itself done, so it runs until it is removed.
 */
#include "engine/actions/RepeatForever.h"

#include "engine/actions/FiniteTimeAction.h"

#include <algorithm>

namespace engine {

std::shared_ptr<RepeatForever> RepeatForever::create(std::shared_ptr<FiniteTimeAction> action) {
    if (!action) return nullptr;
    return std::shared_ptr<RepeatForever>(new RepeatForever(std::move(action)));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    // A zero-length inner action runs once per frame, never in a busy loop.
    while (inner_->isDone()) {
        // Read before the restart, which resets the inner clock. A 0.5 s action given 1.7 s
        // finishes three runs in this loop and ends 0.2 s into the fourth.
        const double leftover = std::max(0.0, inner_->getElapsed() - inner_->getDuration());
        inner_->stop();
        inner_->startWithTarget(target_);
        if (inner_->getDuration() <= 0) break;
        inner_->step(static_cast<float>(leftover));
    }
}

} // namespace engine
