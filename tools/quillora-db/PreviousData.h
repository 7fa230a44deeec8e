#pragma once
// The folders "backup-before-restore-<time>/" that each restore leaves in the
// records folder with the data it replaced: the parent's way back. They are
// kept until the parent removes them; this lists them and removes one or all,
// never anything else.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class PreviousData {
public:
    struct Folder {
        std::string name;
        uint64_t files = 0;
        uint64_t bytes = 0;
        /// Whether it holds a record database, so it can be restored from.
        bool hasRecords = false;
    };

    /// The folders in `dataDir` (ending in '/'), oldest first; nothing, with
    /// `error`, when the folder cannot be read.
    static std::optional<std::vector<Folder>> list(const std::string& dataDir, std::string& error);
    /// Removes the folder `name` of `dataDir`: only a real folder (not a link)
    /// whose name a restore gives. False, with `error`, otherwise.
    static bool remove(const std::string& dataDir, const std::string& name, std::string& error);
    /// Whether `name` is one a restore gives its folder of previous data.
    static bool isPreviousDataName(const std::string& name);
    /// "3.4 MB", "512 bytes": a size for a parent to read.
    static std::string sizeText(uint64_t bytes);
};
