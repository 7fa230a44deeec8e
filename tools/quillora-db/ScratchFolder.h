#pragma once
// A folder of our own under the system's temporary folder, removed with
// everything in it when it goes: where the tool makes what it only reads
// back (the app's schema, an archive's records for the class summary).

#include <string>

class ScratchFolder {
public:
    /// Makes "<temporary folder>/<prefix>XXXXXX"; check path().
    explicit ScratchFolder(const std::string& prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    /// Ending in '/'; empty when it could not be made (no temporary folder,
    /// or none that takes a folder).
    const std::string& path() const { return path_; }

private:
    std::string path_;
};
