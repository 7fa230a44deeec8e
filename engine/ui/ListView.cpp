#include "engine/ui/ListView.h"

#include "engine/events/Touch.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A touch that lands on the list while it moves faster than this by itself
// only stops it: a child stopping a fling must not open what lies under the finger.
constexpr float kStillSpeed = 50.0f;
constexpr float kScrollBarWidth = 4.0f;

} // namespace

// The node the items live in: it draws only the items in view, so a long
// list draws (and copies) no more than a short one.
class ListContent : public Node {
public:
    explicit ListContent(ListView& list) : list_(list) {}

    void visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) override {
        if (!isVisible()) return;
        const AffineTransform world = parentToWorld * getNodeToParentTransform();
        const float opacity = parentOpacity * (getOpacity() / 255.0f);
        const auto [first, last] = list_.drawn_;
        for (size_t i = first; i < last && i < list_.items_.size(); ++i) {
            // Held for the visit: drawing code may remove the item from the list.
            if (std::shared_ptr<Node> item = list_.items_[i]) item->visit(renderer, world, opacity);
        }
    }

private:
    ListView& list_;
};

std::shared_ptr<ListView> ListView::create() {
    return initOrNull(std::make_shared<ListView>());
}

ListView::ListView() = default;

ListView::~ListView() = default;

bool ListView::init() {
    if (!Layout::init()) return false;
    inner_ = std::make_shared<ListContent>(*this);
    if (!inner_->init()) return false;
    Node::addChild(inner_);
    scroller_.setBounce(false);
    setClippingEnabled(true);
    setTouchEnabled(true);
    setMouseScrollEnabled(true);
    return true;
}

void ListView::onEnter() {
    Layout::onEnter();
    // A motion started before the list was on stage resumes now.
    if (updating_) {
        updating_ = false;
        startMotion();
    }
}

void ListView::setDirection(Direction direction) {
    direction_ = direction;
    layOutFrom(0);
}

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    layOutFrom(0);
}

void ListView::setContentSize(Size size) {
    Layout::setContentSize(size);
    if (inner_) layOutFrom(0);
}

void ListView::pushBackCustomItem(std::shared_ptr<Node> item) {
    insertCustomItem(std::move(item), items_.size());
}

void ListView::insertCustomItem(std::shared_ptr<Node> item, size_t index) {
    if (!item || item->getParent()) return;
    index = std::min(index, items_.size());
    items_.insert(items_.begin() + static_cast<long>(index), item);
    inner_->addChild(item);
    // Appending places one item; an insertion moves the ones after it.
    layOutFrom(index);
}

void ListView::setItemFactory(size_t count, Size itemSize, ItemFactory factory) {
    removeAllItems();
    factory_ = std::move(factory);
    factorySize_ = itemSize;
    items_.resize(count);
    layOutFrom(0);
}

void ListView::removeItem(size_t index) {
    if (index >= items_.size()) return;
    std::shared_ptr<Node> item = items_[index];
    items_.erase(items_.begin() + static_cast<long>(index));
    if (item) inner_->removeChild(item.get(), true);
    // The made items after it move down one place.
    std::erase(made_, index);
    for (size_t& i : made_)
        if (i > index) --i;
    if (selectedIndex_ >= static_cast<long>(items_.size())) selectedIndex_ = -1;
    near_ = drawn_ = {0, 0};
    layOutFrom(index);
}

void ListView::removeAllItems() {
    items_.clear();
    made_.clear();
    inner_->removeAllChildren();
    factory_ = nullptr;
    selectedIndex_ = -1;
    near_ = drawn_ = {0, 0};
    layOutFrom(0);
}

Node* ListView::getItem(size_t index) {
    if (index >= items_.size()) return nullptr;
    return makeItem(index);
}

long ListView::getIndex(const Node* item) const {
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].get() == item) return static_cast<long>(i);
    }
    return -1;
}

