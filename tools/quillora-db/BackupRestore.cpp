#include "tools/quillora-db/BackupRestore.h"

#include "common/DataFolderLock.h"
#include "common/Log.h"
#include "common/Profiles.h"
#include "common/RestoreTransaction.h"
#include "data/SheetPath.h"
#include "data/SheetRow.h"
#include "store/SqliteConnection.h"
#include "tools/quillora-db/BackupArchive.h"
#include "tools/quillora-db/RestoreCheck.h"
#include "tools/quillora-db/RestoreLock.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <set>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// A regular file or link of that name in the folder (what may be moved aside).
bool presentInFolder(const fs::path& path) {
    // lstat looks at a link itself and not at its target, so a dangling link is still found and
    // moved aside. Directories are left alone.
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode));
}

// The file names in the data folder that the current data occupies or the
// restore will take: the database and its journals, the settings, the
// current rows' sheets and the restored sheets' names.
std::vector<std::string> namesToMoveAside(const BackupRestore::Contents& contents, const std::string& dataDir) {
    std::set<std::string> names = {BackupArchive::kDatabaseName, std::string(BackupArchive::kDatabaseName) + "-journal",
                                   std::string(BackupArchive::kDatabaseName) + "-wal",
                                   std::string(BackupArchive::kDatabaseName) + "-shm", BackupArchive::kSettingsName};
    SqliteConnection current;
    if (current.openForReading(dataDir + BackupArchive::kDatabaseName) == SQLITE_OK)
        for (const std::string& stored : BackupArchive::storedSheetPaths(current.get()))
            if (const std::string name = SheetPath::nameInFolder(dataDir, stored); !name.empty()) names.insert(name);
    current.close();
    // Rows waiting beside their sheets belong to the current records: left
    // here, the app would insert them into the restored ones. So does every
    // sheet the app wrote, also one whose row cannot be read now (a database
    // left with a hot journal opens read-only to nothing): left here, the
    // start-up sweep would remove it, as no restored row names it.
    std::error_code ec;
    for (fs::directory_iterator it(dataDir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (SheetRow::isSheetName(name)) names.insert(name);
        if (const std::string sheet = SheetRow::sheetNameOfSidecar(name); !sheet.empty()) {
            names.insert(name);
            names.insert(sheet);
        }
    }
    for (const std::string& name : contents.fileNames()) names.insert(name);
    // A row the backup kept without its sheet must not take a file of that name.
    names.insert(contents.missingSheets.begin(), contents.missingSheets.end());
    std::vector<std::string> present;
    for (const std::string& name : names)
        if (presentInFolder(dataDir + name)) present.push_back(name);
    return present;
}

// The settings to put in place: the archive's, with this computer's own
// (the consent, the window, the addresses) as the folder has them now. A
// child's backup restored into the top folder, or one without settings,
// would otherwise ask the family to agree again and lose the window's place.
std::optional<std::string> keepingThisComputersSettings(const std::string& dataDir,
                                                        const std::optional<std::string>& restored) {
    std::ifstream file(dataDir + BackupArchive::kSettingsName, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const nlohmann::json current = nlohmann::json::parse(bytes, nullptr, false);
    if (current.is_discarded() || !current.is_object()) return restored;
    nlohmann::json kept = nlohmann::json::object();
    for (const std::string& key : common::Profiles::sharedSettingKeys())
        if (const auto value = current.find(key); value != current.end()) kept[key] = *value;
    if (kept.empty()) return restored;
    // The check let through only a JSON object.
    nlohmann::json merged = restored ? nlohmann::json::parse(*restored, nullptr, false) : nlohmann::json::object();
    if (!merged.is_object()) return restored;
    merged.update(kept);
    return merged.dump(2) + "\n";
}

} // namespace

bool BackupRestore::restore(const std::string& archivePath, const std::string& dataDir, const std::string& lockDir,
                            std::ostream& out, std::string& error) {
    common::RestoreTransaction::killPoint("check", 0);
    auto contents = RestoreCheck::run(archivePath, dataDir, error);
    if (!contents) return false;
    common::RestoreTransaction::killPoint("check", 1);
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    // The app holds this lock while it runs: replacing its records under it
    // would lose what it writes next and show it files that are gone.
    const common::DataFolderLock lock = common::DataFolderLock::tryLock(lockDir);
    if (RestoreLock::heldElsewhere(lock, lockDir, error)) return false;
    if (!lock.held()) {
        error = ec ? dataDir + ": " + ec.message() : lock.error();
        return false;
    }
    contents->settings = keepingThisComputersSettings(dataDir, contents->settings);
    return apply(*contents, dataDir, out, error);
}

bool BackupRestore::apply(const Contents& contents, const std::string& dataDir, std::ostream& out, std::string& error) {
    std::vector<std::string> placing = contents.fileNames();
    std::vector<std::string> moving = namesToMoveAside(contents, dataDir);
    const bool moved = !moving.empty();
    common::RestoreTransaction restore(dataDir, std::move(moving), std::move(placing));
    const bool staged =
        restore.ok() && contents.stageFiles(
                            [&restore](const std::string& name, std::string_view bytes, std::string& why) {
                                if (restore.stage(name, bytes)) return true;
                                why = restore.error();
                                return false;
                            },
                            error);
    if (!staged) {
        error = "nothing was changed: " + (restore.ok() ? error : restore.error());
        return false;
    }
    if (!restore.commit()) {
        error = dataDir + ": the restore could not be completed (" + restore.error() + ")";
        return false;
    }
    if (!restore.error().empty()) common::logWarning(out, "quillora-db") << restore.error();
    if (moved)
        out << "the previous data was moved to " << restore.asidePath()
            << "\n(quillora-db previous lists such folders; quillora-db remove-previous NAME removes one)\n";
    out << "restored " << contents.sheets.size() << " sheets into " << dataDir << "\n";
    if (!contents.missingSheets.empty())
        out << contents.missingSheets.size()
            << " sheets the records name were not in the backup; their rows are kept\n";
    return true;
}
