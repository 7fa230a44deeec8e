#pragma once
// Base of touchable UI nodes. A touch-enabled widget has its own one-by-one
// listener: it claims (and swallows) a touch that begins inside it while it
// is enabled and visible; a touch that leaves it ends as CANCELED. Touches
// on a widget inside a scrolling container are shown to the container too,
// which may take them over for scrolling.

#include "engine/ui/Node.h"

#include <functional>

namespace engine {

class EventListenerMouse;
class EventListenerTouchOneByOne;

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchCallback = std::function<void(Node*, TouchEventType)>;
    using ClickCallback = std::function<void(Node*)>;

    static std::shared_ptr<Widget> create();
    Widget();
    ~Widget() override;
    bool init() override;

    /// A disabled widget ignores touches and shows its disabled look.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    /// Whether the mouse wheel over the widget reaches onMouseScroll (scrolling views).
    void setMouseScrollEnabled(bool enabled);
    /// Whether touches are also shown to an enclosing scrolling container.
    void setPropagateTouchEvents(bool propagate) { propagateTouches_ = propagate; }
    bool isPropagateTouchEvents() const { return propagateTouches_; }
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }

    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
    /// Called when a touch ends inside the widget.
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }

    /// True when a world point is inside the widget and not clipped away by
    /// an enclosing clipping container.
    virtual bool hitTest(Vec2 worldPoint) const;
    /// The widget the current touch began on.
    Vec2 getTouchBeganPosition() const { return touchBeganPosition_; }
    /// Stops the current touch: it will end as CANCELED (a container took it).
    void cancelCurrentTouch();

    bool isInspectEnabled() const override { return enabled_; }
    void onEnter() override;
    void onExit() override;

    /// A child widget's touch event, seen by enclosing widgets first (they may
    /// take the touch over). The default passes it further up.
    virtual void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch);

protected:
    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);
    /// The wheel turned by `notches` (x right, y away from the user) with the
    /// pointer at `worldPoint`; true when the widget scrolled.
    virtual bool onMouseScroll(Vec2 worldPoint, Vec2 notches) {
        (void)worldPoint;
        (void)notches;
        return false;
    }
    /// Whether the point is on the widget, visible, enabled and not clipped away.
    bool takesPointAt(Vec2 worldPoint) const;
    /// Looks of the enabled/pressed/disabled states.
    virtual void onPressStateChanged() {}
    /// The nearest enclosing widget, or null.
    Widget* getParentWidget() const;
    void propagateToParent(TouchEventType event, Touch* touch);
    bool isClippedAway(Vec2 worldPoint) const;
    void emit(TouchEventType event);

private:
    void registerListener();
    void unregisterListener();

    bool enabled_ = true;
    bool touchEnabled_ = false;
    bool swallowTouches_ = true;
    bool propagateTouches_ = true;
    bool highlighted_ = false;
    bool touchCancelled_ = false;
    Vec2 touchBeganPosition_;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
    std::shared_ptr<EventListenerTouchOneByOne> listener_;
    bool mouseScrollEnabled_ = false;
    std::shared_ptr<EventListenerMouse> mouseListener_;
};

} // namespace engine
