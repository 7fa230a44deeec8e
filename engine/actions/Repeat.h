#pragma once
// Runs an action a fixed number of times.

#include "engine/actions/ActionInterval.h"

namespace engine {

class Repeat : public ActionInterval {
public:
    /// Runs `action` `times` times; null without an action.
    static std::shared_ptr<Repeat> create(std::shared_ptr<FiniteTimeAction> action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;
    void update(float t) override;

private:
    Repeat(std::shared_ptr<FiniteTimeAction> action, unsigned times);
    std::shared_ptr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned completed_ = 0;
};

} // namespace engine
