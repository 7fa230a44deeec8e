/*
 * Finds the folders that restores moved aside in a data folder, measures them and removes one on
 * request. Listing and removal apply the same two tests, a name of the right form and a real
 * folder, so a name the list would pass over cannot be removed either. Byte counts become readable
 * text in sizeText().
 */
#include "tools/quillora-db/PreviousData.h"

#include "common/RestoreJournal.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// lstat looks at the entry itself, so a link to a folder does not count as one.
bool isRealFolder(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

bool PreviousData::isPreviousDataName(const std::string& name) {
    const std::string_view prefix = common::RestoreJournal::kAsidePrefix;
    // The prefix alone is not enough: at least one character must follow it.
    return name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
           common::RestoreJournal::isPlainName(name);
}

std::optional<std::vector<PreviousData::Folder>> PreviousData::list(const std::string& dataDir, std::string& error) {
    std::error_code ec;
    std::vector<Folder> folders;
    fs::directory_iterator entries(dataDir, ec);
    if (ec) {
        error = dataDir + ": " + ec.message();
        return std::nullopt;
    }
    for (const auto& entry : entries) {
        Folder folder{entry.path().filename().string()};
        if (!isPreviousDataName(folder.name) || !isRealFolder(entry.path().string())) continue;
        for (fs::recursive_directory_iterator it(entry.path(), ec), end; !ec && it != end; it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            ++folder.files;
            folder.bytes += it->file_size(ec);
        }
        folder.hasRecords = fs::is_regular_file(entry.path() / "user_record.db3", ec);
        folders.push_back(std::move(folder));
    }
    // The names carry the time of the restore: their order is the age.
    std::sort(folders.begin(), folders.end(), [](const Folder& a, const Folder& b) { return a.name < b.name; });
    return folders;
}

bool PreviousData::remove(const std::string& dataDir, const std::string& name, std::string& error) {
    const std::string path = dataDir + name;
    // Tested before remove_all, which deletes whatever the path names. The name is appended to
    // dataDir as it is, so dataDir must end in a slash.
    if (!isPreviousDataName(name) || !isRealFolder(path)) {
        error = path + ": not a folder of data from before a restore";
        return false;
    }
    std::error_code ec;
    fs::remove_all(path, ec); // a link inside is removed, never followed
    if (ec) error = path + ": " + ec.message();
    return !ec;
}

std::string PreviousData::sizeText(uint64_t bytes) {
    if (bytes < 1000) return std::to_string(bytes) + " bytes";
    const char* units[] = {"kB", "MB", "GB", "TB"};
    double value = static_cast<double>(bytes) / 1000;
    size_t unit = 0;
    // Divides until the value is below 1000 or the last unit is reached: 2500000 bytes start as
    // 2500 kB and end as "2.5 MB".
    for (; value >= 1000 && unit + 1 < std::size(units); ++unit) value /= 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %s", value, units[unit]);
    return text;
}
