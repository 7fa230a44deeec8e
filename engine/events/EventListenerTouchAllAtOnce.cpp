/*
 * Creates all-at-once touch listeners; the private constructor leaves this as the way to get one.
 */
#include "engine/events/EventListenerTouchAllAtOnce.h"

namespace engine {

std::shared_ptr<EventListenerTouchAllAtOnce> EventListenerTouchAllAtOnce::create() {
    return std::shared_ptr<EventListenerTouchAllAtOnce>(new EventListenerTouchAllAtOnce());
}

} // namespace engine
