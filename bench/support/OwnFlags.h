#pragma once
// The benchmarks' own `--name=value` flags, taken out of the command line
// before the benchmark library reads the rest (it rejects flags it does not know).

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bench {

/// A flag's prefix ("--package=") and what to do with its value.
using OwnFlag = std::pair<std::string, std::function<void(const char*)>>;

/// Hands each flag of `flags` found in argv its value and removes it from argv.
inline void takeOwnFlags(int& argc, char** argv, const std::vector<OwnFlag>& flags) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        bool taken = false;
        for (const auto& [prefix, use] : flags) {
            if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) == 0) {
                use(argv[i] + prefix.size());
                taken = true;
                break;
            }
        }
        if (!taken) argv[kept++] = argv[i];
    }
    argc = kept;
}

} // namespace bench
