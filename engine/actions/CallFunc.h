#pragma once
// Calls a function once.

#include "engine/actions/ActionInstant.h"

#include <functional>

namespace engine {

class CallFunc : public ActionInstant {
public:
    /// Calls `function` when its turn comes.
    static std::shared_ptr<CallFunc> create(std::function<void()> function);
    void update(float t) override;
    std::shared_ptr<FiniteTimeAction> reverse() const override { return create(function_); }

private:
    explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}
    std::function<void()> function_;
};

} // namespace engine