Node* ListView::makeItem(size_t index) {
    if (!items_[index] && factory_) {
        std::shared_ptr<Node> item = factory_(index);
        if (!item) return nullptr;
        items_[index] = item;
        made_.push_back(index);
        inner_->addChild(item);
        placeItem(index);
    }
    return items_[index].get();
}

void ListView::forceDoLayout() {
    layOutFrom(0);
}

Size ListView::itemSize(size_t index) const {
    return items_[index] ? items_[index]->getBoundingBox().size : factorySize_;
}

void ListView::setPadding(float padding) {
    padding_ = std::max(0.0f, padding);
    layOutFrom(0);
}

void ListView::layOutFrom(size_t index) {
    if (!inner_) return;
    const Size view = getContentSize();
    const bool horizontal = direction_ == Direction::HORIZONTAL;
    starts_.resize(items_.size());
    lengths_.resize(items_.size());
    index = std::min(index, items_.size());
    // Each item begins where the one before it ends: the items before
    // `index` keep their places, so appending one costs one.
    float cursor = index > 0 ? starts_[index - 1] + lengths_[index - 1] : padding_;
    for (size_t i = index; i < items_.size(); ++i) {
        const Size size = itemSize(i);
        if (i > 0) cursor += margin_;
        starts_[i] = cursor;
        lengths_[i] = horizontal ? size.width : size.height;
        cursor += lengths_[i];
        if (items_[i]) placeItem(i);
    }
    const float total = items_.empty() ? 0 : starts_.back() + lengths_.back() + padding_;
    innerSize_ =
        horizontal ? Size(std::max(view.width, total), view.height) : Size(view.width, std::max(view.height, total));
    inner_->setContentSize(innerSize_);
    scroller_.setRange(0, maxScroll());
    setScroll(std::clamp(getScroll(), 0.0f, maxScroll()));
}

void ListView::placeItem(size_t index) {
    // Items run from the start edge (left or top), centred across the list.
    // A vertical list's items hang from the top edge of the content (y
    // below 0), so a longer list moves none of them.
    Node& item = *items_[index];
    const Rect box = item.getBoundingBox();
    const Vec2 offset = item.getPosition() - box.origin; // position relative to the box corner
    const Size view = getContentSize();
    if (direction_ == Direction::HORIZONTAL) {
        item.setPosition(starts_[index] + offset.x, (view.height - box.size.height) / 2 + offset.y);
    } else {
        const float bottom = -starts_[index] - box.size.height;
        item.setPosition((view.width - box.size.width) / 2 + offset.x, bottom + offset.y);
    }
}

float ListView::viewLength() const {
    return direction_ == Direction::HORIZONTAL ? getContentSize().width : getContentSize().height;
}

float ListView::innerLength() const {
    return direction_ == Direction::HORIZONTAL ? innerSize_.width : innerSize_.height;
}

float ListView::maxScroll() const {
    return std::max(0.0f, innerLength() - viewLength());
}

void ListView::setScroll(float scroll) {
    scroller_.jumpTo(scroll);
    applyScroll();
}

void ListView::applyScroll() {
    if (!inner_) return;
    const float scroll = getScroll();
    if (direction_ == Direction::HORIZONTAL)
        inner_->setPosition(-scroll, 0);
    else
        inner_->setPosition(0, getContentSize().height + scroll);
}

std::pair<size_t, size_t> ListView::itemsBetween(float from, float to) const {
    // Items are in order along the axis: the first that ends after `from`, up
    // to the first that begins after `to`.
    size_t first = 0, last = starts_.size();
    size_t lo = 0, hi = starts_.size();
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (starts_[mid] + lengths_[mid] < from)
            lo = mid + 1;
        else
            hi = mid;
    }
    first = lo;
    hi = starts_.size();
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (starts_[mid] <= to)
            lo = mid + 1;
        else
            hi = mid;
    }
    last = lo;
    return {first, std::max(first, last)};
}

