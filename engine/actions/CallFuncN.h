#pragma once
// Calls a function once with the target node.

#include "engine/actions/ActionInstant.h"

#include <functional>

namespace engine {

class CallFuncN : public ActionInstant {
public:
    /// Calls `function` with the target node when its turn comes.
    static std::shared_ptr<CallFuncN> create(std::function<void(Node*)> function);
    void update(float t) override;
    std::shared_ptr<FiniteTimeAction> reverse() const override { return create(function_); }

private:
    explicit CallFuncN(std::function<void(Node*)> function) : function_(std::move(function)) {}
    std::function<void(Node*)> function_;
};

} // namespace engine
