/*
 * Runs one hold at a time as a tagged action sequence; node_ is a plain pointer, so the node must
 * still exist when stop() is called during a hold.
 */
#include "app/ParentHold.h"

#include "engine/actions/Actions.h"
#include "engine/ui/Node.h"

using namespace engine;

namespace {

// No other action of the scenes that hold carries it.
constexpr int kHoldActionTag = 0x401d;

} // namespace

void ParentHold::start(Node& node, std::shared_ptr<FiniteTimeAction> counting, std::function<void()> done) {
    stop();
    node_ = &node;
    auto hold = Sequence::create(std::move(counting), CallFunc::create([this, done = std::move(done)] {
                                     // Cleared first, so that inside done() holding() is already
                                     // false and stop() does nothing.
                                     node_ = nullptr;
                                     done();
                                 }));
    hold->setTag(kHoldActionTag);
    node.runAction(hold);
}

void ParentHold::stop() {
    if (node_ == nullptr) return;
    node_->stopActionByTag(kHoldActionTag);
    node_ = nullptr;
}
