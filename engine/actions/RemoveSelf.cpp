/*
 * Detaches the target from its parent in one step, during which ActionManager holds a locked
 * reference to the node.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/ui/Node.h"

namespace engine {

std::shared_ptr<RemoveSelf> RemoveSelf::create() {
    return std::shared_ptr<RemoveSelf>(new RemoveSelf());
}

void RemoveSelf::update(float) {
    if (target_) target_->removeFromParent();
}

} // namespace engine
