#pragma once
// A data folder as a restore test compares it before and after.

#include "common/RestoreJournal.h"
#include "tests/support/FileContents.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>

using FolderState = std::map<std::string, std::string>;

/// Every file and folder under `root` by relative name: a folder as "folder",
/// a file as `shown` gives its path (its bytes unless asked otherwise). The
/// aside folder's time stamp is replaced by "aside", so two runs compare.
inline FolderState folderStateOf(
    const std::filesystem::path& root, const std::function<std::string(const std::filesystem::path&)>& shown =
                                           [](const std::filesystem::path& path) { return contentsOf(path); }) {
    FolderState state;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        std::string name = std::filesystem::relative(entry.path(), root).string();
        if (name.rfind(common::RestoreJournal::kAsidePrefix, 0) == 0) {
            const size_t slash = name.find('/');
            name = "aside" + (slash == std::string::npos ? std::string() : name.substr(slash));
        }
        state[name] = entry.is_directory() ? "folder" : shown(entry.path());
    }
    return state;
}