void ListView::prepareItemsInView() {
    const float scroll = getScroll();
    const float view = viewLength();
    // Made a view's length ahead on both sides, so a slow drag never shows a hole.
    const auto near = itemsBetween(scroll - view, scroll + 2 * view);
    for (size_t i = near.first; i < near.second; ++i) makeItem(i);
    if (nearViewCallback_ && near != near_) {
        const auto inside = [](std::pair<size_t, size_t> range, size_t i) {
            return i >= range.first && i < range.second;
        };
        for (size_t i = near_.first; i < near_.second && i < items_.size(); ++i)
            if (!inside(near, i) && items_[i]) nearViewCallback_(items_[i].get(), i, false);
        for (size_t i = near.first; i < near.second; ++i)
            if (!inside(near_, i) && items_[i]) nearViewCallback_(items_[i].get(), i, true);
    }
    near_ = near;
    dropFarItems(itemsBetween(scroll - 3 * view, scroll + 4 * view));
    // A little beyond the view, for items scaled or moved out of their slot by an action.
    drawn_ = itemsBetween(scroll - view / 4, scroll + view * 5 / 4);
}

void ListView::dropFarItems(std::pair<size_t, size_t> keep) {
    // Items the factory made go again once they are far from the view (it
    // makes them anew when they come back), so scrolling through thousands
    // holds no more of them than a few views' worth.
    std::erase_if(made_, [&](size_t i) {
        if (i >= keep.first && i < keep.second) return false;
        if (i < items_.size() && items_[i]) {
            inner_->removeChild(items_[i].get(), true);
            items_[i].reset();
        }
        return true;
    });
}

Vec2 ListView::getInnerContainerPosition() const {
    // Where the bottom-left corner of the content is, whichever way it hangs.
    if (!inner_) return Vec2();
    if (direction_ == Direction::HORIZONTAL) return inner_->getPosition();
    return Vec2(0, getContentSize().height - innerSize_.height + getScroll());
}

Size ListView::getInnerContainerSize() const {
    return innerSize_;
}

float ListView::scrollFor(long index, Vec2 positionRatioInView, Vec2 itemAnchorPoint) {
    if (index < 0 || index >= static_cast<long>(items_.size())) return getScroll();
    const auto i = static_cast<size_t>(index);
    const Size view = getContentSize();
    float scroll;
    if (direction_ == Direction::HORIZONTAL) {
        const float itemX = starts_[i] + itemAnchorPoint.x * lengths_[i];
        scroll = itemX - positionRatioInView.x * view.width;
    } else {
        // From the top edge down to the anchor, against the ratio measured from the bottom.
        const float fromTop = starts_[i] + (1 - itemAnchorPoint.y) * lengths_[i];
        scroll = fromTop - (1 - positionRatioInView.y) * view.height;
    }
    return std::clamp(scroll, 0.0f, maxScroll());
}

void ListView::jumpToItem(long index, Vec2 positionRatioInView, Vec2 itemAnchorPoint) {
    setScroll(scrollFor(index, positionRatioInView, itemAnchorPoint));
    emitScroll(ScrollEventType::CONTAINER_MOVED);
}

void ListView::scrollToItem(long index, Vec2 positionRatioInView, Vec2 itemAnchorPoint, float seconds) {
    if (seconds <= 0) {
        jumpToItem(index, positionRatioInView, itemAnchorPoint);
        return;
    }
    scroller_.animateTo(scrollFor(index, positionRatioInView, itemAnchorPoint), seconds);
    startMotion();
}

void ListView::jumpToLeft() {
    setScroll(0);
}
void ListView::jumpToTop() {
    setScroll(0);
}
void ListView::jumpToRight() {
    setScroll(maxScroll());
}
void ListView::jumpToBottom() {
    setScroll(maxScroll());
}

long ListView::itemIndexContaining(const Node* node) const {
    for (const Node* n = node; n; n = n->getParent()) {
        if (n->getParent() == inner_.get()) return getIndex(n);
        if (n == this) break;
    }
    return -1;
}

