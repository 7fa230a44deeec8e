#include "tools/quillora-db/BackupArchive.h"

#include "data/SheetPath.h"
#include "data/SheetRow.h"
#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"
#include "tools/quillora-db/Sha256.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace {

using Json = nlohmann::json;

// Pairs the name used in the manifest with the table that is counted for it.
const std::pair<const char*, const char*> kCountedTables[] = {
    {"practice_records", "t_record_game560"}, {"practice_sheets", "t_font_game560"},
    {"favourites", "t_likefont_game560"},     {"search_history", "t_searchfont_game626"},
    {"search_sheets", "t_writefont_game626"},
};

// Returns nothing when the file cannot be opened; an empty file gives an empty string, so callers
// can tell the two apart.
std::optional<std::string> readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return bytes.str();
}

// A consistent copy of the live database: the online backup retries while the
// app holds a write lock, so a sheet being saved is either in or out whole. A
// database that a crash left mid-write is read as it was last committed (the
// app, when it runs, has rolled such a write back already).
std::optional<std::string> snapshotDatabase(const std::string& path, std::string& error) {
    SqliteConnection source, copy;
    if (source.openForReading(path) != SQLITE_OK || copy.open(":memory:", SQLITE_OPEN_READWRITE) != SQLITE_OK) {
        error = path + ": cannot open the user record database";
        return std::nullopt;
    }
    sqlite3_backup* backup = sqlite3_backup_init(copy.get(), "main", source.get(), "main");
    if (backup == nullptr) {
        error = path + ": " + sqlite3_errmsg(copy.get());
        return std::nullopt;
    }
    int rc = SQLITE_OK;
    for (int attempt = 0; attempt < 200; ++attempt) {
        rc = sqlite3_backup_step(backup, -1);
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        error = path + ": the snapshot failed: " + sqlite3_errstr(rc);
        return std::nullopt;
    }
    sqlite3_int64 size = 0;
    unsigned char* bytes = sqlite3_serialize(copy.get(), "main", &size, 0);
    if (bytes == nullptr) {
        error = path + ": the snapshot could not be serialised";
        return std::nullopt;
    }
    std::string out(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
    sqlite3_free(bytes);
    return out;
}

// The time is in UTC, as the Z says. The text has 20 characters and fits the buffer with its
// terminator.
std::string nowText() {
    const std::time_t now = std::time(nullptr);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&now));
    return text;
}

Json fileEntry(const ArchiveEntry& entry) {
    return Json{{"path", entry.path}, {"size", entry.bytes.size()}, {"sha256", Sha256::hex(entry.bytes)}};
}

// The sheet files of the snapshot, each with the stored paths that name it.
// A row's path is re-based by the sheet's name into the folder being backed
// up (a copied or moved folder keeps the old folder's paths in its rows); the
// stored paths of sheets not there are added to `missing`, each said on `warnings`.
std::vector<std::pair<ArchiveEntry, std::vector<std::string>>>
collectSheets(sqlite3* db, const std::string& dataDir, std::vector<std::string>& missing, std::ostream& warnings) {
    std::map<std::string, std::vector<std::string>> pathsByName;
    for (const std::string& stored : BackupArchive::storedSheetPaths(db)) {
        const std::string name = SheetPath::nameInFolder(dataDir, stored);
        if (name.empty()) {
            warnings << "quillora-db: sheet left out: a row names " << stored
                     << (SheetPath::sheetNameOf(stored).empty() ? ", which is no sheet's name"
                                                                : ", and " + dataDir + " holds no such file")
                     << "\n";
            missing.push_back(stored);
            continue;
        }
        pathsByName[name].push_back(stored);
    }
    std::vector<std::pair<ArchiveEntry, std::vector<std::string>>> sheets;
    for (auto& [name, stored] : pathsByName) {
        auto bytes = readWholeFile(dataDir + name);
        if (!bytes) {
            warnings << "quillora-db: sheet left out (unreadable): " << dataDir + name << "\n";
            missing.insert(missing.end(), stored.begin(), stored.end());
            continue;
        }
        sheets.push_back({{BackupArchive::kSheetFolder + name, std::move(*bytes)}, std::move(stored)});
    }
    return sheets;
}

// A sheet whose row waits beside it (the app could not record it yet), read
// with that kept row: a restore gives the app the same rows to insert.
struct KeptRow {
    std::string name, row, sheet, sheetBytes;
};

// The kept rows and their sheets, read before the database's snapshot: a row
// the app inserts in between (removing its kept file) is then in both, which
// a restore takes once (the app inserts a kept row only when no row names its
// sheet), and never in neither, which would leave its sheet out.
std::vector<KeptRow> readKeptRows(const std::string& dataDir, std::ostream& warnings) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(dataDir, ec), end; !ec && it != end; it.increment(ec))
        if (!SheetRow::sheetNameOfSidecar(it->path().filename().string()).empty())
            names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    std::vector<KeptRow> kept;
    for (const std::string& name : names) {
        const std::string sheet = SheetRow::sheetNameOfSidecar(name);
        // Both are the folder's own files: a link is never followed.
        if (!fs::is_regular_file(fs::symlink_status(dataDir + name, ec)) ||
            !fs::is_regular_file(fs::symlink_status(dataDir + sheet, ec)))
            continue;
        auto row = readWholeFile(dataDir + name);
        auto bytes = readWholeFile(dataDir + sheet);
        if (!row || !bytes || row->size() > SheetRow::kMaximumSidecarBytes) {
            warnings << "quillora-db: a sheet waiting for its row left out (unreadable): " << dataDir + sheet << "\n";
            continue;
        }
        kept.push_back({name, std::move(*row), sheet, std::move(*bytes)});
    }
    return kept;
}

