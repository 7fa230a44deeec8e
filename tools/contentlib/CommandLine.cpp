/*
 * Gives a content tool its options through lookups that throw instead of returning a status. The
 * arguments are parsed once, in the constructor, and later calls just read the result. output()
 * builds on outputFolder(), which builds on required(), so a missing option is reported first,
 * then a folder that cannot be made, then a refused target.
 */
#include "tools/contentlib/CommandLine.h"

#include "common/OutputFile.h"

#include <sched.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace content {
namespace {

common::Arguments parse(int argc, char** argv, int first) {
    std::string error;
    // Capping first at argc keeps the range valid for a short command line: with argc 1 and first
    // 2, both ends are argv + 1 and the list is empty.
    auto parsed =
        common::Arguments::parseAny(std::vector<std::string>(argv + std::min(first, argc), argv + argc), error);
    if (!parsed) throw std::invalid_argument(error);
    return std::move(*parsed);
}

} // namespace

CommandLine::CommandLine(int argc, char** argv, int first) : args_(parse(argc, argv, first)) {}

const std::string& CommandLine::required(const std::string& name) const {
    const std::string* value = args_.find("--" + name);
    if (!value) {
        throw std::invalid_argument("missing option --" + name);
    }
    return *value;
}

std::string CommandLine::optional(const std::string& name, const std::string& fallback) const {
    return args_.value("--" + name, fallback);
}

std::string CommandLine::output(const std::string& name) const {
    const std::string path = outputFolder(name);
    if (const std::string why = common::OutputFile::refusal(path); !why.empty())
        throw std::runtime_error(path + ": " + why + "; nothing was written");
    return path;
}

std::string CommandLine::outputFolder(const std::string& name) const {
    const std::string& path = required(name);
    std::string error;
    if (!createOutputFolder(path, error)) throw std::runtime_error(error);
    return path;
}

unsigned CommandLine::threads() const {
    const std::string value = optional("threads", "");
    // An empty value counts as absent and never reaches stoi, which would throw on it.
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
    // Reached when the affinity call fails. The library may answer 0 for an unknown count, which
    // becomes 1.
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : cores;
}

bool createOutputFolder(const std::string& path, std::string& error) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare name such as "out.txt" has no parent part, so there is nothing to create.
    if (folder.empty()) return true;
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    // The error_code overload reports through failure instead of throwing; a folder that already
    // exists is no error.
    if (failure) {
        error = folder.string() + ": cannot create the output folder: " + failure.message();
        return false;
    }
    return true;
}

} // namespace content