long ListView::itemIndexAt(Vec2 worldPoint) {
    prepareItemsInView();
    for (size_t i = drawn_.first; i < drawn_.second; ++i) {
        if (!items_[i]) continue;
        const Node& item = *items_[i];
        const Vec2 local = item.convertToNodeSpace(worldPoint);
        const Size s = item.getContentSize();
        if (Rect(0, 0, s.width, s.height).containsPoint(local)) return static_cast<long>(i);
    }
    return -1;
}

bool ListView::onTouchBegan(Touch* touch) {
    if (!Layout::onTouchBegan(touch)) return false;
    handlePress(touch, nullptr);
    return true;
}

void ListView::onTouchMoved(Touch* touch) {
    Layout::onTouchMoved(touch);
    handleMove(touch, nullptr);
}

void ListView::onTouchEnded(Touch* touch) {
    Layout::onTouchEnded(touch);
    handleRelease(false);
}

void ListView::onTouchCancelled(Touch* touch) {
    Layout::onTouchCancelled(touch);
    handleRelease(true);
}

void ListView::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    switch (event) {
    case TouchEventType::BEGAN:
        if (isEnabled() && isVisibleInTree()) handlePress(touch, sender);
        break;
    case TouchEventType::MOVED:
        if (drag_.touching()) handleMove(touch, sender);
        break;
    case TouchEventType::ENDED:
        if (!drag_.touching()) break;
        // The touch only stopped the list: the item under it gets no tap.
        if (stopsScroll_ && !drag_.dragging() && sender) sender->cancelCurrentTouch();
        handleRelease(false);
        break;
    case TouchEventType::CANCELED:
        if (drag_.touching()) handleRelease(true);
        break;
    }
    // Lists inside lists: the outer one sees the touch as well.
    Layout::interceptTouchEvent(event, sender, touch);
}

bool ListView::onMouseScroll(Vec2, Vec2 notches) {
    if (drag_.touching() || direction_ == Direction::NONE) return false;
    // The scroll runs from the start edge: turning towards the user (negative
    // y) or to the right goes on into the list.
    const float further = direction_ == Direction::HORIZONTAL ? notches.x - notches.y : -notches.y;
    if (further == 0 || !scroller_.wheel(further, viewLength())) return false;
    scrollBarAlpha_ = 1;
    startMotion();
    return true;
}

void ListView::startMotion() {
    if (updating_) return;
    updating_ = true;
    if (isRunning()) scheduleUpdate();
}

void ListView::handlePress(Touch* touch, Node* touched) {
    stopsScroll_ = scroller_.animating() || std::abs(scroller_.velocity()) >= kStillSpeed || scroller_.outOfRange();
    startMotion();
    const Vec2 pressPoint = touch->getLocation();
    // Scrolling follows the finger in the list's own units (it may be scaled).
    drag_.press(pressPoint, convertToNodeSpace(pressPoint));
    scroller_.beginDrag(drag_.clock());
    if (stopsScroll_)
        pressedIndex_ = -1;
    else
        pressedIndex_ = touched ? itemIndexContaining(touched) : itemIndexAt(pressPoint);
    if (pressedIndex_ >= 0) {
        selectedIndex_ = pressedIndex_;
        emitSelection(EventType::ON_SELECTED_ITEM_START);
    }
}

void ListView::handleMove(Touch* touch, Widget* sender) {
    if (!drag_.touching()) return;
    const Vec2 point = touch->getLocation();
    const bool horizontal = direction_ == Direction::HORIZONTAL;
    if (!drag_.dragging()) {
        if (!drag_.startsDrag(point, horizontal, !horizontal)) return;
        // The list takes the touch over: the pressed item gets no tap.
        if (sender) sender->cancelCurrentTouch();
        emitScroll(ScrollEventType::SCROLLING_BEGAN);
    }
    const Vec2 delta = drag_.follow(convertToNodeSpace(point));
    scroller_.dragBy(horizontal ? -delta.x : delta.y, drag_.clock());
    applyScroll();
    scrollBarAlpha_ = 1;
    emitScroll(ScrollEventType::SCROLLING);
}

