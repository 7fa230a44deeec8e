/*
 * Spreads numbered tasks over worker threads while the calling thread prints progress. Workers
 * draw indices from a shared atomic counter until it reaches the count or a task fails. The caller
 * sleeps on a condition variable, waking to report, and joins the workers before it returns, so
 * they can use its local variables by reference.
 */
#include "tools/strokegif/BatchRunner.h"

#include "tools/contentlib/CommandLine.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

namespace strokegif {
namespace {

// A terminal line is redrawn in place with a carriage return; other output gets whole lines. A
// count of 0 shows 100% and avoids dividing by zero.
void printProgress(const std::string& label, size_t done, size_t count, bool terminal) {
    if (terminal)
        std::fprintf(stderr, "\r%s: %zu/%zu (%zu%%)", label.c_str(), done, count, count ? done * 100 / count : 100);
    else
        std::fprintf(stderr, "%s: %zu/%zu (%zu%%)\n", label.c_str(), done, count, count ? done * 100 / count : 100);
    std::fflush(stderr);
}

} // namespace

unsigned BatchRunner::availableCpus() {
    return content::availableCpus();
}

bool BatchRunner::run(size_t count, unsigned threads, const std::string& label,
                      const std::function<bool(size_t)>& task) {
    std::atomic<size_t> next{0};
    std::atomic<size_t> done{0};
    std::atomic<bool> failed{false};
    std::mutex mutex;
    std::condition_variable finished;
    // Set to the full number of workers before the first one starts, then changed only under
    // `mutex`, so 0 means that all have left their loops.
    unsigned running = threads ? threads : 1;

    std::vector<std::thread> workers;
    for (unsigned t = 0; t < (threads ? threads : 1); ++t) {
        workers.emplace_back([&] {
            // next++ gives each index to one worker. After a failure, tasks already running still
            // finish.
            for (size_t i; !failed && (i = next++) < count;) {
                if (!task(i)) failed = true;
                ++done;
            }
            std::lock_guard lock(mutex);
            --running;
            finished.notify_all();
        });
    }

    const bool terminal = ::isatty(STDERR_FILENO);
    size_t lastTenth = 0;
    {
        std::unique_lock lock(mutex);
        while (!finished.wait_for(lock, std::chrono::milliseconds(250), [&] { return running == 0; })) {
            const size_t now = done;
            if (terminal) {
                printProgress(label, now, count, true);
            } else if (count && now * 10 / count > lastTenth) {
                // Logs get a line per new tenth: of 50 tasks, 4 done gives 0 and prints nothing, 5
                // done gives 1 and prints.
                lastTenth = now * 10 / count;
                printProgress(label, now, count, false);
            }
        }
    }
    for (std::thread& worker : workers) worker.join();
    printProgress(label, done, count, terminal);
    if (terminal) std::fputc('\n', stderr);
    return !failed;
}

} // namespace strokegif
