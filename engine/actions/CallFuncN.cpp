/*
 * Hands the bound target node to a stored function in one step; an empty function is skipped.
 */
#include "engine/actions/CallFuncN.h"

namespace engine {

std::shared_ptr<CallFuncN> CallFuncN::create(std::function<void(Node*)> function) {
    return std::shared_ptr<CallFuncN>(new CallFuncN(std::move(function)));
}

void CallFuncN::update(float) {
    if (function_) function_(target_);
}

} // namespace engine
