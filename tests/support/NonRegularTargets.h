#pragma once
// The names a writing tool must refuse as its output: a named pipe and a
// link to a character device (/dev/null, reached through a link in the
// test's folder so that a fault replaces the link, never the device). Each
// tool's test runs itself on every one and then checks that it is still what
// it was and that nothing else appeared beside it.

#include "tests/support/TemporaryFolder.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

class NonRegularTargets {
public:
    struct Target {
        std::string label; ///< for the failure message
        std::string path;
        std::filesystem::file_type type;
    };

    /// Makes the targets in a fresh folder of their own.
    NonRegularTargets() {
        const std::string pipe = folder_.file("out-pipe"), device = folder_.file("out-device");
        if (::mkfifo(pipe.c_str(), 0600) == 0)
            targets_.push_back({"a named pipe", pipe, std::filesystem::file_type::fifo});
        std::error_code ec;
        std::filesystem::create_symlink("/dev/null", device, ec);
        if (!ec) targets_.push_back({"a link to /dev/null", device, std::filesystem::file_type::symlink});
    }

    const std::vector<Target>& all() const { return targets_; }

    /// True when every target is what it was, the device link still names
    /// the device, and the folder holds nothing else (no temporary).
    bool untouched() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.root()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        if (names != std::vector<std::string>{"out-device", "out-pipe"}) return false;
        for (const Target& target : targets_)
            if (std::filesystem::symlink_status(target.path).type() != target.type) return false;
        return std::filesystem::read_symlink(folder_.file("out-device")) == "/dev/null";
    }

private:
    TemporaryFolder folder_{"non-regular-targets"};
    std::vector<Target> targets_;
};
