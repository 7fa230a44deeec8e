#pragma once
// Base of input listeners. A listener is registered either for a node (it
// fires only while that node is in the running scene, front-most node first,
// and goes away with the node) or with a fixed priority.

#include <memory>

namespace engine {

class Node;

class EventListener : public std::enable_shared_from_this<EventListener> {
public:
    enum class Type { TOUCH_ONE_BY_ONE, TOUCH_ALL_AT_ONCE, KEYBOARD, MOUSE };

    virtual ~EventListener() = default;
    /// Which kind of input the listener takes.
    Type getType() const { return type_; }
    /// A disabled listener receives nothing.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    /// The node a scene-graph listener belongs to, or null.
    Node* getAssociatedNode() const { return node_; }
    /// True while the dispatcher may deliver to it.
    bool isRegistered() const { return registered_; }
    int getFixedPriority() const { return fixedPriority_; }

protected:
    explicit EventListener(Type type) : type_(type) {}

private:
    friend class EventDispatcher;
    Type type_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
};

} // namespace engine
