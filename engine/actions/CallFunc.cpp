/*
 * Wraps a function as a one-step action; with an empty function the step does nothing.
 */
#include "engine/actions/CallFunc.h"

namespace engine {

std::shared_ptr<CallFunc> CallFunc::create(std::function<void()> function) {
    return std::shared_ptr<CallFunc>(new CallFunc(std::move(function)));
}

void CallFunc::update(float) {
    if (function_) function_();
}

} // namespace engine
