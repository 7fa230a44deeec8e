#pragma once
// Key presses and releases.

#include "engine/Event.h"
#include "engine/EventListener.h"
#include "engine/KeyCode.h"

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
