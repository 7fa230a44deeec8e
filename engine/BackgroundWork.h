#pragma once
// Counts work running off the main thread whose results the scenes wait for
// (HTTP requests, file saves), so that a headless `settle` knows when the
// program has come to rest. Texture loads are counted by the texture cache.

#include <atomic>

namespace engine {

class BackgroundWork {
public:
    /// The process-wide instance (an engine singleton).
    static BackgroundWork& instance();

    /// Marks one piece of work as started; pair with finished().
    void started() { pending_.fetch_add(1); }
    /// Marks one piece of work as done (after its completion was queued for the main thread).
    void finished() { pending_.fetch_sub(1); }
    int pending() const { return pending_.load(); }

    /// Holds one unit of pending work for its lifetime.
    class Token {
    public:
        Token() { BackgroundWork::instance().started(); }
        Token(const Token&) = delete;
        Token& operator=(const Token&) = delete;
        ~Token() { BackgroundWork::instance().finished(); }
    };

private:
    std::atomic<int> pending_{0};
};

} // namespace engine
