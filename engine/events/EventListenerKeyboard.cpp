/*
 * Creates keyboard listeners with plain new, as make_shared cannot reach the private constructor.
 */
#include "engine/events/EventListenerKeyboard.h"

namespace engine {

std::shared_ptr<EventListenerKeyboard> EventListenerKeyboard::create() {
    return std::shared_ptr<EventListenerKeyboard>(new EventListenerKeyboard());
}

} // namespace engine
