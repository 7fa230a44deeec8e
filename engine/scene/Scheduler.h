#pragma once
// Timed callbacks per target and key, plus the queue of work posted to the
// main thread from other threads. Interval callbacks accumulate elapsed time,
// fire when it reaches the interval and keep the remainder, so at 40 fps a
// 0.2 s interval fires on every 8th frame.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    /// Repeat count of a callback that runs until unscheduled.
    static constexpr unsigned REPEAT_FOREVER = ~0u;

    /// Schedules `callback` for `target` under `key` (replacing an earlier one):
    /// every `interval` seconds (0 = every frame), `repeat` more times after the
    /// first, first call after `delay` + `interval`. A paused target's callbacks wait.
    void schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    /// Shorthand: forever, no delay.
    void schedule(Callback callback, const void* target, float interval, bool paused, const std::string& key);
    void unschedule(const std::string& key, const void* target);
    void unscheduleAllForTarget(const void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);

    /// Runs a function on the main thread at the start of the next frame; thread-safe.
    void performFunctionInMainThread(std::function<void()> function);
    /// Runs everything posted so far (the director calls it each frame).
    void drainMainThreadQueue();
    /// Number of functions waiting in the main-thread queue.
    size_t queuedMainThreadFunctions() const;

    /// Starts a new frame; callbacks scheduled from now on first run in the next one.
    void beginFrame() { ++frame_; }
    /// Advances time by dt: runs due callbacks that were scheduled before this frame.
    void update(float dt);

    /// Seconds until the next callback is due: 0 when one runs every frame,
    /// infinity when none is scheduled (paused targets' callbacks wait).
    double secondsUntilNextCallback() const;
    /// Called, from the posting thread, whenever a function is posted to the
    /// main thread, so that a loop waiting for events wakes for it.
    void setWakeUp(std::function<void()> wakeUp);

    /// Scales the dt handed to callbacks (1 = real time).
    void setTimeScale(float scale) { timeScale_ = scale; }

private:
    struct Entry {
        Callback callback;
        const void* target;
        std::string key;
        double interval;
        double delay;
        double elapsed = 0;
        unsigned remaining;
        bool paused;
        bool removed = false;
        uint64_t addedInFrame;
    };
    Entry* find(const std::string& key, const void* target);
    const Entry* find(const std::string& key, const void* target) const;
    void runEntry(size_t index, double dt);
    void compact();

    std::vector<Entry> entries_;
    uint64_t frame_ = 0;
    bool updating_ = false;
    float timeScale_ = 1;
    mutable std::mutex queueMutex_;
    std::vector<std::function<void()>> mainThreadQueue_;
    std::function<void()> wakeUp_;
};

} // namespace engine
