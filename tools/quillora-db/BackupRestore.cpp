#include "tools/quillora-db/BackupRestore.h"

#include "common/AtomicFile.h"
#include "common/DataFolderLock.h"
#include "common/Log.h"
#include "common/RestoreTransaction.h"
#include "data/SheetRow.h"
#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"
#include "tools/quillora-db/BackupArchive.h"
#include "tools/quillora-db/RecordSchema.h"
#include "tools/quillora-db/Sha256.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The archive's manifest, checked against the entries: every entry listed
// with its size and hash, every listed file present, the database among them.
std::optional<Json> checkedManifest(const std::map<std::string, const ArchiveEntry*>& byName, std::string& error) {
    const auto manifestEntry = byName.find(BackupArchive::kManifestName);
    if (manifestEntry == byName.end()) {
        error = "no manifest.json: not a backup of these records";
        return std::nullopt;
    }
    const Json manifest = Json::parse(manifestEntry->second->bytes, nullptr, false);
    if (manifest.is_discarded() || !manifest.is_object() || !manifest.contains("files") ||
        !manifest["files"].is_array() || !manifest.contains("counts") || !manifest["counts"].is_object()) {
        error = "manifest.json is not a backup manifest";
        return std::nullopt;
    }
    if (manifest.value("format", 0) != BackupArchive::kFormatVersion) {
        error = "manifest.json has an unknown format version";
        return std::nullopt;
    }
    std::set<std::string> listed;
    for (const Json& file : manifest["files"]) {
        if (!file.is_object() || !file.contains("path") || !file["path"].is_string() || !file.contains("size") ||
            !file["size"].is_number_unsigned() || !file.contains("sha256") || !file["sha256"].is_string()) {
            error = "manifest.json lists a file without path, size or sha256";
            return std::nullopt;
        }
        const std::string path = file["path"];
        const auto entry = byName.find(path);
        if (entry == byName.end() || path == BackupArchive::kManifestName || !listed.insert(path).second) {
            error = "manifest.json lists " + path + ", which the archive does not hold once";
            return std::nullopt;
        }
        if (file["size"].get<uint64_t>() != entry->second->bytes.size() ||
            file["sha256"].get<std::string>() != Sha256::hex(entry->second->bytes)) {
            error = path + ": its size or sha256 differs from the manifest";
            return std::nullopt;
        }
    }
    if (listed.size() + 1 != byName.size()) {
        error = "the archive holds files the manifest does not list";
        return std::nullopt;
    }
    if (listed.count(BackupArchive::kDatabaseName) == 0) {
        error = "the archive holds no user_record.db3";
        return std::nullopt;
    }
    return manifest;
}

// Which entry names may be restored, and to what file name.
bool placeEntry(const ArchiveEntry& entry, BackupRestore::Contents& contents, std::string& error) {
    const std::string sheetFolder = BackupArchive::kSheetFolder;
    if (entry.path == BackupArchive::kManifestName || entry.path == BackupArchive::kDatabaseName) return true;
    if (entry.path == BackupArchive::kSettingsName) {
        contents.settings = entry.bytes;
        return true;
    }
    const std::string name = entry.path.substr(std::min(entry.path.size(), sheetFolder.size()));
    const bool keptRow = !SheetRow::sheetNameOfSidecar(name).empty();
    if (keptRow && entry.bytes.size() > SheetRow::kMaximumSidecarBytes) {
        error = entry.path + ": larger than a kept row can be";
        return false;
    }
    if (entry.path.rfind(sheetFolder, 0) != 0 || name.empty() || name.find('/') != std::string::npos ||
        name.front() == '.' || (!keptRow && (name.size() < 5 || name.compare(name.size() - 4, 4, ".png") != 0))) {
        error = entry.path + ": not a file a backup holds";
        return false;
    }
    contents.sheets.push_back({name, entry.bytes});
    return true;
}

// A kept row is restored only with its sheet.
bool keptRowsHaveTheirSheets(const BackupRestore::Contents& contents, std::string& error) {
    std::set<std::string> names;
    for (const ArchiveEntry& file : contents.sheets) names.insert(file.path);
    for (const std::string& name : names) {
        const std::string sheet = SheetRow::sheetNameOfSidecar(name);
        if (!sheet.empty() && names.count(sheet) == 0) {
            error = "sheets/" + name + ": a kept row without its sheet";
            return false;
        }
    }
    return true;
}

