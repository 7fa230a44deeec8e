/*
 * Gives a node touch and wheel input by registering listeners with the event dispatcher and
 * turning what they report into a highlight, callbacks and clicks. A touch is taken only where the
 * widget is enabled, visible, hit and not clipped away. Its events also climb through the parent
 * widgets, where one of them, such as a ScrollView, may claim the touch with cancelCurrentTouch.
 * From then on the widget emits nothing more for that touch but still relays it upwards, so the
 * claiming parent can follow it to its end.
 */
#include "engine/ui/Widget.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/Layout.h"

namespace engine {

std::shared_ptr<Widget> Widget::create() {
    return initOrNull(std::make_shared<Widget>());
}

Widget::Widget() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

Widget::~Widget() {
    // The listeners' lambdas hold a bare pointer to this widget, so both listeners must be gone
    // before it is.
    unregisterListener();
    setMouseScrollEnabled(false);
}

bool Widget::init() {
    return Node::init();
}

void Widget::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Set directly rather than through setHighlighted, so that onPressStateChanged runs once for
    // the whole change.
    if (!enabled_) highlighted_ = false;
    noteChange();
    onPressStateChanged();
}

void Widget::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    if (enabled)
        registerListener();
    else
        unregisterListener();
}

void Widget::setMouseScrollEnabled(bool enabled) {
    if (mouseScrollEnabled_ == enabled) return;
    mouseScrollEnabled_ = enabled;
    EventDispatcher* dispatcher = Director::instance().getEventDispatcher();
    if (!enabled) {
        if (mouseListener_ && dispatcher) dispatcher->removeEventListener(mouseListener_.get());
        mouseListener_.reset();
        return;
    }
    mouseListener_ = EventListenerMouse::create();
    mouseListener_->onScroll = [this](Vec2 point, Vec2 notches, Event*) {
        return takesPointAt(point) && onMouseScroll(point, notches);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(mouseListener_, this);
}

bool Widget::takesPointAt(Vec2 worldPoint) const {
    return enabled_ && isVisibleInTree() && hitTest(worldPoint) && !isClippedAway(worldPoint);
}

void Widget::setSwallowTouches(bool swallow) {
    swallowTouches_ = swallow;
    // A listener already registered is updated at once; one created later takes the stored flag in
    // registerListener.
    if (listener_) listener_->setSwallowTouches(swallow);
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    noteChange();
    onPressStateChanged();
}

void Widget::registerListener() {
    if (listener_) return;
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(swallowTouches_);
    listener_->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
    listener_->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
    listener_->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
    listener_->onTouchCancelled = [this](Touch* t, Event*) { onTouchCancelled(t); };
    Director::instance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
}

void Widget::unregisterListener() {
    if (!listener_) return;
    Director::instance().getEventDispatcher()->removeEventListener(listener_.get());
    listener_.reset();
}

bool Widget::hitTest(Vec2 worldPoint) const {
    const Vec2 local = convertToNodeSpace(worldPoint);
    const Size size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(local);
}

// A button scrolled out of its view can still contain the point by its own bounds. It is ruled out
// here because one clipping ancestor that does not contain the point is enough.
bool Widget::isClippedAway(Vec2 worldPoint) const {
    for (const Node* p = getParent(); p; p = p->getParent()) {
        const auto* layout = dynamic_cast<const Layout*>(p);
        if (layout && layout->isClippingEnabled() && !layout->hitTest(worldPoint)) return true;
    }
    return false;
}

Widget* Widget::getParentWidget() const {
    // Plain nodes in between are skipped: a button in a ScrollView's container, which may be a
    // bare Node, still finds the view.
    for (Node* p = getParent(); p; p = p->getParent()) {
        if (auto* w = dynamic_cast<Widget*>(p)) return w;
    }
    return nullptr;
}

void Widget::propagateToParent(TouchEventType event, Touch* touch) {
    if (!propagateTouches_) return;
    if (Widget* parent = getParentWidget()) parent->interceptTouchEvent(event, this, touch);
}

// Passes the event on with the original sender, not this widget, so that a distant ancestor can
// cancel the widget the touch began on.
void Widget::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    if (!propagateTouches_) return;
    if (Widget* parent = getParentWidget()) parent->interceptTouchEvent(event, sender, touch);
}

void Widget::emit(TouchEventType event) {
    if (touchCallback_) touchCallback_(this, event);
    // ENDED is emitted only for a release while highlighted, which makes it a click; the general
    // touch callback hears of it first.
    if (event == TouchEventType::ENDED && clickCallback_) clickCallback_(this);
}

void Widget::cancelCurrentTouch() {
    if (touchCancelled_) return;
    // Set before the callbacks run, so a second cancel from within them returns at once and
    // CANCELED is emitted a single time.
    touchCancelled_ = true;
    setHighlighted(false);
    emit(TouchEventType::CANCELED);
}

bool Widget::onTouchBegan(Touch* touch) {
    const Vec2 point = touch->getLocation();
    if (!touchEnabled_ || !takesPointAt(point)) return false;
    touchBeganPosition_ = point;
    touchCancelled_ = false;
    setHighlighted(true);
    propagateToParent(TouchEventType::BEGAN, touch);
    emit(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch) {
    if (touchCancelled_) {
        propagateToParent(TouchEventType::MOVED, touch);
        return;
    }
    const Vec2 point = touch->getLocation();
    // Sliding off the widget drops the highlight and sliding back restores it; onTouchEnded reads
    // it to tell a click from a cancel.
    setHighlighted(hitTest(point) && !isClippedAway(point));
    propagateToParent(TouchEventType::MOVED, touch);
    // Tested again because a parent may have cancelled the touch during the line above, and MOVED
    // must not follow CANCELED.
    if (!touchCancelled_) emit(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch) {
    // The parents hear of the end even when this widget's touch was cancelled; a ScrollView that
    // took over the drag needs it to release.
    propagateToParent(TouchEventType::ENDED, touch);
    if (touchCancelled_) return;
    // Read before setHighlighted clears it, otherwise each release would count as outside.
    const bool inside = highlighted_;
    setHighlighted(false);
    emit(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

void Widget::onTouchCancelled(Touch* touch) {
    propagateToParent(TouchEventType::CANCELED, touch);
    if (touchCancelled_) return;
    setHighlighted(false);
    emit(TouchEventType::CANCELED);
}

void Widget::onEnter() {
    Node::onEnter();
}

void Widget::onExit() {
    // Cleared without onPressStateChanged, so a widget removed while pressed is not highlighted
    // when it enters again.
    highlighted_ = false;
    Node::onExit();
}

} // namespace engine
