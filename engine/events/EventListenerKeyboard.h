#pragma once
// Key presses and releases.

#include "engine/base/KeyCode.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"

#include <functional>

namespace engine {

class EventListenerKeyboard : public EventListener {
public:
    /// A listener with no callbacks set yet.
    static std::shared_ptr<EventListenerKeyboard> create();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
};

} // namespace engine
