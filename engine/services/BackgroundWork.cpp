#include "engine/services/BackgroundWork.h"

#include "common/Log.h"

#include <SDL.h>

#include <exception>
#include <system_error>

namespace engine {

BackgroundWork& BackgroundWork::instance() {
    static BackgroundWork work;
    return work;
}

BackgroundWork::~BackgroundWork() {
    joinAll();
}

bool BackgroundWork::run(std::function<void()> job) {
    joinFinished();
    auto done = std::make_shared<std::atomic<bool>>(false);
    // Counted before the thread exists, so that nobody can look in between
    // and find the program at rest.
    started();
    try {
        std::thread thread([job = std::move(job), done, this] {
            try {
                job();
            } catch (const std::exception& error) {
                common::logError("engine") << "background work failed: " << error.what();
            }
            // SDL keeps a thread's error text in storage that it frees only
            // for threads it made itself; a decoder that failed here set one.
            SDL_TLSCleanup();
            done->store(true);
            finished();
        });
        std::lock_guard<std::mutex> lock(workersMutex_);
        workers_.push_back(Worker{std::move(thread), std::move(done)});
    } catch (const std::system_error& error) {
        finished();
        common::logError("engine") << "cannot start a background thread: " << error.what();
        return false;
    }
    return true;
}

void BackgroundWork::joinFinished() {
    std::lock_guard<std::mutex> lock(workersMutex_);
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (it->done->load()) {
            it->thread.join();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
}

void BackgroundWork::joinAll() {
    std::vector<Worker> workers;
    {
        std::lock_guard<std::mutex> lock(workersMutex_);
        workers.swap(workers_);
    }
    for (auto& worker : workers) worker.thread.join();
}

} // namespace engine
