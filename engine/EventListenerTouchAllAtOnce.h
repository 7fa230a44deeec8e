#pragma once
// All touches of an event together, after the one-by-one listeners (touches
// they swallowed are left out).

#include "engine/EventListener.h"

#include <functional>
#include <vector>

namespace engine {

class Touch;

class EventListenerTouchAllAtOnce : public EventListener {
public:
    static std::shared_ptr<EventListenerTouchAllAtOnce> create();

    std::function<void(const std::vector<Touch*>&, void*)> onTouchesBegan;
    std::function<void(const std::vector<Touch*>&, void*)> onTouchesMoved;
    std::function<void(const std::vector<Touch*>&, void*)> onTouchesEnded;
    std::function<void(const std::vector<Touch*>&, void*)> onTouchesCancelled;

private:
    EventListenerTouchAllAtOnce() : EventListener(Type::TOUCH_ALL_AT_ONCE) {}
};

} // namespace engine
