/*
 * Creates one-by-one touch listeners, owned by a shared_ptr from the start.
 */
#include "engine/events/EventListenerTouchOneByOne.h"

namespace engine {

std::shared_ptr<EventListenerTouchOneByOne> EventListenerTouchOneByOne::create() {
    return std::shared_ptr<EventListenerTouchOneByOne>(new EventListenerTouchOneByOne());
}

} // namespace engine
