/*
 * Turns touches, the mouse wheel and offset requests into movement of one container node, with a
 * Scroller for each axis. Touches on the view itself and touches relayed from widgets inside it
 * meet in press, move and release, which feed the drag into the scrollers. After the finger lifts,
 * update steps the scrollers frame by frame until both are still. The container's position is what
 * counts: the scrollers are loaded from it before they move, and placeContainer writes their
 * result back and reports the change.
 */
#include "engine/ui/ScrollView.h"

#include "engine/events/Touch.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kAnimatedOffsetSeconds = 0.3f;

} // namespace

std::shared_ptr<ScrollView> ScrollView::create(Size viewSize, std::shared_ptr<Node> container) {
    auto view = initOrNull(std::make_shared<ScrollView>());
    if (!view) return nullptr;
    view->setContainer(container ? std::move(container) : Node::create());
    view->setViewSize(viewSize);
    return view;
}

ScrollView::ScrollView() = default;

bool ScrollView::init() {
    if (!Layout::init()) return false;
    setClippingEnabled(true);
    setTouchEnabled(true);
    setMouseScrollEnabled(true);
    return true;
}

void ScrollView::onEnter() {
    Layout::onEnter();
    // Motion requested while the node was not running left only the flag set. It is cleared first
    // because startMotion returns early when it is set, and the update would not be scheduled.
    if (updating_) {
        updating_ = false;
        startMotion();
    }
}

void ScrollView::setViewSize(Size size) {
    setContentSize(size);
}

void ScrollView::setBounceable(bool bounce) {
    x_.setBounce(bounce);
    y_.setBounce(bounce);
}

void ScrollView::setContentSize(Size size) {
    Layout::setContentSize(size);
    if (container_ && !isBounceable()) placeContainer(getContentOffset());
}

void ScrollView::setContainer(std::shared_ptr<Node> container) {
    if (container_) removeChild(container_.get(), true);
    container_ = std::move(container);
    if (!container_) return;
    // The offset arithmetic takes the container's position as its lower left corner, so the anchor
    // must be there.
    container_->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    container_->setPosition(0, 0);
    addChild(container_);
}

Vec2 ScrollView::getContentOffset() const {
    return container_ ? container_->getPosition() : Vec2();
}

Vec2 ScrollView::minContainerOffset() const {
    if (!container_) return Vec2();
    const Size view = getContentSize();
    const Size content = container_->getContentSize();
    const float sx = container_->getScaleX();
    const float sy = container_->getScaleY();
    // A view 300 high over content 1000 high gives -700, and at scale 0.5 it gives -200. Content
    // smaller than the view gives 0, so it has no room to scroll.
    return Vec2(std::min(0.0f, view.width - content.width * sx), std::min(0.0f, view.height - content.height * sy));
}

Vec2 ScrollView::maxContainerOffset() const {
    return Vec2(0, 0);
}

void ScrollView::updateRange() {
    // The container may have grown or shrunk since the last look.
    const Vec2 lo = minContainerOffset();
    x_.setRange(lo.x, 0);
    y_.setRange(lo.y, 0);
}

bool ScrollView::isMoving() const {
    const Vec2 o = getContentOffset();
    const Vec2 lo = minContainerOffset();
    return drag_.touching() || x_.animating() || y_.animating() || x_.velocity() != 0 || y_.velocity() != 0 ||
           o.x < lo.x || o.y < lo.y || o.x > 0 || o.y > 0;
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    updateRange();
    if (!isBounceable()) {
        offset = Vec2(std::clamp(offset.x, x_.low(), 0.0f), std::clamp(offset.y, y_.low(), 0.0f));
    }
    if (animated) {
        const Vec2 from = getContentOffset();
        // animateTo starts from the scroller's own position, which may be stale, so the
        // container's is loaded first.
        x_.jumpTo(from.x);
        y_.jumpTo(from.y);
        x_.animateTo(offset.x, kAnimatedOffsetSeconds);
        y_.animateTo(offset.y, kAnimatedOffsetSeconds);
        startMotion();
        return;
    }
    x_.jumpTo(offset.x);
    y_.jumpTo(offset.y);
    placeContainer(offset);
    // Placed past an end with bounce on: it springs back from there.
    if (x_.outOfRange() || y_.outOfRange()) startMotion();
}

void ScrollView::placeContainer(Vec2 offset) {
    if (!container_) return;
    // An unchanged offset stops here, so the callback runs only for a real change, after the
    // container has moved.
    if (offset.x == container_->getPositionX() && offset.y == container_->getPositionY()) return;
    container_->setPosition(offset);
    if (scrollCallback_) scrollCallback_(this);
}

