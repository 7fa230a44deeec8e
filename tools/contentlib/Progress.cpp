/*
 * Counts finished items in an atomic and prints under a mutex, which also guards the last tenth
 * shown, so worker threads can share one object.
 */
#include "tools/contentlib/Progress.h"

#include <cstdio>

namespace content {

Progress::Progress(std::string stage, size_t total) : stage_(std::move(stage)), total_(total) {
    advance(0);
}

void Progress::advance(size_t n) {
    const size_t done = done_ += n;
    // An empty stage counts as complete, so the constructor prints 100% at once and nothing is
    // divided by zero.
    const int tenth = total_ == 0 ? 10 : static_cast<int>(done * 10 / total_);
    std::lock_guard<std::mutex> lock(mutex_);
    if (tenth > lastTenth_ && tenth <= 10) {
        lastTenth_ = tenth;
        std::printf("[%s] %d%% (%zu/%zu)\n", stage_.c_str(), tenth * 10, done, total_);
        std::fflush(stdout);
    }
}

void Progress::note(const std::string& message) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::printf("[%s] %s\n", stage_.c_str(), message.c_str());
    std::fflush(stdout);
}

void Progress::finish() {
    // Clamped because the unsigned difference would wrap if more than total_ items were counted.
    const size_t remaining = done_ < total_ ? total_ - done_ : 0;
    advance(remaining);
}

} // namespace content
