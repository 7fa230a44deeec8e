#include "app/SheetSweep.h"

#include "common/Log.h"
#include "data/SqliteManager.h"
#include "store/SqliteConnection.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The file names every sheet row points at. Rows are compared by name, not by
// full path, so that rows written under another path of the same folder (a
// moved or restored data folder) still keep their files. False when a table
// could not be read to the end.
bool recordedNames(const std::string& databasePath, std::set<std::string>& names) {
    std::error_code ec;
    if (!fs::is_regular_file(databasePath, ec)) return false;
    SqliteConnection db;
    // Read-write as the app opens it (never created here): after a crash
    // SQLite first rolls back the interrupted transaction, which needs it.
    if (db.open(databasePath, SQLITE_OPEN_READWRITE) != SQLITE_OK) {
        common::logWarning("sheet sweep") << "cannot open " << databasePath;
        return false;
    }
    for (const char* table : {"t_font_game560", "t_writefont_game626"}) {
        int rc = SQLITE_OK;
        const ResultRows exists = db.query("select name from sqlite_master where type='table' and name=?", {table}, rc);
        if (rc != SQLITE_DONE && rc != SQLITE_OK) {
            common::logWarning("sheet sweep") << "cannot read " << databasePath << ": " << sqlite3_errstr(rc);
            return false;
        }
        if (exists.empty()) continue;
        const ResultRows rows = db.query(std::string("select file_path from ") + table, {}, rc);
        if (rc != SQLITE_DONE && rc != SQLITE_OK) {
            common::logWarning("sheet sweep")
                << "cannot read " << table << " of " << databasePath << ": " << sqlite3_errstr(rc);
            return false;
        }
        for (const ResultRow& row : rows) {
            const auto path = row.find("file_path");
            if (path != row.end()) names.insert(fs::path(path->second).filename().string());
        }
    }
    return true;
}

} // namespace

bool SheetSweep::isOwnSheetName(const std::string& name) {
    return SheetRow::isSheetName(name);
}

int SheetSweep::removeUnrecordedSheets(const std::string& folder, std::chrono::seconds minimumAge,
                                       const WaitingSheetRows::AnswerWriteCard& answer) {
    const std::string databasePath = (fs::path(folder) / SqliteManager::kFileName).string();
    std::set<std::string> recorded;
    if (!recordedNames(databasePath, recorded)) {
        // Rows kept beside their sheets stay; the first save that is recorded tries them.
        WaitingSheetRows::noteWaiting();
        return -1;
    }
    {
        SqliteManager records(folder);
        if (records.openOrCreateSqliteDatebase()) {
            const auto outcome = WaitingSheetRows::recordAll(folder, records, answer);
            recorded.insert(outcome.recorded.begin(), outcome.recorded.end());
        } else {
            WaitingSheetRows::noteWaiting();
        }
    }
    const auto newest = fs::file_time_type::clock::now() - minimumAge;
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!isOwnSheetName(name) || recorded.count(name) != 0) continue;
        std::error_code entryError;
        // A link is never followed: only the folder's own files are taken.
        if (!fs::is_regular_file(fs::symlink_status(it->path(), entryError))) continue;
        // Its row waits beside it, or cannot be read and waits for a person.
        if (fs::exists(fs::symlink_status(SheetRow::sidecarPath(it->path().string()), entryError))) continue;
        const auto modified = fs::last_write_time(it->path(), entryError);
        if (entryError || modified > newest) continue;
        if (fs::remove(it->path(), entryError)) {
            ++removed;
        } else if (entryError) {
            common::logWarning("sheet sweep") << "cannot remove " << it->path() << ": " << entryError.message();
        }
    }
    if (ec) common::logWarning("sheet sweep") << "cannot list " << folder << ": " << ec.message();
    removeOrphanThumbnails(folder);
    return removed;
}

void SheetSweep::removeOrphanThumbnails(const std::string& folder) {
    // A thumbnail is only a copy: once its sheet is gone it goes too.
    const fs::path thumbnails = fs::path(folder) / "thumbnails";
    std::error_code ec;
    for (fs::directory_iterator it(thumbnails, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code entryError;
        if (!isOwnSheetName(name) || fs::exists(fs::path(folder) / name, entryError) || entryError) continue;
        if (!fs::is_regular_file(fs::symlink_status(it->path(), entryError))) continue;
        fs::remove(it->path(), entryError);
        if (entryError)
            common::logWarning("sheet sweep") << "cannot remove " << it->path() << ": " << entryError.message();
    }
}
