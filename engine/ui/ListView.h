#pragma once
// A scrolling list of items laid out in a row (horizontal) or a column
// (vertical) inside a clipped view of the list's content size. Dragging
// scrolls (with bounce at the ends if enabled) and a quick release flings the
// content on, with the motion every scrolling view shares (Scroller); a touch
// released on an item without scrolling selects it, unless it landed while
// the list was still moving, which it only stops.
//
// However long the list, it costs what is on screen: appending an item
// places that item alone, only the items in view are drawn and hit, and a
// list given an item factory holds only the items near the view.

#include "engine/events/DragTracker.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Scroller.h"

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
    /// Makes the item at an index; it must be `itemSize` (its bounding box) as given with it.
    using ItemFactory = std::function<std::shared_ptr<Node>(size_t index)>;
    /// Told when a made item comes near the view (true) or goes far from it (false).
    using NearViewCallback = std::function<void(Node* item, size_t index, bool near)>;

    /// An empty vertical list that clips to its content size.
    static std::shared_ptr<ListView> create();
    ListView();
    ~ListView() override;
    bool init() override;

    /// The axis the items run along and the list scrolls on.
    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }
    /// Whether a drag may pull the content past its ends (it springs back).
    void setBounceEnabled(bool enabled) { scroller_.setBounce(enabled); }
    bool isBounceEnabled() const { return scroller_.bounce(); }
    /// Space between neighbouring items.
    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }
    /// Space before the first item and after the last, so that the items at
    /// the ends stand clear of the view's edges (and of the window's).
    void setPadding(float padding);
    float getPadding() const { return padding_; }
    /// Whether a thin bar shows the scroll position while scrolling.
    void setScrollBarEnabled(bool enabled) { scrollBarEnabled_ = enabled; }
    /// Distance of the scroll bar from the view's bottom-right corner.
    void setScrollBarPositionFromCorner(Vec2 position) { scrollBarCorner_ = position; }
    Vec2 getScrollBarPositionFromCorner() const { return scrollBarCorner_; }

    /// Adds an item at the end or at an index; items are laid out by their bounding boxes.
    void pushBackCustomItem(std::shared_ptr<Node> item);
    void insertCustomItem(std::shared_ptr<Node> item, size_t index);
    /// Replaces the items by `count` items of `itemSize`, each made by
    /// `factory` when it comes near the view and let go again when it is
    /// far from it (then made anew if it comes back): the factory makes an
    /// item from the data alone.
    void setItemFactory(size_t count, Size itemSize, ItemFactory factory);
    /// Called as made items come near the view and go far from it again, so
    /// that what only the items near the view need (a picture) can be let go.
    void setNearViewCallback(NearViewCallback callback) { nearViewCallback_ = std::move(callback); }
    /// Number of items, made or not.
    size_t getItemCount() const { return items_.size(); }
    /// Removes one item or all of them.
    void removeItem(size_t index);
    void removeAllItems();
    /// The item at an index (made now if it was not yet), or null.
    Node* getItem(size_t index);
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
    /// Lays every item out again (after an item changed its size).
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
    /// The wheel scrolls as a drag would; a sideways list also takes the
    /// plain up-and-down wheel.
    bool onMouseScroll(Vec2 worldPoint, Vec2 notches) override;

private:
    friend class ListContent;
    /// Places the items from `index` on and sizes the content.
    void layOutFrom(size_t index);
    void placeItem(size_t index);
    Size itemSize(size_t index) const;
    Node* makeItem(size_t index);
    /// How far the content is scrolled from its start edge (left or top).
    float getScroll() const { return scroller_.position(); }
    void setScroll(float scroll);
    float maxScroll() const;
    float viewLength() const;
    float innerLength() const;
    void applyScroll();
    /// The items overlapping [from, to] along the axis (start-edge units), as [first, last).
    std::pair<size_t, size_t> itemsBetween(float from, float to) const;
    /// Makes the items near the view, tells which came near and which went far, and picks those drawn.
    void prepareItemsInView();
    /// Lets go of the items the factory made outside `keep` ([first, last)).
    void dropFarItems(std::pair<size_t, size_t> keep);
    void startMotion();
    void handlePress(Touch* touch, Node* touched);
    void handleMove(Touch* touch, Widget* sender);
    void handleRelease(bool cancelled);
    long itemIndexContaining(const Node* node) const;
    long itemIndexAt(Vec2 worldPoint);
    void drawScrollBar(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity);
    void emitScroll(ScrollEventType type);
    void emitSelection(EventType type);
    float scrollFor(long index, Vec2 positionRatioInView, Vec2 itemAnchorPoint);

    std::shared_ptr<Node> inner_;
    std::vector<std::shared_ptr<Node>> items_;
    /// Along the axis from the start edge: where each item begins and how long it is.
    std::vector<float> starts_;
    std::vector<float> lengths_;
    ItemFactory factory_;
    /// Indices of the items the factory made and the list still holds.
    std::vector<size_t> made_;
    Size factorySize_;
    NearViewCallback nearViewCallback_;
    /// The items drawn ([first, last)) and those near the view.
    std::pair<size_t, size_t> drawn_{0, 0};
    std::pair<size_t, size_t> near_{0, 0};
    Direction direction_ = Direction::VERTICAL;
    float margin_ = 0;
    float padding_ = 0;
    bool scrollBarEnabled_ = true;
    Vec2 scrollBarCorner_{20, 20};
    Size innerSize_;
    Scroller scroller_;
    long selectedIndex_ = -1;
    long pressedIndex_ = -1;
    DragTracker drag_;
    /// The current touch began while the list moved by itself: it only stops it.
    bool stopsScroll_ = false;
    /// update() runs only while the list moves, so a still list costs no frame.
    bool updating_ = false;
    float scrollBarAlpha_ = 0;
    SelectionCallback selectionCallback_;
    ScrollCallback scrollCallback_;
};

} // namespace engine
