/*
 * Turns SDL mouse and finger events into touches with stable ids. translate() sends each event to
 * a handler, which drops what is not a touch, updates the record of open contacts and converts the
 * point. That record, mouseDown_ and fingers_, ensures that a move or an end is reported only for
 * a contact that has begun. setSizes() has to be called before translating and after each resize,
 * since the conversions use its values.
 */
#include "engine/platform/PointerTranslator.h"

#include <vector>

namespace engine {

namespace {

bool isScreenOrTablet(SDL_TouchID device) {
    // Only a relative touchpad is excluded; a device whose type SDL does not know counts as
    // direct.
    return SDL_GetTouchDeviceType(device) != SDL_TOUCH_DEVICE_INDIRECT_RELATIVE;
}

} // namespace

PointerTranslator::PointerTranslator() : isDirect_(isScreenOrTablet) {}

PointerTranslator::PointerTranslator(DirectDeviceTest isDirect) : isDirect_(std::move(isDirect)) {}

void PointerTranslator::setSizes(int windowWidth, int windowHeight, Size pixels) {
    windowWidth_ = windowWidth;
    windowHeight_ = windowHeight;
    pixels_ = pixels;
}

std::optional<PointerEvent> PointerTranslator::translate(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN: return mouseButton(event.button, true);
    case SDL_MOUSEBUTTONUP: return mouseButton(event.button, false);
    case SDL_MOUSEMOTION: return mouseMotion(event.motion);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: return finger(event.tfinger);
    default: return std::nullopt;
    }
}

std::optional<PointerEvent> PointerTranslator::mouseButton(const SDL_MouseButtonEvent& button, bool down) {
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return std::nullopt;
    // Drops a second press without a release, and a release without a press, such as the one that
    // follows cancelAll().
    if (down == mouseDown_) return std::nullopt;
    mouseDown_ = down;
    mousePoint_ = fromWindow(static_cast<float>(button.x), static_cast<float>(button.y));
    return PointerEvent{down ? PointerEvent::Phase::BEGAN : PointerEvent::Phase::ENDED, kMouseId, mousePoint_};
}

std::optional<PointerEvent> PointerTranslator::mouseMotion(const SDL_MouseMotionEvent& motion) {
    // Motion with the button up is hovering, not a touch.
    if (motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return std::nullopt;
    mousePoint_ = fromWindow(static_cast<float>(motion.x), static_cast<float>(motion.y));
    return PointerEvent{PointerEvent::Phase::MOVED, kMouseId, mousePoint_};
}

std::optional<PointerEvent> PointerTranslator::finger(const SDL_TouchFingerEvent& finger) {
    // SDL can also report the mouse as a finger; that copy is dropped here, as the mouse handlers
    // already cover it.
    if (finger.touchId == SDL_MOUSE_TOUCHID || !isDirect_(finger.touchId)) return std::nullopt;
    // Finger ids are only told apart within one device, so the device is part of the key.
    const auto key = std::make_pair(finger.touchId, finger.fingerId);
    const Vec2 point = fromNormalised(finger.x, finger.y);
    auto known = fingers_.find(key);
    if (finger.type == SDL_FINGERDOWN) {
        if (known != fingers_.end()) return std::nullopt;
        const int id = freeFingerId();
        fingers_[key] = {id, point};
        return PointerEvent{PointerEvent::Phase::BEGAN, id, point};
    }
    // A finger that came down before the window saw it is not a touch of ours.
    if (known == fingers_.end()) return std::nullopt;
    const int id = known->second.first;
    if (finger.type == SDL_FINGERUP) {
        fingers_.erase(known);
        return PointerEvent{PointerEvent::Phase::ENDED, id, point};
    }
    known->second.second = point;
    return PointerEvent{PointerEvent::Phase::MOVED, id, point};
}

// Uses each contact's last recorded point, since no event supplies one. With the record emptied,
// later moves and releases of these contacts are ignored until a new press.
std::vector<PointerEvent> PointerTranslator::cancelAll() {
    std::vector<PointerEvent> cancelled;
    if (mouseDown_) cancelled.push_back({PointerEvent::Phase::CANCELLED, kMouseId, mousePoint_});
    for (const auto& [key, contact] : fingers_) {
        cancelled.push_back({PointerEvent::Phase::CANCELLED, contact.first, contact.second});
    }
    mouseDown_ = false;
    fingers_.clear();
    return cancelled;
}

std::pair<Vec2, Vec2> PointerTranslator::wheel(const SDL_MouseWheelEvent& wheel, float x, float y) const {
    // SDL negates the amounts when the direction is flipped; negating them again restores the
    // physical direction.
    const float flip = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    return {fromWindow(x, y), Vec2(wheel.preciseX * flip, wheel.preciseY * flip)};
}

// Scales window coordinates to pixels and turns y upwards. With an 800x600 window and 1600x1200
// pixels, (100, 50) becomes (200, 1100). A window side of 0 uses scale 1 instead of dividing by
// zero.
Vec2 PointerTranslator::fromWindow(float x, float y) const {
    const float scaleX = windowWidth_ > 0 ? pixels_.width / static_cast<float>(windowWidth_) : 1.0f;
    const float scaleY = windowHeight_ > 0 ? pixels_.height / static_cast<float>(windowHeight_) : 1.0f;
    return Vec2(x * scaleX, pixels_.height - y * scaleY);
}

// Finger coordinates run from 0 to 1 across the window, so the window size is not needed: at
// 1600x1200 pixels, (0.25, 0.25) becomes (400, 900).
Vec2 PointerTranslator::fromNormalised(float x, float y) const {
    return Vec2(x * pixels_.width, pixels_.height - y * pixels_.height);
}

// Finds the lowest id not in use, so ids are reused once a finger lifts: with 1 and 3 taken the
// next is 2.
int PointerTranslator::freeFingerId() const {
    auto taken = [this](int id) {
        for (const auto& entry : fingers_) {
            if (entry.second.first == id) return true;
        }
        return false;
    };
    int id = kMouseId + 1;
    while (taken(id)) ++id;
    return id;
}

} // namespace engine
