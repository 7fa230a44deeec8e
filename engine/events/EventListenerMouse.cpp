/*
 * Creates mouse listeners inside a shared_ptr, the form in which they are registered.
 */
#include "engine/events/EventListenerMouse.h"

namespace engine {

std::shared_ptr<EventListenerMouse> EventListenerMouse::create() {
    return std::shared_ptr<EventListenerMouse>(new EventListenerMouse());
}

} // namespace engine
