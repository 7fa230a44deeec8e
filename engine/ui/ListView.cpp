#include "engine/ui/ListView.h"

#include "engine/events/Touch.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The fling takes the finger's speed over this last stretch of the drag.
constexpr double kVelocityWindow = 0.1;
// A touch that lands on the list while it moves faster than this by itself
// only stops it: a child stopping a fling must not open what lies under the finger.
constexpr float kStillSpeed = 50.0f;
// Fraction of the fling speed left after one second.
constexpr float kFlingDecayPerSecond = 0.05f;
constexpr float kMinFlingSpeed = 5.0f;
// Seconds for content pulled past an end to spring back.
constexpr float kBounceBackTime = 0.3f;
constexpr float kScrollBarWidth = 4.0f;

} // namespace

std::shared_ptr<ListView> ListView::create() {
    return initOrNull(std::make_shared<ListView>());
}

ListView::ListView() = default;

ListView::~ListView() = default;

bool ListView::init() {
    if (!Layout::init()) return false;
    inner_ = Node::create();
    Node::addChild(inner_);
    setClippingEnabled(true);
    setTouchEnabled(true);
    scheduleUpdate();
    return true;
}

void ListView::onEnter() {
    Layout::onEnter();
    doLayout();
}

void ListView::setDirection(Direction direction) {
    direction_ = direction;
    doLayout();
}

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    doLayout();
}

void ListView::setContentSize(Size size) {
    Layout::setContentSize(size);
    if (inner_) doLayout();
}

void ListView::pushBackCustomItem(std::shared_ptr<Node> item) {
    insertCustomItem(std::move(item), items_.size());
}

void ListView::insertCustomItem(std::shared_ptr<Node> item, size_t index) {
    if (!item || item->getParent()) return;
    index = std::min(index, items_.size());
    items_.insert(items_.begin() + static_cast<long>(index), item);
    inner_->addChild(item);
    doLayout();
}

void ListView::removeItem(size_t index) {
    if (index >= items_.size()) return;
    std::shared_ptr<Node> item = items_[index];
    items_.erase(items_.begin() + static_cast<long>(index));
    inner_->removeChild(item.get(), true);
    if (selectedIndex_ >= static_cast<long>(items_.size())) selectedIndex_ = -1;
    doLayout();
}

void ListView::removeAllItems() {
    items_.clear();
    inner_->removeAllChildren();
    selectedIndex_ = -1;
    doLayout();
}

Node* ListView::getItem(size_t index) const {
    return index < items_.size() ? items_[index].get() : nullptr;
}

long ListView::getIndex(const Node* item) const {
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].get() == item) return static_cast<long>(i);
    }
    return -1;
}

void ListView::forceDoLayout() {
    doLayout();
}

void ListView::doLayout() {
    if (!inner_) return;
    const Size view = getContentSize();
    const bool horizontal = direction_ == Direction::HORIZONTAL;
    float total = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        const Rect box = items_[i]->getBoundingBox();
        total += horizontal ? box.size.width : box.size.height;
        if (i > 0) total += margin_;
    }
    innerSize_ =
        horizontal ? Size(std::max(view.width, total), view.height) : Size(view.width, std::max(view.height, total));
    inner_->setContentSize(innerSize_);
    // Items run from the start edge (left or top), centred across the list.
    float cursor = horizontal ? 0 : innerSize_.height;
    for (const auto& item : items_) {
        const Rect box = item->getBoundingBox();
        const Vec2 offset = item->getPosition() - box.origin; // position relative to the box corner
        if (horizontal) {
            item->setPosition(cursor + offset.x, (innerSize_.height - box.size.height) / 2 + offset.y);
            cursor += box.size.width + margin_;
        } else {
            cursor -= box.size.height;
            item->setPosition((innerSize_.width - box.size.width) / 2 + offset.x, cursor + offset.y);
            cursor -= margin_;
        }
    }
    setScroll(std::clamp(scroll_, 0.0f, maxScroll()));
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
    scroll_ = scroll;
    applyScroll();
}

