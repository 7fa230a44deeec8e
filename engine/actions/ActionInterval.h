#pragma once
// A finite-time action spread over its duration: each step maps the elapsed
// time to progress 0..1 and the last step lands exactly on 1.

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

private:
    bool done_ = false;
};

} // namespace engine
