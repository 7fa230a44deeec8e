/*
 * Runs timed callbacks and functions posted from other threads. The director drives each frame
 * through beginFrame, drainMainThreadQueue and update in that order, so posted work runs before
 * the timers. Removing an entry only marks it until compact erases it. The mutex covers the posted
 * queue and the wake-up function; the entries have no lock, so one thread must own them.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    if (!callback) return;
    Entry entry{std::move(callback),
                target,
                key,
                std::max(0.0, static_cast<double>(interval)),
                std::max(0.0, static_cast<double>(delay)),
                0,
                repeat,
                paused,
                false,
                frame_};
    if (Entry* existing = find(key, target)) {
        // Keep the paused state of the target: rescheduling does not resume it.
        entry.paused = existing->paused;
        // The old entry is marked, not overwritten: its replacement starts with no elapsed time,
        // and the indices of an update in progress stay valid.
        existing->removed = true;
    }
    entries_.push_back(std::move(entry));
}

void Scheduler::schedule(Callback callback, const void* target, float interval, bool paused, const std::string& key) {
    schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0, paused, key);
}

Scheduler::Entry* Scheduler::find(const std::string& key, const void* target) {
    for (Entry& e : entries_) {
        if (!e.removed && e.target == target && e.key == key) return &e;
    }
    return nullptr;
}

const Scheduler::Entry* Scheduler::find(const std::string& key, const void* target) const {
    for (const Entry& e : entries_) {
        if (!e.removed && e.target == target && e.key == key) return &e;
    }
    return nullptr;
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (Entry* e = find(key, target)) e->removed = true;
    compact();
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (Entry& e : entries_) {
        if (e.target == target) e.removed = true;
    }
    compact();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return find(key, target) != nullptr;
}

void Scheduler::pauseTarget(const void* target) {
    for (Entry& e : entries_) {
        if (e.target == target) e.paused = true;
    }
}

void Scheduler::resumeTarget(const void* target) {
    for (Entry& e : entries_) {
        if (e.target == target) e.paused = false;
    }
}

void Scheduler::performFunctionInMainThread(std::function<void()> function) {
    if (!function) return;
    std::function<void()> wakeUp;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        mainThreadQueue_.push_back(std::move(function));
        // Copied under the lock but called after its release, so the wake-up can itself post work
        // without deadlocking on queueMutex_.
        wakeUp = wakeUp_;
    }
    if (wakeUp) wakeUp();
}

void Scheduler::setWakeUp(std::function<void()> wakeUp) {
    std::lock_guard<std::mutex> lock(queueMutex_);
    wakeUp_ = std::move(wakeUp);
}

double Scheduler::secondsUntilNextCallback() const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const Entry& entry : entries_) {
        if (entry.removed || entry.paused) continue;
        if (entry.interval <= 0 && entry.delay <= 0) return 0;
        const double due = entry.delay > 0 ? entry.delay + entry.interval : entry.interval;
        // Elapsed time counts scaled seconds, so 1 s left at scale 2 is 0.5 s away. The floor
        // avoids dividing by a scale of 0.
        soonest = std::min(soonest, std::max(0.0, due - entry.elapsed) / std::max(timeScale_, 1e-6f));
    }
    return soonest;
}

void Scheduler::drainMainThreadQueue() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        // Swapping the queue out lets the functions run unlocked; whatever they post lands in the
        // emptied queue and waits for the next drain.
        batch.swap(mainThreadQueue_);
    }
    for (auto& fn : batch) fn();
}

size_t Scheduler::queuedMainThreadFunctions() const {
    std::lock_guard<std::mutex> lock(queueMutex_);
    return mainThreadQueue_.size();
}

void Scheduler::update(float dt) {
    updating_ = true;
    const double step = static_cast<double>(dt) * timeScale_;
    // Index loop: callbacks may append entries (they wait for the next frame).
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        // An entry made in frame 5 first passes this test in frame 6. One removed by an earlier
        // callback is still in the vector and is skipped here.
        if (entries_[i].removed || entries_[i].paused || entries_[i].addedInFrame >= frame_) continue;
        runEntry(i, step);
    }
    updating_ = false;
    compact();
}

void Scheduler::runEntry(size_t index, double dt) {
    // Counters and flags are settled before the callback runs, because scheduling from inside it
    // can reallocate entries_ and leave this reference dangling.
    Entry& entry = entries_[index];
    constexpr double kEpsilon = 1e-6;
    if (entry.interval <= 0 && entry.delay <= 0) {
        Callback callback = entry.callback; // the entry may be replaced by the call
        // The count covers the calls after this one: 2 gives three calls, the last of them at 0.
        if (entry.remaining == 0)
            entry.removed = true;
        else if (entry.remaining != REPEAT_FOREVER)
            --entries_[index].remaining;
        callback(static_cast<float>(dt));
        return;
    }
    entry.elapsed += dt;
    // With delay 1 and interval 0.5 the first call is due at 1.5 s; delay is then zeroed and calls
    // follow every 0.5 s.
    const double due = entry.delay > 0 ? entry.delay + entry.interval : entry.interval;
    if (entry.elapsed + kEpsilon < due) return;
    // Keep the remainder so that the callback stays on its grid of frames.
    const double fired = entry.elapsed;
    entry.elapsed -= due;
    entry.delay = 0;
    if (entry.elapsed < 0) entry.elapsed = 0;
    // After a stall (a frame far longer than the interval) the missed calls
    // are dropped rather than replayed one per frame afterwards.
    if (entry.interval > 0 && entry.elapsed + kEpsilon >= entry.interval) {
        // Interval 0.2 with 0.95 elapsed: 0.75 is left after this call, and the modulo cuts it to
        // about 0.15, dropping three calls.
        entry.elapsed = std::fmod(entry.elapsed + kEpsilon, entry.interval);
    }
    Callback callback = entry.callback;
    if (entry.remaining == 0)
        entry.removed = true;
    else if (entry.remaining != REPEAT_FOREVER)
        --entry.remaining;
    callback(static_cast<float>(std::max(fired, 0.0)));
}

void Scheduler::compact() {
    // Erasing during update would shift entries under its index loop, so marked ones stay until
    // update's own call at the end.
    if (updating_) return;
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

} // namespace engine