void ListView::applyScroll() {
    if (!inner_) return;
    if (direction_ == Direction::HORIZONTAL)
        inner_->setPosition(-scroll_, 0);
    else
        inner_->setPosition(0, getContentSize().height - innerSize_.height + scroll_);
}

Vec2 ListView::getInnerContainerPosition() const {
    return inner_ ? inner_->getPosition() : Vec2();
}

Size ListView::getInnerContainerSize() const {
    return innerSize_;
}

float ListView::scrollFor(long index, Vec2 positionRatioInView, Vec2 itemAnchorPoint) {
    doLayout();
    if (index < 0 || index >= static_cast<long>(items_.size())) return scroll_;
    const Rect box = items_[static_cast<size_t>(index)]->getBoundingBox(); // in inner space
    const Size view = getContentSize();
    float scroll;
    if (direction_ == Direction::HORIZONTAL) {
        const float itemX = box.getMinX() + itemAnchorPoint.x * box.size.width;
        scroll = itemX - positionRatioInView.x * view.width;
    } else {
        const float itemY = box.getMinY() + itemAnchorPoint.y * box.size.height;
        scroll = positionRatioInView.y * view.height - itemY - view.height + innerSize_.height;
    }
    return std::clamp(scroll, 0.0f, maxScroll());
}

void ListView::jumpToItem(long index, Vec2 positionRatioInView, Vec2 itemAnchorPoint) {
    autoScrolling_ = false;
    velocity_ = 0;
    setScroll(scrollFor(index, positionRatioInView, itemAnchorPoint));
    emitScroll(ScrollEventType::CONTAINER_MOVED);
}

void ListView::scrollToItem(long index, Vec2 positionRatioInView, Vec2 itemAnchorPoint, float seconds) {
    const float target = scrollFor(index, positionRatioInView, itemAnchorPoint);
    if (seconds <= 0) {
        jumpToItem(index, positionRatioInView, itemAnchorPoint);
        return;
    }
    autoScrolling_ = true;
    autoFrom_ = scroll_;
    autoTo_ = target;
    autoDuration_ = seconds;
    autoElapsed_ = 0;
    velocity_ = 0;
}

void ListView::jumpToLeft() {
    setScroll(0);
}
void ListView::jumpToTop() {
    setScroll(0);
}
void ListView::jumpToRight() {
    doLayout();
    setScroll(maxScroll());
}
void ListView::jumpToBottom() {
    doLayout();
    setScroll(maxScroll());
}

long ListView::itemIndexContaining(const Node* node) const {
    for (const Node* n = node; n; n = n->getParent()) {
        if (n->getParent() == inner_.get()) return getIndex(n);
        if (n == this) break;
    }
    return -1;
}

