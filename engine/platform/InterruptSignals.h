#pragma once
// SIGTERM and SIGINT as a request to stop: while an instance lives, the two
// signals only set a flag that the headless frame loop polls, so that a run
// stopped by a time-out or Ctrl+C still shuts down cleanly (files written,
// background work joined) and ends with the conventional status 128 + signal.
// A second signal ends the process at once, as without the handlers.

#include <csignal>

namespace engine {

class InterruptSignals {
public:
    /// Installs the handlers; the previous ones come back on destruction.
    InterruptSignals();
    ~InterruptSignals();
    InterruptSignals(const InterruptSignals&) = delete;
    InterruptSignals& operator=(const InterruptSignals&) = delete;

    /// The first stop signal received since the handlers were installed, or 0.
    static int received();
    /// The exit status for a run stopped by `signal`: 128 + its number.
    static int exitStatusFor(int signal) { return 128 + signal; }

private:
    struct sigaction previousTerm_ {};
    struct sigaction previousInt_ {};
};

} // namespace engine
