#pragma once
// "--name value" options of the content tools, with a clear message for a
// missing or unknown one.

#include <map>
#include <string>
#include <vector>

namespace content {

class CommandLine {
public:
    /// Parses argv[first..]: "--name value" pairs and plain arguments.
    /// Throws std::invalid_argument for an option without a value.
    CommandLine(int argc, char** argv, int first = 1);

    /// The value of --name; throws std::invalid_argument naming it when absent.
    const std::string& required(const std::string& name) const;
    /// The value of --name, or fallback.
    std::string optional(const std::string& name, const std::string& fallback) const;
    /// Arguments that are not options, in order.
    const std::vector<std::string>& positional() const { return positional_; }
    /// Worker threads: --threads, else the machine's cores (at least 1).
    unsigned threads() const;

private:
    std::map<std::string, std::string> options_;
    std::vector<std::string> positional_;
};

} // namespace content