long ListView::itemIndexAt(Vec2 worldPoint) const {
    for (size_t i = 0; i < items_.size(); ++i) {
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

void ListView::handlePress(Touch* touch, Node* touched) {
    stopsScroll_ = autoScrolling_ || std::abs(velocity_) >= kStillSpeed || scroll_ < 0 || scroll_ > maxScroll();
    autoScrolling_ = false;
    velocity_ = 0;
    const Vec2 pressPoint = touch->getLocation();
    // Scrolling follows the finger in the list's own units (it may be scaled).
    drag_.press(pressPoint, convertToNodeSpace(pressPoint));
    dragSamples_.clear();
    recordDragSample();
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
    setScroll(DragTracker::dragStep(scroll_, horizontal ? -delta.x : delta.y, 0, maxScroll(), bounce_));
    recordDragSample();
    scrollBarAlpha_ = 1;
    emitScroll(ScrollEventType::SCROLLING);
}

void ListView::handleRelease(bool cancelled) {
    if (!drag_.touching()) return;
    if (drag_.release()) {
        velocity_ = cancelled ? 0 : releaseVelocity();
        emitScroll(ScrollEventType::SCROLLING_ENDED);
        return;
    }
    velocity_ = 0;
    if (!cancelled && pressedIndex_ >= 0) {
        selectedIndex_ = pressedIndex_;
        emitSelection(EventType::ON_SELECTED_ITEM_END);
    }
    pressedIndex_ = -1;
}

void ListView::recordDragSample() {
    // Several moves may arrive within one frame: they share its time.
    const double now = drag_.clock();
    if (!dragSamples_.empty() && dragSamples_.back().time == now)
        dragSamples_.back().scroll = scroll_;
    else
        dragSamples_.push_back({now, scroll_});
    // Keep one sample older than the window as the start of the stretch.
    while (dragSamples_.size() > 2 && now - dragSamples_[1].time >= kVelocityWindow) {
        dragSamples_.erase(dragSamples_.begin());
    }
}

float ListView::releaseVelocity() const {
    if (dragSamples_.size() < 2) return 0;
    const DragSample& last = dragSamples_.back();
    // The last sample is the finger's last move.
    if (drag_.rested()) return 0;
    const DragSample& first = dragSamples_.front();
    const double span = last.time - first.time;
    if (span <= 0) return 0;
    return static_cast<float>((last.scroll - first.scroll) / span);
}

void ListView::update(float dt) {
    drag_.advance(dt);
    if (drag_.touching()) return;
    scrollBarAlpha_ = std::max(0.0f, scrollBarAlpha_ - dt * 2);
    if (autoScrolling_)
        stepAutoScroll(dt);
    else if (scroll_ < 0 || scroll_ > maxScroll())
        springBack(dt);
    else
        stepFling(dt);
}

void ListView::stepAutoScroll(float dt) {
    autoElapsed_ += dt;
    const float t = std::min(1.0f, autoElapsed_ / autoDuration_);
    const float eased = 1 - (1 - t) * (1 - t);
    setScroll(autoFrom_ + (autoTo_ - autoFrom_) * eased);
    if (t >= 1) {
        autoScrolling_ = false;
        emitScroll(ScrollEventType::AUTOSCROLL_ENDED);
    }
}

void ListView::springBack(float dt) {
    // Pulled past an end: ease back, then rest exactly on the end.
    const bool atStart = scroll_ < 0;
    const float edge = atStart ? 0 : maxScroll();
    const float step = std::min(1.0f, dt / kBounceBackTime * 3);
    float next = scroll_ + (edge - scroll_) * step;
    if (std::abs(next - edge) < 0.5f) next = edge;
    velocity_ = 0;
    setScroll(next);
    if (next != edge) return;
    const bool horizontal = direction_ == Direction::HORIZONTAL;
    emitScroll(atStart ? (horizontal ? ScrollEventType::BOUNCE_LEFT : ScrollEventType::BOUNCE_TOP)
                       : (horizontal ? ScrollEventType::BOUNCE_RIGHT : ScrollEventType::BOUNCE_BOTTOM));
}

void ListView::stepFling(float dt) {
    if (std::abs(velocity_) < kMinFlingSpeed) {
        velocity_ = 0;
        return;
    }
    const float limit = maxScroll();
    float next = scroll_ + velocity_ * dt;
    velocity_ *= std::pow(kFlingDecayPerSecond, dt);
    if (next < 0 || next > limit) {
        if (!bounce_) {
            next = std::clamp(next, 0.0f, limit);
            velocity_ = 0;
        } else {
            velocity_ *= 0.5f;
        }
    }
    setScroll(next);
    emitScroll(ScrollEventType::SCROLLING);
}

void ListView::visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) {
    Layout::visit(renderer, parentToWorld, parentOpacity);
    if (!isVisible() || !scrollBarEnabled_ || scrollBarAlpha_ <= 0 || maxScroll() <= 0) return;
    drawScrollBar(renderer, parentToWorld * getNodeToParentTransform(), parentOpacity * getOpacity() / 255.0f);
}

void ListView::drawScrollBar(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) {
    const Size view = getContentSize();
    const float ratio = viewLength() / innerLength();
    const float progress = maxScroll() > 0 ? std::clamp(scroll_ / maxScroll(), 0.0f, 1.0f) : 0;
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
