#pragma once
// The backup archive of a user's records: "user_record.db3" (a consistent
// snapshot taken with SQLite's online backup, safe while the app runs), every
// sheet image its rows name under "sheets/", with the sheets whose rows wait
// beside them ("<sheet>.row.json", also under "sheets/"), "settings.json" and
// "manifest.json" (format version, row counts, the data folder it came from,
// and per file its size, sha256 and, for sheets, the paths the rows stored;
// "missing_sheets" lists the stored paths whose sheet the folder lacked;
// "child" the name of the child whose records they are, when it has one).

#include "tools/quillora-db/TarArchive.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

class BackupArchive {
public:
    static constexpr int kFormatVersion = 1;
    static constexpr const char* kManifestName = "manifest.json";
    static constexpr const char* kDatabaseName = "user_record.db3";
    static constexpr const char* kSettingsName = "settings.json";
    static constexpr const char* kSheetFolder = "sheets/";

    /// Writes the backup of `dataDir` (ending in '/') to `out`. A row's sheet
    /// is looked for by its name in `dataDir`, wherever the row's path
    /// points; a sheet not there is left out with a line on `warnings`, its
    /// rows kept and its path listed in the manifest's "missing_sheets", and
    /// counted in `sheetsLeftOut`. `childName`, when not empty, is kept in the
    /// manifest, so that whoever reads the archive knows whose it is whatever
    /// the file is called. On failure `error` says why and `out` is untouched.
    static bool create(const std::string& dataDir, const std::string& out, std::ostream& warnings, std::string& error,
                       size_t* sheetsLeftOut = nullptr, const std::string& childName = {});
    /// The rows of each record table ("practice_records": n, ...); a table the
    /// database lacks counts 0. Nothing when a count fails.
    static std::optional<nlohmann::json> rowCounts(sqlite3* db, std::string& error);
    /// A table and its column that holds a sheet's stored path.
    struct PathColumn {
        const char* table;
        const char* column;
    };
    /// Every column that holds a sheet's path: both sheet tables' and the grades'.
    static const std::vector<PathColumn>& sheetPathColumns();
    /// Whether `db` has the table.
    static bool hasTable(sqlite3* db, const std::string& table);
    /// Every row's stored sheet path in sheetPathColumns(), without repeats.
    static std::vector<std::string> storedSheetPaths(sqlite3* db);
};
