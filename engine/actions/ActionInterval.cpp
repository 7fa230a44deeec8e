/*
 * Turns summed frame times into progress for update(), ending each run with a single update(1).
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>

namespace engine {

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

void ActionInterval::step(float dt) {
    if (done_) return;
    elapsed_ += dt;
    // With duration 1 and 0.9999995 elapsed, the tolerance finishes now instead of a frame later.
    // elapsed_ keeps any overshoot, which Repeat and RepeatForever read.
    if (duration_ <= 0 || elapsed_ + TIME_EPSILON >= duration_) {
        done_ = true;
        update(1.0f);
        return;
    }
    update(static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0)));
}

bool ActionInterval::isDone() const {
    return done_;
}

} // namespace engine
