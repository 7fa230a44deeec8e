#pragma once
// Counts work running off the main thread whose results the scenes wait for
// (HTTP requests, file saves, the dictionary copy), so that a headless
// `settle` knows when the program has come to rest, and owns the worker
// threads started through it, so that shutdown waits for them instead of
// cutting them off. Texture loads are counted by the texture cache.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class BackgroundWork {
public:
    /// The process-wide instance (an engine singleton).
    static BackgroundWork& instance();
    ~BackgroundWork();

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

    /// Runs `job` on a new thread that holds a Token while it runs. False
    /// (reported on stderr) when no thread could be started; the job did not run.
    bool run(std::function<void()> job);
    /// Waits for every thread started by run(); called at shutdown.
    void joinAll();

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    void joinFinished();

    std::atomic<int> pending_{0};
    std::mutex workersMutex_;
    std::vector<Worker> workers_;
};

} // namespace engine
