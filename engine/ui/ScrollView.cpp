#include "engine/ui/ScrollView.h"

#include "engine/events/Touch.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Free motion loses speed as exp(-kFriction * t): a flick glides for about a
// second and covers half its speed in a third of one, as a finger expects.
constexpr float kFriction = 2.0f;
constexpr float kRestSpeed = 5.0f;
// The spring that pulls overscrolled content back: critically damped, so it
// returns without wobbling in about a third of a second.
constexpr float kSpringOmega = 14.0f;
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
    scheduleUpdate();
    return true;
}

void ScrollView::setViewSize(Size size) {
    setContentSize(size);
}

void ScrollView::setContentSize(Size size) {
    Layout::setContentSize(size);
    if (container_ && !bounce_) placeContainer(getContentOffset());
}

void ScrollView::setContainer(std::shared_ptr<Node> container) {
    if (container_) removeChild(container_.get(), true);
    container_ = std::move(container);
    if (!container_) return;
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
    return Vec2(std::min(0.0f, view.width - content.width * sx), std::min(0.0f, view.height - content.height * sy));
}

Vec2 ScrollView::maxContainerOffset() const {
    return Vec2(0, 0);
}

bool ScrollView::isMoving() const {
    return drag_.touching() || animating_ || velocity_.x != 0 || velocity_.y != 0 || [this] {
        const Vec2 o = getContentOffset();
        const Vec2 lo = minContainerOffset();
        return o.x < lo.x || o.y < lo.y || o.x > 0 || o.y > 0;
    }();
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    velocity_ = Vec2();
    if (!bounce_) {
        const Vec2 lo = minContainerOffset();
        offset = Vec2(std::clamp(offset.x, lo.x, 0.0f), std::clamp(offset.y, lo.y, 0.0f));
    }
    if (animated) {
        animating_ = true;
        animFrom_ = getContentOffset();
        animTo_ = offset;
        animElapsed_ = 0;
        return;
    }
    animating_ = false;
    placeContainer(offset);
}

void ScrollView::placeContainer(Vec2 offset) {
    if (!container_) return;
    if (offset.x == container_->getPositionX() && offset.y == container_->getPositionY()) return;
    container_->setPosition(offset);
    if (scrollCallback_) scrollCallback_(this);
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
    animating_ = false;
    velocity_ = Vec2();
    drag_.press(touch->getLocation(), convertToNodeSpace(touch->getLocation()));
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
    const float elapsed = static_cast<float>(std::max(drag_.sinceLastMove(), 1.0 / 60.0));
    const Vec2 delta = drag_.follow(convertToNodeSpace(point));
    const Vec2 offset = getContentOffset();
    const Vec2 lo = minContainerOffset();
    Vec2 next = offset;
    if (scrollsX()) next.x = DragTracker::dragStep(offset.x, delta.x, lo.x, 0, bounce_);
    if (scrollsY()) next.y = DragTracker::dragStep(offset.y, delta.y, lo.y, 0, bounce_);
    const Vec2 instant((next.x - offset.x) / elapsed, (next.y - offset.y) / elapsed);
    // Smoothed, so one uneven sample does not decide the flick.
    velocity_ = velocity_ * 0.2f + instant * 0.8f;
    placeContainer(next);
}

void ScrollView::release() {
    if (!drag_.touching()) return;
    const bool dragged = drag_.release();
    if (!dragged || drag_.rested()) velocity_ = Vec2();
}

void ScrollView::update(float dt) {
    drag_.advance(dt);
    if (drag_.touching() || !container_ || dt <= 0) return;
    if (animating_) {
        animElapsed_ += dt;
        const float t = std::min(1.0f, animElapsed_ / kAnimatedOffsetSeconds);
        const float eased = 1 - (1 - t) * (1 - t);
        placeContainer(animFrom_ + (animTo_ - animFrom_) * eased);
        if (t >= 1) animating_ = false;
        return;
    }
    const Vec2 offset = getContentOffset();
    const Vec2 lo = minContainerOffset();
    Vec2 next = offset;
    next.x = coast(offset.x, velocity_.x, lo.x, 0, dt);
    next.y = coast(offset.y, velocity_.y, lo.y, 0, dt);
    placeContainer(next);
}

float ScrollView::coast(float position, float& velocity, float low, float high, float dt) const {
    if (position >= low && position <= high) {
        if (std::abs(velocity) < kRestSpeed) {
            velocity = 0;
            return position;
        }
        float next = position + velocity * dt;
        velocity *= std::exp(-kFriction * dt);
        if ((next < low || next > high) && !bounce_) {
            velocity = 0;
            next = std::clamp(next, low, high);
        }
        return next;
    }
    if (!bounce_) {
        velocity = 0;
        return std::clamp(position, low, high);
    }
    // Past an end: a critically damped spring towards it.
    const float edge = position < low ? low : high;
    const float stretch = position - edge;
    velocity += (-kSpringOmega * kSpringOmega * stretch - 2 * kSpringOmega * velocity) * dt;
    float next = position + velocity * dt;
    const bool crossed = (stretch < 0) != (next - edge < 0);
    if (crossed || (std::abs(next - edge) < 0.5f && std::abs(velocity) < kRestSpeed * 4)) {
        velocity = 0;
        next = edge;
    }
    return next;
}

} // namespace engine
