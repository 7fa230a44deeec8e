#pragma once
// A fresh folder for one test, under $TMPDIR (or the system's temporary
// folder), removed with everything in it when the test ends.

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <system_error>

class TemporaryFolder {
public:
    /// Creates the folder; `prefix` names the test that owns it, for whoever
    /// finds one left behind.
    explicit TemporaryFolder(const std::string& prefix = "quillora-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
        }
        path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ec;
        // A test may have taken the write permission away to provoke a failure.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    /// The folder itself.
    const std::filesystem::path& root() const { return path_; }
    /// The folder, ending in '/'.
    std::string path() const { return path_.string() + "/"; }
    /// A file (or subfolder) of it.
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    /// Writes `contents` to a file of it, creating the folders on the way.
    void write(const std::string& name, const std::string& contents) const {
        const std::filesystem::path target = path_ / name;
        std::filesystem::create_directories(target.parent_path());
        std::ofstream(target, std::ios::binary) << contents;
    }
    /// Every regular file under the folder with its contents, by relative
    /// path: two of them compare equal when nothing in the folder changed.
    std::map<std::string, std::string> contents() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path_)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            files[std::filesystem::relative(entry.path(), path_).string()] = bytes.str();
        }
        return files;
    }

private:
    std::filesystem::path path_;
};
