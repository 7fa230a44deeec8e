#pragma once
// A fresh folder under the system's temporary folder for what a benchmark
// writes, removed with everything in it at the end.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <stdlib.h>

namespace bench {

class ScratchFolder {
public:
    /// Creates the folder, its name starting with `name`; a benchmark that
    /// cannot have one stops at once.
    explicit ScratchFolder(const std::string& name) {
        std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern + "/";
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    /// The folder, ending in '/'.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace bench