bool runChecked(sqlite3* db, const std::string& sql, const std::vector<std::string>& values, std::string& error) {
    SqliteStatement statement(db, sql);
    if (!statement.ok() || !statement.bindTexts(values) || statement.step() != SQLITE_DONE) {
        error = std::string("user_record.db3: ") + sqlite3_errmsg(db);
        return false;
    }
    return true;
}

} // namespace

std::optional<std::string> BackupRestore::checkedDatabase(const std::string& bytes, const Json& manifest,
                                                          const std::string& dataDir, const RecordSchema& schema,
                                                          std::string& error) {
    SqliteConnection db;
    db.open(":memory:", SQLITE_OPEN_READWRITE);
    auto* image = db.isOpen() ? static_cast<unsigned char*>(sqlite3_malloc64(bytes.size() + 1)) : nullptr;
    if (image == nullptr) {
        error = "out of memory";
        return std::nullopt;
    }
    std::copy(bytes.begin(), bytes.end(), image);
    const auto size = static_cast<sqlite3_int64>(bytes.size());
    if (sqlite3_deserialize(db.get(), "main", image, size, size + 1,
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) != SQLITE_OK) {
        error = "user_record.db3 cannot be opened";
        return std::nullopt;
    }
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    SqliteStatement integrity(db.get(), "pragma integrity_check");
    if (!integrity.ok() || integrity.step() != SQLITE_ROW || integrity.columnText(0) != "ok") {
        error = "user_record.db3 fails its integrity check" +
                (integrity.ok() ? ": " + integrity.columnText(0) : std::string(": ") + sqlite3_errmsg(db.get()));
        return std::nullopt;
    }
    // Before any table is read (the integrity check runs no view or trigger):
    // what the app never made must never run or be read by it.
    if (const std::string stranger = schema.strangerIn(db.get()); !stranger.empty()) {
        error = "user_record.db3 holds " + stranger;
        return std::nullopt;
    }
    const auto counts = BackupArchive::rowCounts(db.get(), error);
    if (!counts) return std::nullopt;
    for (const auto& [section, count] : counts->items()) {
        if (manifest["counts"].value(section, Json()) != count) {
            error = "user_record.db3 does not hold the rows the manifest counts (" + section + ")";
            return std::nullopt;
        }
    }
    for (const Json& file : manifest["files"]) {
        const std::string path = file["path"];
        if (!file.contains("stored_paths") || path.rfind(BackupArchive::kSheetFolder, 0) != 0) continue;
        const std::string restored = dataDir + path.substr(std::string(BackupArchive::kSheetFolder).size());
        for (const Json& stored : file["stored_paths"]) {
            if (!stored.is_string()) continue;
            for (const std::string& table : BackupArchive::sheetTables())
                if (BackupArchive::hasTable(db.get(), table) &&
                    !runChecked(db.get(), "update " + table + " set file_path=? where file_path=?",
                                {restored, stored.get<std::string>()}, error))
                    return std::nullopt;
            // A sheet's grade is keyed by the same path and must follow it.
            if (BackupArchive::hasTable(db.get(), "t_sheet_grade") &&
                !runChecked(db.get(), "update t_sheet_grade set image_path=? where image_path=?",
                            {restored, stored.get<std::string>()}, error))
                return std::nullopt;
        }
    }
    sqlite3_int64 outSize = 0;
    unsigned char* out = sqlite3_serialize(db.get(), "main", &outSize, 0);
    if (out == nullptr) {
        error = "user_record.db3 cannot be serialised";
        return std::nullopt;
    }
    std::string result(reinterpret_cast<const char*>(out), static_cast<size_t>(outSize));
    sqlite3_free(out);
    return result;
}

