#include "engine/platform/InterruptSignals.h"

#include <atomic>

namespace engine {

namespace {

// Written by the handler, read by the frame loop: a lock-free atomic is one
// of the few things a signal handler may touch.
std::atomic<int> g_stopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void noteStopSignal(int signal) {
    int none = 0;
    g_stopSignal.compare_exchange_strong(none, signal);
}

} // namespace

InterruptSignals::InterruptSignals() {
    g_stopSignal.store(0);
    struct sigaction action {};
    action.sa_handler = noteStopSignal;
    sigemptyset(&action.sa_mask);
    // One request only: a second signal acts as if no handler were installed
    // and ends a run that is stuck where no frame comes (a blocking call).
    // No SA_RESTART, so such a call returns EINTR rather than resuming the wait;
    // writes to regular files are not interrupted.
    action.sa_flags = SA_RESETHAND;
    ::sigaction(SIGTERM, &action, &previousTerm_);
    ::sigaction(SIGINT, &action, &previousInt_);
}

InterruptSignals::~InterruptSignals() {
    ::sigaction(SIGTERM, &previousTerm_, nullptr);
    ::sigaction(SIGINT, &previousInt_, nullptr);
}

int InterruptSignals::received() {
    return g_stopSignal.load();
}

} // namespace engine
