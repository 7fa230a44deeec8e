#pragma once
// Progress of one build stage on the terminal: "[stage] 40% (1234/3085)",
// printed whenever another tenth is done, so a long first build shows that
// it is moving without flooding the log.

#include <atomic>
#include <mutex>
#include <string>

namespace content {

class Progress {
public:
    /// A stage with a known amount of work; prints the 0% line.
    Progress(std::string stage, size_t total);
    /// Marks n more items done (thread-safe).
    void advance(size_t n = 1);
    /// Prints a free-form line under the stage's name.
    void note(const std::string& message);
    /// Prints the 100% line if it has not been printed yet.
    void finish();

private:
    std::string stage_;
    size_t total_;
    std::atomic<size_t> done_{0};
    int lastTenth_ = -1;
    std::mutex mutex_;
};

} // namespace content
