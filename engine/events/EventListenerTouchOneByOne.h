#pragma once
// Touches one at a time: a listener claims a touch by returning true from
// onTouchBegan and then alone receives its moves and end; with swallowing on,
// a claimed touch is not offered to listeners behind it.

#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"

#include <functional>

namespace engine {

class EventListenerTouchOneByOne : public EventListener {
public:
    /// A listener with no callbacks set yet (swallowing off).
    static std::shared_ptr<EventListenerTouchOneByOne> create();

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    /// Returns true to claim the touch.
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
    bool swallow_ = false;
};

} // namespace engine
