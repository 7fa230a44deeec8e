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
    void removeAction(Action* action);
    void removeAllActionsFromTarget(const Node* target);
    /// Forgets a dying node's actions without letting them touch it again.
    void dropAllActionsFromTarget(const Node* target);
    void removeActionByTag(int tag, const Node* target);
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    /// Starts a new frame; actions started from now on get their first step in the next one.
    void beginFrame() { ++frame_; }
    /// Steps every running action started before this frame and drops the finished ones.
    void update(float dt);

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
