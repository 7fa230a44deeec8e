#pragma once
// Runs actions on their target nodes once per frame. An action started during
// a frame receives its first step in the next frame.

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    /// Starts an action on a node; `paused` when the node is not running yet.
    void addAction(std::shared_ptr<Action> action, Node* target, bool paused);
    /// Stops one action wherever it runs.
    void removeAction(Action* action);
    /// Stops every action of a node (each gets stop()).
    void removeAllActionsFromTarget(const Node* target);
    /// Forgets a dying node's actions without letting them touch it again.
    void dropAllActionsFromTarget(const Node* target);
    /// Stops the first action of a node with the tag.
    void removeActionByTag(int tag, const Node* target);
    /// Actions of a node that have not finished.
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    /// Holds (and releases) a node's actions while it is out of the running scene.
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    /// Starts a new frame; actions started from now on get their first step in the next one.
    void beginFrame() { ++frame_; }
    /// Steps every running action started before this frame and drops the finished ones.
    void update(float dt);
    /// True when some action will step in the next frame (its target not paused).
    bool hasRunningActions() const;

private:
    struct Entry {
        std::shared_ptr<Action> action;
        Node* target;
        bool paused;
        bool removed = false;
        uint64_t addedInFrame;
    };
    void compact();

    std::vector<Entry> entries_;
    uint64_t frame_ = 0;
    bool updating_ = false;
};

} // namespace engine
