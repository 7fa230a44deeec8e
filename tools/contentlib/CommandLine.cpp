#include "tools/contentlib/CommandLine.h"

#include <stdexcept>
#include <thread>

namespace content {

CommandLine::CommandLine(int argc, char** argv, int first) {
    for (int i = first; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
            if (i + 1 >= argc) {
                throw std::invalid_argument("option " + arg + " needs a value");
            }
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

unsigned CommandLine::threads() const {
    const std::string value = optional("threads", "");
    if (!value.empty()) {
        const int n = std::stoi(value);
        if (n < 1) {
            throw std::invalid_argument("--threads must be at least 1");
        }
        return static_cast<unsigned>(n);
    }
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : cores;
}

} // namespace content
