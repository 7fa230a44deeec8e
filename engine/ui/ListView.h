#pragma once
// A scrolling list of items laid out in a row (horizontal) or a column
// (vertical) inside a clipped view of the list's content size. Dragging
// scrolls (with bounce at the ends if enabled) and a quick release flings the
// content on; a touch released on an item without scrolling selects it,
// unless it landed while the list was still moving, which it only stops.

#include "engine/events/DragTracker.h"
#include "engine/ui/Layout.h"

#include <functional>
#include <vector>

namespace engine {

class ListView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL };
    enum class EventType { ON_SELECTED_ITEM_START, ON_SELECTED_ITEM_END };
    enum class ScrollEventType {
        SCROLL_TO_TOP,
        SCROLL_TO_BOTTOM,
        SCROLL_TO_LEFT,
        SCROLL_TO_RIGHT,
        SCROLLING,
        BOUNCE_TOP,
        BOUNCE_BOTTOM,
        BOUNCE_LEFT,
        BOUNCE_RIGHT,
        CONTAINER_MOVED,
        SCROLLING_BEGAN,
        SCROLLING_ENDED,
        AUTOSCROLL_ENDED
    };
    using SelectionCallback = std::function<void(Node*, EventType)>;
    using ScrollCallback = std::function<void(Node*, ScrollEventType)>;

    /// An empty vertical list that clips to its content size.
    static std::shared_ptr<ListView> create();
    ListView();
    ~ListView() override;
    bool init() override;

    /// The axis the items run along and the list scrolls on.
    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }
    /// Whether a drag may pull the content past its ends (it springs back).
    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }
    /// Space between neighbouring items.
    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }
    /// Whether a thin bar shows the scroll position while scrolling.
    void setScrollBarEnabled(bool enabled) { scrollBarEnabled_ = enabled; }
    /// Distance of the scroll bar from the view's bottom-right corner.
    void setScrollBarPositionFromCorner(Vec2 position) { scrollBarCorner_ = position; }
    Vec2 getScrollBarPositionFromCorner() const { return scrollBarCorner_; }

    /// Adds an item at the end or at an index; items are laid out by their bounding boxes.
    void pushBackCustomItem(std::shared_ptr<Node> item);
    void insertCustomItem(std::shared_ptr<Node> item, size_t index);
    /// Removes one item or all of them.
    void removeItem(size_t index);
    void removeAllItems();
    /// The item at an index, or null.
    Node* getItem(size_t index) const;
    const std::vector<std::shared_ptr<Node>>& getItems() const { return items_; }
    /// Index of an item, or -1.
    long getIndex(const Node* item) const;
    /// The item the last selection touched (-1 when none).
    long getCurSelectedIndex() const { return selectedIndex_; }

    /// Scrolls at once so that the point `itemAnchorPoint` (0..1) of the item
    /// lands on `positionRatioInView` (0..1) of the view, within the scroll range.
    void jumpToItem(long index, Vec2 positionRatioInView, Vec2 itemAnchorPoint);
    /// The same, animated over `seconds`.
    void scrollToItem(long index, Vec2 positionRatioInView, Vec2 itemAnchorPoint, float seconds = 1.0f);
    /// Scrolls at once to an end.
    void jumpToLeft();
    void jumpToRight();
    void jumpToTop();
    void jumpToBottom();
    /// The node the items live in; its position is the scroll offset.
    Node* getInnerContainer() const { return inner_.get(); }
    /// Position and size of the node the items live in.
    Vec2 getInnerContainerPosition() const;
    Size getInnerContainerSize() const;
    /// Lays the items out now (otherwise done before the next draw or jump).
    void forceDoLayout();

    /// Selection start/end callbacks, and scroll notifications.
    void addEventListener(SelectionCallback callback) { selectionCallback_ = std::move(callback); }
    void addScrollViewEventListener(ScrollCallback callback) { scrollCallback_ = std::move(callback); }

    void setContentSize(Size size) override;
    void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) override;
    void onEnter() override;

protected:
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

private:
    void doLayout();
    /// How far the content is scrolled from its start edge (left or top).
    float getScroll() const { return scroll_; }
    void setScroll(float scroll);
    float maxScroll() const;
    float viewLength() const;
    float innerLength() const;
    void applyScroll();
    void stepAutoScroll(float dt);
    void springBack(float dt);
    void stepFling(float dt);
    void handlePress(Touch* touch, Node* touched);
    void handleMove(Touch* touch, Widget* sender);
    void handleRelease(bool cancelled);
    void recordDragSample();
    float releaseVelocity() const;
    long itemIndexContaining(const Node* node) const;
    long itemIndexAt(Vec2 worldPoint) const;
    void drawScrollBar(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity);
    void emitScroll(ScrollEventType type);
    void emitSelection(EventType type);
    float scrollFor(long index, Vec2 positionRatioInView, Vec2 itemAnchorPoint);

    std::shared_ptr<Node> inner_;
    std::vector<std::shared_ptr<Node>> items_;
    Direction direction_ = Direction::VERTICAL;
    bool bounce_ = false;
    float margin_ = 0;
    bool scrollBarEnabled_ = true;
    Vec2 scrollBarCorner_{20, 20};
    Size innerSize_;
    float scroll_ = 0;
    long selectedIndex_ = -1;
    long pressedIndex_ = -1;
    DragTracker drag_;
    /// The current touch began while the list moved by itself: it only stops it.
    bool stopsScroll_ = false;
    /// Recent scroll positions of the drag, to give the fling the finger's speed.
    struct DragSample {
        double time = 0;
        float scroll = 0;
    };
    std::vector<DragSample> dragSamples_;
    float velocity_ = 0;
    bool autoScrolling_ = false;
    float autoFrom_ = 0;
    float autoTo_ = 0;
    float autoDuration_ = 0;
    float autoElapsed_ = 0;
    float scrollBarAlpha_ = 0;
    SelectionCallback selectionCallback_;
    ScrollCallback scrollCallback_;
};

} // namespace engine
