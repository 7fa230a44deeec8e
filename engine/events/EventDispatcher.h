#pragma once
// Delivers touches and keys to listeners. Order: fixed priorities below 0,
// then scene-graph listeners front-most node first, then fixed priorities
// above 0. Everything is ignored while a scene transition runs.

#include "engine/base/KeyCode.h"
#include "engine/base/Vec2.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace engine {

class Event;
class EventListener;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Node;
class Touch;

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();

    /// Registers a listener for a node; it is dropped when the node is destroyed.
    void addEventListenerWithSceneGraphPriority(std::shared_ptr<EventListener> listener, Node* node);
    /// Registers a listener with a fixed priority (not 0).
    void addEventListenerWithFixedPriority(std::shared_ptr<EventListener> listener, int priority);
    /// Unregisters a listener; it receives nothing more, even mid-touch.
    void removeEventListener(EventListener* listener);
    /// Unregisters every listener of a node.
    void removeEventListenersForTarget(const Node* node);
    /// Unregisters every listener.
    void removeAllEventListeners();
    /// Pauses or resumes delivery to every listener (e.g. while a dialog is up).
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    /// Touch input in window pixels, origin bottom left.
    void dispatchTouchBegan(int id, Vec2 windowPoint);
    void dispatchTouchMoved(int id, Vec2 windowPoint);
    void dispatchTouchEnded(int id, Vec2 windowPoint);
    void dispatchTouchCancelled(int id, Vec2 windowPoint);
    /// A key went down or up: keyboard listeners in dispatch order, until one stops the event.
    void dispatchKeyPressed(KeyCode key);
    void dispatchKeyReleased(KeyCode key);
    /// The mouse wheel turned by `notches` with the pointer at `windowPoint`:
    /// mouse listeners front-most first, until one takes it.
    void dispatchMouseScroll(Vec2 windowPoint, Vec2 notches);
    /// Ends every active touch as cancelled (e.g. when the scene changes).
    void cancelAllTouches();

private:
    enum class Phase { BEGAN, MOVED, ENDED, CANCELLED };
    struct ActiveTouch {
        std::unique_ptr<Touch> touch;
        std::vector<std::shared_ptr<EventListenerTouchOneByOne>> claimedBy;
        bool swallowed = false;
    };
    /// Node null and a priority other than 0, or a node and priority 0.
    void registerListener(std::shared_ptr<EventListener> listener, Node* node, int fixedPriority);
    bool inputBlocked() const;
    std::vector<std::shared_ptr<EventListener>> orderedListeners(int type) const;
    void dispatchTouch(Phase phase, int id, Vec2 windowPoint);
    void touchBegan(ActiveTouch& active);
    void touchFollowUp(Phase phase, ActiveTouch& active);
    void dispatchAllAtOnce(Phase phase, Touch* touch);
    using KeyCallback = std::function<void(KeyCode, Event*)>;
    void dispatchKey(KeyCallback EventListenerKeyboard::*callback, KeyCode key);
    void compact();

    std::vector<std::shared_ptr<EventListener>> listeners_;
    std::map<int, ActiveTouch> touches_;
    int dispatching_ = 0;
    bool enabled_ = true;
};

} // namespace engine
