#pragma once
// Touches one at a time: a listener claims a touch by returning true from
// onTouchBegan and then alone receives its moves and end; with swallowing on,
// a claimed touch is not offered to listeners behind it.

#include "engine/EventListener.h"

#include <functional>

namespace engine {

class Touch;

class EventListenerTouchOneByOne : public EventListener {
public:
    static std::shared_ptr<EventListenerTouchOneByOne> create();

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    std::function<bool(Touch*, void*)> onTouchBegan;
    std::function<void(Touch*, void*)> onTouchMoved;
    std::function<void(Touch*, void*)> onTouchEnded;
    std::function<void(Touch*, void*)> onTouchCancelled;

private:
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
    bool swallow_ = false;
};

} // namespace engine