namespace {

// A regular file or link of that name in the folder (what may be moved aside).
bool presentInFolder(const fs::path& path) {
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
    if (current.open(dataDir + BackupArchive::kDatabaseName, SQLITE_OPEN_READONLY) == SQLITE_OK)
        for (const std::string& stored : BackupArchive::storedSheetPaths(current.get()))
            if (const std::string name = BackupArchive::sheetNameInDataDir(dataDir, stored); !name.empty())
                names.insert(name);
    current.close();
    // Rows waiting beside their sheets belong to the current records: left
    // here, the app would insert them into the restored ones.
    std::error_code ec;
    for (fs::directory_iterator it(dataDir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (const std::string sheet = SheetRow::sheetNameOfSidecar(name); !sheet.empty()) {
            names.insert(name);
            names.insert(sheet);
        }
    }
    for (const ArchiveEntry& sheet : contents.sheets) names.insert(sheet.path);
    std::vector<std::string> present;
    for (const std::string& name : names)
        if (presentInFolder(dataDir + name)) present.push_back(name);
    return present;
}

} // namespace

std::optional<BackupRestore::Contents> BackupRestore::check(const std::string& archivePath, const std::string& dataDir,
                                                            std::string& error) {
    std::string reason;
    const auto entries = TarArchive::read(archivePath, BackupArchive::limits(), reason);
    if (!entries) {
        error = reason;
        return std::nullopt;
    }
    std::map<std::string, const ArchiveEntry*> byName;
    for (const ArchiveEntry& entry : *entries) byName[entry.path] = &entry;
    Contents contents;
    const auto manifest = checkedManifest(byName, reason);
    bool placed = manifest.has_value();
    for (size_t i = 0; placed && i < entries->size(); ++i) placed = placeEntry((*entries)[i], contents, reason);
    if (placed) placed = keptRowsHaveTheirSheets(contents, reason);
    std::optional<std::string> database;
    std::optional<RecordSchema> schema;
    if (placed) placed = (schema = RecordSchema::ofTheApp(reason)).has_value();
    if (placed)
        database = checkedDatabase(byName.at(BackupArchive::kDatabaseName)->bytes, *manifest, dataDir, *schema, reason);
    if (!database) {
        error = archivePath + ": " + reason;
        return std::nullopt;
    }
    contents.database = std::move(*database);
    return contents;
}

bool BackupRestore::restore(const std::string& archivePath, const std::string& dataDir, std::ostream& out,
                            std::string& error) {
    common::RestoreTransaction::killPoint("check", 0);
    const auto contents = check(archivePath, dataDir, error);
    if (!contents) return false;
    common::RestoreTransaction::killPoint("check", 1);
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    // The app holds this lock while it runs: replacing its records under it
    // would lose what it writes next and show it files that are gone.
    const common::DataFolderLock lock = common::DataFolderLock::tryLock(dataDir);
    if (lock.outcome() == common::DataFolderLock::Outcome::HeldElsewhere) {
        error = dataDir + ": Quillora is running on this data folder; close it first";
        return false;
    }
    if (!lock.held()) {
        error = ec ? dataDir + ": " + ec.message() : lock.error();
        return false;
    }
    return apply(*contents, dataDir, out, error);
}

bool BackupRestore::apply(const Contents& contents, const std::string& dataDir, std::ostream& out, std::string& error) {
    std::vector<std::string> placing = {BackupArchive::kDatabaseName};
    if (contents.settings) placing.push_back(BackupArchive::kSettingsName);
    for (const ArchiveEntry& sheet : contents.sheets) placing.push_back(sheet.path);
    std::vector<std::string> moving = namesToMoveAside(contents, dataDir);
    const bool moved = !moving.empty();
    common::RestoreTransaction restore(dataDir, std::move(moving), std::move(placing));
    bool staged = restore.ok() && restore.stage(BackupArchive::kDatabaseName, contents.database) &&
                  (!contents.settings || restore.stage(BackupArchive::kSettingsName, *contents.settings));
    for (size_t i = 0; staged && i < contents.sheets.size(); ++i)
        staged = restore.stage(contents.sheets[i].path, contents.sheets[i].bytes);
    if (!staged) {
        error = "nothing was changed: " + restore.error();
        return false;
    }
    if (!restore.commit()) {
        error = dataDir + ": the restore could not be completed (" + restore.error() + ")";
        return false;
    }
    if (!restore.error().empty()) common::logWarning(out, "quillora-db") << restore.error();
    if (moved) out << "the previous data was moved to " << restore.asidePath() << "\n";
    out << "restored " << contents.sheets.size() << " sheets into " << dataDir << "\n";
    return true;
}
