#include "engine/events/DragTracker.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Finger travel (pixels) after which a press becomes a drag.
constexpr float kDragThreshold = 8.0f;
// Past an end the content moves by this fraction of the finger.
constexpr float kOverscrollResistance = 0.5f;
// A finger resting this long before it lifts leaves no flick.
constexpr double kFlickWindow = 0.1;

} // namespace

float DragTracker::dragStep(float position, float delta, float low, float high, bool bounce) {
    const float next = position + delta;
    if (next >= low && next <= high) return next;
    if (!bounce) return std::clamp(next, low, high);
    return position + delta * kOverscrollResistance;
}

void DragTracker::press(Vec2 point, Vec2 local) {
    touching_ = true;
    dragging_ = false;
    pressPoint_ = point;
    lastLocal_ = local;
    lastMoveTime_ = clock_;
}

bool DragTracker::startsDrag(Vec2 point, bool alongX, bool alongY) {
    if (!touching_ || dragging_) return false;
    const Vec2 travel = point - pressPoint_;
    const float along = std::max(alongX ? std::abs(travel.x) : 0.0f, alongY ? std::abs(travel.y) : 0.0f);
    if (along < kDragThreshold) return false;
    dragging_ = true;
    return true;
}

Vec2 DragTracker::follow(Vec2 local) {
    const Vec2 delta = local - lastLocal_;
    lastLocal_ = local;
    lastMoveTime_ = clock_;
    return delta;
}

void DragTracker::restartFrom(Vec2 local) {
    lastLocal_ = local;
    lastMoveTime_ = clock_;
}

bool DragTracker::rested() const {
    return clock_ - lastMoveTime_ > kFlickWindow;
}

bool DragTracker::release() {
    const bool wasDragging = dragging_;
    touching_ = false;
    dragging_ = false;
    return wasDragging;
}

} // namespace engine
