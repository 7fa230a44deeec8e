#pragma once
// "--name value" options of the content tools, with a clear message for a
// missing or unknown one, over the tools' one parser (common::Arguments).

#include "common/Arguments.h"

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
    /// The value of --name, a file the tool writes: its folder is created
    /// when missing, and a name that is not a regular file (a device, a pipe,
    /// a folder) is refused before the tool does its work. Throws
    /// std::invalid_argument when absent, std::runtime_error naming the path
    /// when the folder cannot be made or the name is refused.
    std::string output(const std::string& name) const;
    /// The same for --name naming a folder the tool fills.
    std::string outputFolder(const std::string& name) const;
    /// The value of --name, or fallback.
    std::string optional(const std::string& name, const std::string& fallback) const;
    /// Arguments that are not options, in order.
    const std::vector<std::string>& positional() const { return args_.positional(); }
    /// Worker threads: --threads, else the CPUs this process may use (at least 1).
    unsigned threads() const;

private:
    common::Arguments args_;
};

/// The CPUs this process may run on (its affinity mask), at least 1.
unsigned availableCpus();

/// Creates the folder `path` is written into, with its parents, so a tool
/// recovers when its output folder was removed. False, with `error` naming the
/// folder and the reason, when it cannot be made.
bool createOutputFolder(const std::string& path, std::string& error);

} // namespace content
