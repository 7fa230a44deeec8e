#pragma once
// Runs a helper program (espeak-ng, lame) with an argument vector through
// posix_spawnp: no shell ever sees the arguments, so a character or a path
// cannot turn into a command.

#include <string>
#include <vector>

namespace content {

class Subprocess {
public:
    /// Runs argv[0] (looked up on PATH) and waits. Returns its exit status, or
    /// -1 when it could not be started or was killed by a signal.
    static int run(const std::vector<std::string>& argv);
    /// Runs it the same way with its standard output and error collected
    /// into output (sox prints its measurements there).
    static int capture(const std::vector<std::string>& argv, std::string& output);
};

} // namespace content
