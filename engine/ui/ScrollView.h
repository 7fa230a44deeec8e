#pragma once
// A clipping viewport over one container node that a finger scrolls: the
// content follows the drag, keeps moving after a flick and slows down
// smoothly, and, with bounce on, may be pulled past an end, from where it
// springs back, with the motion every scrolling view shares (Scroller). It
// takes frames only while it moves. The content offset is the container's position in the view
// (bottom-left origin): (0, viewHeight - containerHeight) shows the top.

#include "engine/events/DragTracker.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Scroller.h"

#include <functional>
#include <memory>

namespace engine {

class ScrollView : public Layout {
public:
    enum class Direction { NONE, HORIZONTAL, VERTICAL, BOTH };
    using ScrollCallback = std::function<void(ScrollView*)>;

    /// A view of `viewSize` over `container` (a new empty node when null).
    static std::shared_ptr<ScrollView> create(Size viewSize, std::shared_ptr<Node> container = nullptr);
    ScrollView();
    bool init() override;

    /// The visible window onto the content (this node's content size).
    void setViewSize(Size size);
    Size getViewSize() const { return getContentSize(); }
    /// Replaces the scrolled node; its content size is the scrollable area.
    void setContainer(std::shared_ptr<Node> container);
    Node* getContainer() const { return container_.get(); }
    /// Which axes a drag scrolls.
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    /// Whether the content may be pulled past its ends (it springs back).
    void setBounceable(bool bounce);
    bool isBounceable() const { return x_.bounce(); }

    /// Places the container; without bounce the offset is kept within the scroll range.
    void setContentOffset(Vec2 offset, bool animated = false);
    Vec2 getContentOffset() const;
    /// The scroll range of the container's position.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    /// True while a finger drags the content or it is still moving by itself.
    bool isMoving() const;

    /// Called whenever the offset changes.
    void setScrollCallback(ScrollCallback callback) { scrollCallback_ = std::move(callback); }

    void setContentSize(Size size) override;
    void update(float dt) override;
    void onEnter() override;
    void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;

protected:
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    /// The wheel scrolls as a drag would: up and down, and sideways in a
    /// view that scrolls only sideways.
    bool onMouseScroll(Vec2 worldPoint, Vec2 notches) override;

private:
    void press(Touch* touch);
    void move(Touch* touch, Widget* sender);
    void release();
    bool scrollsX() const { return direction_ == Direction::HORIZONTAL || direction_ == Direction::BOTH; }
    bool scrollsY() const { return direction_ == Direction::VERTICAL || direction_ == Direction::BOTH; }
    /// The scroll range from the container's and the view's sizes.
    void updateRange();
    void placeContainer(Vec2 offset);
    void startMotion();

    std::shared_ptr<Node> container_;
    Direction direction_ = Direction::VERTICAL;
    DragTracker drag_;
    Scroller x_;
    Scroller y_;
    bool updating_ = false;
    ScrollCallback scrollCallback_;
};

} // namespace engine
