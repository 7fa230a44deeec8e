/*
 * Runs its whole effect in one step: the first step calls update(1), and later ones return at once
 * until a restart.
 */
#include "engine/actions/ActionInstant.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

void ActionInstant::step(float dt) {
    if (done_) return;
    elapsed_ += dt;
    done_ = true;
    update(1.0f);
}

} // namespace engine
