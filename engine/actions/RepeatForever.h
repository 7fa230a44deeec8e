#pragma once
// Restarts an action each time it finishes, carrying over leftover time.

#include "engine/actions/Action.h"

namespace engine {

class FiniteTimeAction;

class RepeatForever : public Action {
public:
    /// Runs `action` until stopped; null without an action.
    static std::shared_ptr<RepeatForever> create(std::shared_ptr<FiniteTimeAction> action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

private:
    explicit RepeatForever(std::shared_ptr<FiniteTimeAction> action) : inner_(std::move(action)) {}
    std::shared_ptr<FiniteTimeAction> inner_;
};

} // namespace engine
