#pragma once
// The event being delivered: which node's listener receives it, and a way for
// that listener to keep it from the listeners behind.

namespace engine {

class Node;

class Event {
public:
    /// The node the receiving listener belongs to (null for fixed-priority ones).
    Node* getCurrentTarget() const { return currentTarget_; }
    /// Set by the dispatcher before each listener is called.
    void setCurrentTarget(Node* node) { currentTarget_ = node; }
    /// No listener after the current one receives the event.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    Node* currentTarget_ = nullptr;
    bool stopped_ = false;
};

} // namespace engine
