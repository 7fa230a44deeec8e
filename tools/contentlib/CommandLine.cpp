/*
 * Splits a tool's arguments into named options and plain ones, then answers lookups on them. The
 * constructor fills both containers, and the getters only read them. output() also makes the
 * parent folder before it hands the path back. createOutputFolder reports failure by its result,
 * which output() turns into an exception.
 */
#include "tools/contentlib/CommandLine.h"

#include <sched.h>

#include <filesystem>
#include <stdexcept>
#include <thread>

namespace content {

CommandLine::CommandLine(int argc, char** argv, int first) {
    for (int i = first; i < argc; ++i) {
        const std::string arg = argv[i];
        // A bare "--" is too short to name an option, so it is kept as a plain argument, as is
        // "-x".
        if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
            if (i + 1 >= argc) {
                throw std::invalid_argument("option " + arg + " needs a value");
            }
            // The next argument is the value whatever it looks like: "--a --b" stores "--b" under
            // "a". A repeated option keeps its last value.
            options_[arg.substr(2)] = argv[++i];
        } else {
            positional_.push_back(arg);
        }
    }
}

const std::string& CommandLine::required(const std::string& name) const {
    const auto it = options_.find(name);
    if (it == options_.end()) {
        throw std::invalid_argument("missing option --" + name);
    }
    return it->second;
}

std::string CommandLine::optional(const std::string& name, const std::string& fallback) const {
    const auto it = options_.find(name);
    return it == options_.end() ? fallback : it->second;
}

std::string CommandLine::output(const std::string& name) const {
    const std::string& path = required(name);
    std::string error;
    if (!createOutputFolder(path, error)) throw std::runtime_error(error);
    return path;
}

unsigned CommandLine::threads() const {
    const std::string value = optional("threads", "");
    if (!value.empty()) {
        const int n = std::stoi(value);
        if (n < 1) {
            throw std::invalid_argument("--threads must be at least 1");
        }
        return static_cast<unsigned>(n);
    }
    return availableCpus();
}

unsigned availableCpus() {
    // The CPUs this process may run on: a container or `taskset` limit is
    // smaller than the machine's core count.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) {
        return static_cast<unsigned>(CPU_COUNT(&set));
    }
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : cores;
}

bool createOutputFolder(const std::string& path, std::string& error) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare file name such as "out.db" has no parent folder to create.
    if (folder.empty()) return true;
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    if (failure) {
        error = folder.string() + ": cannot create the output folder: " + failure.message();
        return false;
    }
    return true;
}

} // namespace content
