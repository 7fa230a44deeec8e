#pragma once
// Runs another program (no shell: an argument vector through posix_spawn)
// and collects its standard output and wall time.

#include <optional>
#include <string>
#include <vector>

class ExternalRun {
public:
    struct Result {
        int exitStatus = -1;
        std::string output;
        double wallSeconds = 0;
    };

    /// Runs argv[0] (looked up in PATH) with argv; nothing when it cannot be started (reported).
    static std::optional<Result> run(const std::vector<std::string>& argv);
};
