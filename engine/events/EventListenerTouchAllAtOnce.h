#pragma once
// All touches of an event together, after the one-by-one listeners (touches
// they swallowed are left out).

#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"

#include <functional>
#include <vector>

namespace engine {

class EventListenerTouchAllAtOnce : public EventListener {
public:
    /// A listener with no callbacks set yet.
    static std::shared_ptr<EventListenerTouchAllAtOnce> create();

    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesBegan;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesMoved;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesEnded;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesCancelled;

private:
    EventListenerTouchAllAtOnce() : EventListener(Type::TOUCH_ALL_AT_ONCE) {}
};

} // namespace engine