// The kept rows' entries; a sheet that a row of the snapshot names is there already.
std::vector<ArchiveEntry> keptRowEntries(std::vector<KeptRow> kept, const std::set<std::string>& archivedSheets) {
    std::vector<ArchiveEntry> entries;
    for (KeptRow& row : kept) {
        if (!archivedSheets.count(row.sheet))
            entries.push_back({BackupArchive::kSheetFolder + row.sheet, std::move(row.sheetBytes)});
        entries.push_back({BackupArchive::kSheetFolder + row.name, std::move(row.row)});
    }
    return entries;
}

} // namespace

const std::vector<BackupArchive::PathColumn>& BackupArchive::sheetPathColumns() {
    // A grade is keyed by its sheet's path; one whose row is gone still names a sheet.
    static const std::vector<PathColumn> columns = {
        {"t_font_game560", "file_path"}, {"t_writefont_game626", "file_path"}, {"t_sheet_grade", "image_path"}};
    return columns;
}

// Looks the name up as a bound value. A query that cannot be prepared or run also gives false, the
// same as an absent table.
bool BackupArchive::hasTable(sqlite3* db, const std::string& table) {
    SqliteStatement statement(db, "select 1 from sqlite_master where type='table' and name=?");
    return statement.ok() && statement.bindTexts({table}) && statement.step() == SQLITE_ROW;
}

std::optional<nlohmann::json> BackupArchive::rowCounts(sqlite3* db, std::string& error) {
    Json counts = Json::object();
    for (const auto& [section, table] : kCountedTables) {
        // Set before the table is looked for, so that a database without, say, the favourites
        // table still has a count of 0 for it. Only a table that exists but cannot be counted is
        // an error.
        counts[section] = 0;
        if (!hasTable(db, table)) continue;
        SqliteStatement statement(db, std::string("select count(*) from ") + table);
        if (!statement.ok() || statement.step() != SQLITE_ROW) {
            error = std::string(table) + ": " + sqlite3_errmsg(db);
            return std::nullopt;
        }
        counts[section] = sqlite3_column_int64(statement.get(), 0);
    }
    return counts;
}

std::vector<std::string> BackupArchive::storedSheetPaths(sqlite3* db) {
    std::vector<std::string> paths;
    std::set<std::string> seen;
    for (const auto& [table, column] : sheetPathColumns()) {
        if (!hasTable(db, table)) continue;
        SqliteStatement statement(db, std::string("select distinct ") + column + " from " + table + " where " + column +
                                          " is not null");
        while (statement.ok() && statement.step() == SQLITE_ROW) {
            std::string path = statement.columnText(0);
            if (seen.insert(path).second) paths.push_back(std::move(path));
        }
    }
    return paths;
}

bool BackupArchive::create(const std::string& dataDir, const std::string& out, std::ostream& warnings,
                           std::string& error, size_t* sheetsLeftOut, const std::string& childName) {
    const std::string dbPath = dataDir + kDatabaseName;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(dbPath, ec)) {
        error = dbPath + ": no user record database";
        return false;
    }
    std::vector<KeptRow> kept = readKeptRows(dataDir, warnings);
    auto snapshot = snapshotDatabase(dbPath, error);
    if (!snapshot) return false;
    SqliteConnection copy;
    copy.open(":memory:", SQLITE_OPEN_READWRITE);
    auto* image = static_cast<unsigned char*>(sqlite3_malloc64(snapshot->size()));
    if (image == nullptr) {
        error = "out of memory";
        return false;
    }
    std::copy(snapshot->begin(), snapshot->end(), image);
    sqlite3_deserialize(copy.get(), "main", image, static_cast<sqlite3_int64>(snapshot->size()),
                        static_cast<sqlite3_int64>(snapshot->size()),
                        SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
    const auto counts = rowCounts(copy.get(), error);
    if (!counts) return false;

    std::vector<ArchiveEntry> entries;
    Json files = Json::array();
    entries.push_back({kDatabaseName, std::move(*snapshot)});
    files.push_back(fileEntry(entries.back()));
    if (auto settings = readWholeFile(dataDir + kSettingsName);
        settings && std::filesystem::is_regular_file(std::filesystem::symlink_status(dataDir + kSettingsName, ec))) {
        entries.push_back({kSettingsName, std::move(*settings)});
        files.push_back(fileEntry(entries.back()));
    }
    std::set<std::string> archivedSheets;
    std::vector<std::string> missing;
    for (auto& [sheet, stored] : collectSheets(copy.get(), dataDir, missing, warnings)) {
        archivedSheets.insert(sheet.path.substr(std::string(kSheetFolder).size()));
        entries.push_back(std::move(sheet));
        Json file = fileEntry(entries.back());
        file["stored_paths"] = stored;
        files.push_back(std::move(file));
    }
    for (ArchiveEntry& entry : keptRowEntries(std::move(kept), archivedSheets)) {
        entries.push_back(std::move(entry));
        files.push_back(fileEntry(entries.back()));
    }
    Json manifest = {{"format", kFormatVersion},
                     {"created", nowText()},
                     {"data_dir", SheetPath::absoluteFolder(dataDir)},
                     {"counts", *counts},
                     {"files", files}};
    // The rows of these keep their places; a restore points them into its
    // folder without a file, as they were here. Always written, so that a
    // restore tells our archives from those made before the list existed.
    manifest["missing_sheets"] = missing;
    if (!childName.empty()) manifest["child"] = childName;
    if (sheetsLeftOut != nullptr) *sheetsLeftOut = missing.size();
    manifest["counts"]["files"] = files.size();
    entries.insert(entries.begin(), ArchiveEntry{kManifestName, manifest.dump(2) + "\n"});
    return TarArchive::write(out, entries, error);
}
