/*
 * Makes the directory on construction, hands out names inside it and deletes it on destruction.
 */
#pragma once
// A fresh directory under the system temp folder, removed with its contents.

#include <filesystem>
#include <string>
#include <system_error>

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillora-test-XXXXXX").string();
        // mkdtemp fills in the X's in place, so pattern must be writable and holds the real name
        // afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) throw std::system_error(errno, std::generic_category(), "mkdtemp");
        path_ = pattern + "/";
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() {
        std::error_code ec;
        // Owner rights come back first so that a test that removed them does not stop the
        // deletion; the error_code forms keep these calls from throwing out of the destructor.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    /// The directory, ending in '/'.
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};