void ScrollView::startMotion() {
    if (updating_) return;
    updating_ = true;
    if (isRunning()) scheduleUpdate();
}

bool ScrollView::onTouchBegan(Touch* touch) {
    if (!Layout::onTouchBegan(touch)) return false;
    press(touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    Layout::onTouchMoved(touch);
    move(touch, nullptr);
}

void ScrollView::onTouchEnded(Touch* touch) {
    Layout::onTouchEnded(touch);
    release();
}

void ScrollView::onTouchCancelled(Touch* touch) {
    Layout::onTouchCancelled(touch);
    release();
}

bool ScrollView::onMouseScroll(Vec2, Vec2 notches) {
    if (!container_ || drag_.touching()) return false;
    updateRange();
    const Vec2 offset = getContentOffset();
    // The container moves against the content: turning towards the user
    // (negative y) lifts it to show what lies below.
    const float across = -notches.x + (scrollsY() ? 0 : notches.y);
    const float up = -notches.y;
    const Size view = getContentSize();
    bool moved = false;
    if (scrollsX() && across != 0) {
        // A running animation is kept, because the new notches add to its target; a glide is
        // stopped and the wheel starts from where the container stands.
        if (!x_.animating()) x_.jumpTo(offset.x);
        moved = x_.wheel(across, view.width) || moved;
    }
    if (scrollsY() && up != 0) {
        if (!y_.animating()) y_.jumpTo(offset.y);
        moved = y_.wheel(up, view.height) || moved;
    }
    if (moved) startMotion();
    return moved;
}

void ScrollView::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    // A widget inside the content: its touch may still scroll the view.
    switch (event) {
    case TouchEventType::BEGAN:
        if (isEnabled() && isVisibleInTree()) press(touch);
        break;
    case TouchEventType::MOVED: move(touch, sender); break;
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED: release(); break;
    }
    Layout::interceptTouchEvent(event, sender, touch);
}

void ScrollView::press(Touch* touch) {
    updateRange();
    const Vec2 offset = getContentOffset();
    x_.jumpTo(offset.x);
    y_.jumpTo(offset.y);
    // The world point is used to tell when a drag starts, the point in the view's space to measure
    // how far the content moves, so a scaled view still keeps pace with the finger.
    drag_.press(touch->getLocation(), convertToNodeSpace(touch->getLocation()));
    x_.beginDrag(drag_.clock());
    y_.beginDrag(drag_.clock());
    // Frames are needed even while the finger is still, since update advances the clock that times
    // the drag samples.
    startMotion();
}

void ScrollView::move(Touch* touch, Widget* sender) {
    if (!drag_.touching() || !container_) return;
    const Vec2 point = touch->getLocation();
    if (!drag_.dragging()) {
        if (!drag_.startsDrag(point, scrollsX(), scrollsY())) return;
        // The drag is the view's: the widget it started on gets no tap.
        if (sender) sender->cancelCurrentTouch();
        // Follow from here, so the content does not jump by the threshold.
        drag_.restartFrom(convertToNodeSpace(point));
        return;
    }
    const Vec2 delta = drag_.follow(convertToNodeSpace(point));
    if (scrollsX()) x_.dragBy(delta.x, drag_.clock());
    if (scrollsY()) y_.dragBy(delta.y, drag_.clock());
    placeContainer(Vec2(x_.position(), y_.position()));
}

// No startMotion is needed, as updates have been requested since press. Without a flick the speed
// is zero, but content past an end is still brought back by update.
void ScrollView::release() {
    if (!drag_.touching()) return;
    const bool flick = drag_.release() && !drag_.rested();
    x_.endDrag(flick && scrollsX());
    y_.endDrag(flick && scrollsY());
}

void ScrollView::update(float dt) {
    drag_.advance(dt);
    if (drag_.touching() || !container_ || dt <= 0) return;
    updateRange();
    const Vec2 offset = getContentOffset();
    // Takes over a position set on the container from outside while keeping the speed of a glide.
    x_.follow(offset.x);
    y_.follow(offset.y);
    x_.step(dt);
    y_.step(dt);
    placeContainer(Vec2(x_.position(), y_.position()));
    // Checked after the scroll callback, which may have started a new motion. Content past an end
    // counts as moving, so updates last until it has settled.
    if (!x_.moving() && !y_.moving()) {
        updating_ = false;
        unscheduleUpdate();
    }
}

} // namespace engine