void ListView::handleRelease(bool cancelled) {
    if (!drag_.touching()) return;
    if (drag_.release()) {
        // The content flies on only when the finger still moved as it lifted.
        scroller_.endDrag(!cancelled && !drag_.rested());
        emitScroll(ScrollEventType::SCROLLING_ENDED);
        return;
    }
    scroller_.endDrag(false);
    if (!cancelled && pressedIndex_ >= 0) {
        selectedIndex_ = pressedIndex_;
        emitSelection(EventType::ON_SELECTED_ITEM_END);
    }
    pressedIndex_ = -1;
}

void ListView::update(float dt) {
    drag_.advance(dt);
    if (drag_.touching()) return;
    scrollBarAlpha_ = std::max(0.0f, scrollBarAlpha_ - dt * 2);
    const Scroller::Step step = scroller_.step(dt);
    if (step != Scroller::Step::Resting) applyScroll();
    const bool horizontal = direction_ == Direction::HORIZONTAL;
    switch (step) {
    case Scroller::Step::Resting: break;
    case Scroller::Step::Moved: emitScroll(ScrollEventType::SCROLLING); break;
    case Scroller::Step::AnimationEnded: emitScroll(ScrollEventType::AUTOSCROLL_ENDED); break;
    case Scroller::Step::SettledAtLow:
        emitScroll(horizontal ? ScrollEventType::BOUNCE_LEFT : ScrollEventType::BOUNCE_TOP);
        break;
    case Scroller::Step::SettledAtHigh:
        emitScroll(horizontal ? ScrollEventType::BOUNCE_RIGHT : ScrollEventType::BOUNCE_BOTTOM);
        break;
    }
    // At rest with the bar faded: no more frames are needed until the next touch.
    if (!scroller_.moving() && scrollBarAlpha_ <= 0) {
        updating_ = false;
        unscheduleUpdate();
    }
}

void ListView::visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) {
    prepareItemsInView();
    Layout::visit(renderer, parentToWorld, parentOpacity);
    if (!isVisible() || !scrollBarEnabled_ || scrollBarAlpha_ <= 0 || maxScroll() <= 0) return;
    drawScrollBar(renderer, parentToWorld * getNodeToParentTransform(), parentOpacity * getOpacity() / 255.0f);
}

void ListView::drawScrollBar(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) {
    const Size view = getContentSize();
    const float ratio = viewLength() / innerLength();
    const float progress = maxScroll() > 0 ? std::clamp(getScroll() / maxScroll(), 0.0f, 1.0f) : 0;
    const Color4B color(64, 64, 64, static_cast<uint8_t>(160 * opacity * scrollBarAlpha_));
    if (direction_ == Direction::HORIZONTAL) {
        const float track = view.width - 2 * scrollBarCorner_.x;
        const float length = std::max(kScrollBarWidth * 2, track * ratio);
        const float x = scrollBarCorner_.x + (track - length) * progress;
        renderer.fillRect(nodeToWorld * AffineTransform::translation(x, scrollBarCorner_.y),
                          Size(length, kScrollBarWidth), color);
    } else {
        const float track = view.height - 2 * scrollBarCorner_.y;
        const float length = std::max(kScrollBarWidth * 2, track * ratio);
        const float y = view.height - scrollBarCorner_.y - length - (track - length) * progress;
        renderer.fillRect(nodeToWorld *
                              AffineTransform::translation(view.width - scrollBarCorner_.x - kScrollBarWidth, y),
                          Size(kScrollBarWidth, length), color);
    }
}

void ListView::emitScroll(ScrollEventType type) {
    if (scrollCallback_) scrollCallback_(this, type);
}

void ListView::emitSelection(EventType type) {
    if (selectionCallback_) selectionCallback_(this, type);
}

} // namespace engine
