#pragma once
// Something a node does over time. Actions are stepped by the action manager
// with the frame's dt; an action of duration d finishes in the frame where its
// elapsed time reaches d.

#include <memory>

namespace engine {

class Node;

class Action : public std::enable_shared_from_this<Action> {
public:
    virtual ~Action() = default;

    /// Binds the action to a node and resets its clock.
    virtual void startWithTarget(Node* target);
    /// Called when the action is removed before or after finishing.
    virtual void stop();
    /// Advances by dt seconds.
    virtual void step(float dt) = 0;
    /// True once the action has nothing more to do.
    virtual bool isDone() const = 0;

    /// The node the action runs on (null before it started).
    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    /// Tolerance for comparing accumulated frame times against durations.
    static constexpr double TIME_EPSILON = 1e-6;

protected:
    Node* target_ = nullptr;

private:
    int tag_ = -1;
};

} // namespace engine
