#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace strokegif {

/// Runs many independent tasks on a pool of threads while a progress
/// counter runs on the terminal.
class BatchRunner {
public:
    /// Calls `task(i)` for every i in [0, count) on `threads` workers. Once a
    /// task returns false no new tasks start; returns whether all succeeded.
    /// Progress goes to standard error, labelled `label`.
    static bool run(size_t count, unsigned threads, const std::string& label, const std::function<bool(size_t)>& task);

    /// The number of CPUs this process may run on.
    static unsigned availableCpus();
};

} // namespace strokegif
