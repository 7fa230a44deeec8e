#pragma once
// A grown-up's press held for three seconds on one node: the profile
// picker's add and edit and the parent's gate, so that a child's tap does
// not get through by chance. The hold is an action on the node (it takes
// no frames while nobody touches it); the scene shows it counting with an
// action of its own that runs as long, and a release or a cancel before the
// end stops both.

#include <functional>
#include <memory>

namespace engine {
class FiniteTimeAction;
class Node;
} // namespace engine

class ParentHold {
public:
    /// How long the press must be held.
    static constexpr float kSeconds = 3;

    /// Starts a hold on `node`, stopping one under way: `counting` (the
    /// scene's picture of the hold, kSeconds long), then `done`.
    void start(engine::Node& node, std::shared_ptr<engine::FiniteTimeAction> counting, std::function<void()> done);
    /// Stops a hold before its end; nothing when none is under way.
    void stop();
    /// True from start() until the hold is done or stopped.
    bool holding() const { return node_ != nullptr; }

private:
    engine::Node* node_ = nullptr;
};
