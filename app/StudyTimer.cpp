#include "app/StudyTimer.h"

#include "app/ReviewAccess.h"
#include "common/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/services/Files.h"
#include "progress/StudyClock.h"

#include <limits>
#include <memory>

namespace {

// The listener sees every touch before any scene (the lowest fixed
// priority) and claims none, so it changes nothing of what a tap does.
constexpr int kFirstOfAll = std::numeric_limits<int>::min() / 2;
constexpr const char* kTickKey = "StudyTimer.tick";

struct State {
    std::shared_ptr<engine::EventListenerTouchOneByOne> listener;
    bool touchedNow = false;
    bool touchedBefore = false;
    bool failureSaid = false;
    int pauses = 0;
};

State& state() {
    static State s;
    return s;
}

void forgetTouches(State& s) {
    s.touchedNow = s.touchedBefore = false;
}

void tick() {
    State& s = state();
    // The picker's touches are nobody's, and the child left before it was
    // opened is not the one whose folder is current after it.
    if (s.pauses > 0) return forgetTouches(s);
    const int seconds = StudyTimer::secondsFor(s.touchedNow, s.touchedBefore);
    s.touchedBefore = s.touchedNow;
    s.touchedNow = false;
    if (seconds == 0) return;
    std::string error;
    if (progress::StudyClock::add(engine::Files::instance().getWritablePath(), reviewToday().number, seconds, error)) {
        s.failureSaid = false;
        return;
    }
    // Said once while it lasts: a busy database takes the next count.
    if (!s.failureSaid) common::logWarning("study time") << "not counted: " << error;
    s.failureSaid = true;
}

} // namespace

int StudyTimer::secondsFor(bool touchedNow, bool touchedBefore) {
    return touchedNow || touchedBefore ? static_cast<int>(kInterval) : 0;
}

void StudyTimer::start() {
    State& s = state();
    auto& director = engine::Director::instance();
    // A second start (the next run in one process) replaces the first's.
    if (s.listener) director.getEventDispatcher()->removeEventListener(s.listener.get());
    s.listener = engine::EventListenerTouchOneByOne::create();
    s.listener->onTouchBegan = [](engine::Touch*, engine::Event*) {
        if (state().pauses == 0) state().touchedNow = true;
        return false;
    };
    forgetTouches(s);
    director.getEventDispatcher()->addEventListenerWithFixedPriority(s.listener, kFirstOfAll);
    director.getScheduler()->schedule([](float) { tick(); }, &s, kInterval, false, kTickKey);
}

StudyTimer::Pause::Pause() {
    State& s = state();
    ++s.pauses;
    forgetTouches(s);
}

StudyTimer::Pause::~Pause() {
    State& s = state();
    --s.pauses;
    forgetTouches(s);
}
