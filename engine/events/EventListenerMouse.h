#pragma once
// The mouse wheel (and a touchpad's two-finger scroll, which SDL reports as
// one): how far it turned, at the pointer's place.

#include "engine/base/Vec2.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"

#include <functional>

namespace engine {

class EventListenerMouse : public EventListener {
public:
    /// A listener with no callback set yet.
    static std::shared_ptr<EventListenerMouse> create();

    /// The wheel turned by `notches` (x to the right, y away from the user,
    /// fractions from a touchpad) with the pointer at `point` (window pixels,
    /// origin bottom left). Returns true when it scrolled something: the
    /// listeners behind it are not told.
    std::function<bool(Vec2 point, Vec2 notches, Event*)> onScroll;

private:
    EventListenerMouse() : EventListener(Type::MOUSE) {}
};

} // namespace engine
