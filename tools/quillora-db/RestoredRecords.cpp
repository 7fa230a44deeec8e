/*
 * Turns the archive's database bytes into ones fit for the restoring folder, working on a copy in
 * memory. check opens the image, compares its schema, tests values against their declared types,
 * rewrites the sheet paths, compares row counts with the manifest and serialises the result; a
 * step that fails ends the check with its own error. The steps share one connection and their
 * order counts: names read from the database go into SQL text only after its schema has been found
 * to be ours.
 */
#include "tools/quillora-db/RestoredRecords.h"

#include "data/SheetPath.h"
#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"
#include "tools/quillora-db/BackupArchive.h"

#include <map>
#include <vector>

namespace {

using Json = nlohmann::json;

// Doubles each inner quote, as SQL wants in an identifier: a"b becomes "a""b".
std::string quoted(const std::string& identifier) {
    std::string out = "\"";
    for (const char c : identifier) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// The typeof() answers a column of that declared type holds, after SQLite's
// own rules for a column's affinity; empty for a column that takes any.
std::vector<std::string> typesFor(std::string declared) {
    // toupper is undefined for negative values other than EOF, hence the cast to unsigned char
    // first.
    for (char& c : declared) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const auto has = [&](const char* part) { return declared.find(part) != std::string::npos; };
    // The order of the tests is SQLite's own: INT is looked for first, so CHARINT is an integer
    // column, while VARCHAR(20) is text.
    if (has("INT")) return {"integer", "null"};
    if (has("CHAR") || has("CLOB") || has("TEXT")) return {"text", "null"};
    if (declared.empty() || has("BLOB")) return {};
    // What is left, such as REAL or DATETIME, may hold whole numbers too, so integer is allowed
    // beside real.
    return {"real", "integer", "null"};
}

// The list must not be empty, as its first type picks the words; the caller skips columns that
// take any type before it gets here.
std::string inWords(const std::vector<std::string>& types) {
    return types.front() == "integer" ? "an integer" : types.front() == "text" ? "a text" : "a number";
}

// The database as a connection of its own, in memory, with nothing of the
// archive's allowed to run.
bool openImage(SqliteConnection& db, const std::string& bytes, std::string& error) {
    db.open(":memory:", SQLITE_OPEN_READWRITE);
    // The buffer must come from SQLite's allocator, because FREEONCLOSE hands it over to be freed
    // by SQLite, even when sqlite3_deserialize fails. The extra byte keeps the request above zero
    // for an empty database, for which sqlite3_malloc64 would give null.
    auto* image = db.isOpen() ? static_cast<unsigned char*>(sqlite3_malloc64(bytes.size() + 1)) : nullptr;
    if (image == nullptr) {
        error = "out of memory";
        return false;
    }
    std::copy(bytes.begin(), bytes.end(), image);
    const auto size = static_cast<sqlite3_int64>(bytes.size());
    // RESIZEABLE lets the image grow when rebasePaths writes longer paths than the rows held.
    if (sqlite3_deserialize(db.get(), "main", image, size, size + 1,
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) != SQLITE_OK) {
        error = "user_record.db3 cannot be opened";
        return false;
    }
    // Defensive mode refuses SQL that could corrupt the database file, such as direct writes to
    // the schema table.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    // With the schema untrusted, SQLite refuses its views, triggers, defaults and index
    // expressions any function not marked innocuous.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    SqliteStatement integrity(db.get(), "pragma integrity_check");
    // A sound database gives the single row "ok"; otherwise the first row describes a problem,
    // which goes into the error.
    if (!integrity.ok() || integrity.step() != SQLITE_ROW || integrity.columnText(0) != "ok") {
        error = "user_record.db3 fails its integrity check" +
                (integrity.ok() ? ": " + integrity.columnText(0) : std::string(": ") + sqlite3_errmsg(db.get()));
        return false;
    }
    return true;
}

// Sorted by name, so the same database gives the same first error each time.
std::vector<std::string> tablesOf(sqlite3* db) {
    std::vector<std::string> tables;
    SqliteStatement rows(db, "select name from sqlite_master where type='table' order by name");
    while (rows.step() == SQLITE_ROW) tables.push_back(rows.columnText(0));
    return tables;
}

// Every value in a column of its declared type; the first that is not, by row.
bool valuesInTheirTypes(sqlite3* db, std::string& error) {
    for (const std::string& table : tablesOf(db)) {
        std::vector<std::pair<std::string, std::string>> columns;
        SqliteStatement info(db, "select name, type from pragma_table_info(?)");
        if (!info.ok() || !info.bindTexts({table})) break;
        while (info.step() == SQLITE_ROW) columns.push_back({info.columnText(0), info.columnText(1)});
        for (const auto& [column, declared] : columns) {
            const std::vector<std::string> types = typesFor(declared);
            if (types.empty()) continue;
            std::string allowed;
            for (const std::string& type : types) allowed += (allowed.empty() ? "'" : ",'") + type + "'";
            // SQLite may store a value of another type than the column declares, so typeof is
            // asked of the stored values. For an INTEGER column the list is 'integer','null', and
            // a row holding 'abc' comes back with the type text.
            SqliteStatement odd(db, "select rowid, typeof(" + quoted(column) + ") from " + quoted(table) +
                                        " where typeof(" + quoted(column) + ") not in (" + allowed + ") limit 1");
            const int rc = odd.step();
            if (rc == SQLITE_ROW) {
                error = "user_record.db3: row " + odd.columnText(0) + " of " + table + ": " + column + " holds " +
                        odd.columnText(1) + " where our records keep " + inWords(types);
                return false;
            }
            if (rc != SQLITE_DONE) {
                error = "user_record.db3: " + table + ": " + sqlite3_errmsg(db);
                return false;
            }
        }
    }
    return true;
}

// The sheets the manifest says the archive brings, by the paths rows stored.
struct SheetNames {
    std::map<std::string, std::string> byStoredPath;
    std::set<std::string> missingStoredPaths;
    // An archive made before backups listed the sheets they lacked left them
    // out without a word: any row naming a sheet it does not bring is one.
    bool unlisted = false;
};

// Reads the manifest into lookups for rebasePaths. It counts on files being an array of objects
// with a text path, which takeManifest has checked before.
SheetNames sheetNamesOf(const Json& manifest) {
    SheetNames names;
    const std::string folder = BackupArchive::kSheetFolder;
    for (const Json& file : manifest["files"]) {
        const std::string path = file["path"];
        const std::string name = path.rfind(folder, 0) == 0 ? path.substr(folder.size()) : std::string();
        // A name counts only when sheetNameOf gives it back unchanged; an entry outside the sheet
        // folder, such as the database, has an empty name here and is passed over.
        if (SheetPath::sheetNameOf(name) != name || name.empty() || !file.contains("stored_paths") ||
            !file["stored_paths"].is_array())
            continue;
        for (const Json& stored : file["stored_paths"])
            if (stored.is_string()) names.byStoredPath[stored.get<std::string>()] = name;
    }
    // The key's presence decides: an empty missing_sheets array says that no sheet was missing,
    // while no key at all leaves the question open.
    names.unlisted = !manifest.contains("missing_sheets");
    if (!names.unlisted && manifest["missing_sheets"].is_array())
        for (const Json& stored : manifest["missing_sheets"])
            if (stored.is_string()) names.missingStoredPaths.insert(stored.get<std::string>());
    return names;
}

// Each row's sheet path, checked, then written anew inside `folder`.
bool rebasePaths(sqlite3* db, const SheetNames& names, const std::string& folder, std::set<std::string>& missing,
                 std::string& error) {
    for (const auto& [table, column] : BackupArchive::sheetPathColumns()) {
        if (!BackupArchive::hasTable(db, table)) continue;
        // Rows are collected first and updated after the select has ended, since changing a table
        // while stepping through it can make the select meet a row again.
        std::vector<std::pair<long long, std::string>> rewritten;
        SqliteStatement rows(db, std::string("select rowid, typeof(") + column + "), " + column + " from " + table);
        while (rows.step() == SQLITE_ROW) {
            const std::string where = "user_record.db3: row " + rows.columnText(0) + " of " + table;
            // A null is refused here too, though valuesInTheirTypes lets it pass.
            if (rows.columnText(1) != "text") {
                error = where + ": " + column + " holds " + rows.columnText(1) + ", not a sheet's path";
                return false;
            }
            const std::string stored = rows.columnText(2);
            std::string name;
            // A path listed for a brought sheet takes that sheet's name: path P listed for sheet S
            // becomes folder + S. Otherwise the path must be listed as missing, or the manifest be
            // silent about missing sheets; the name is then taken from the path itself and noted
            // in missing, and the row is still rewritten. If neither case gives a name, it stays
            // empty and the archive is refused.
            if (const auto brought = names.byStoredPath.find(stored); brought != names.byStoredPath.end())
                name = brought->second;
            else if ((names.unlisted || names.missingStoredPaths.count(stored)) &&
                     !(name = SheetPath::sheetNameOf(stored)).empty())
                missing.insert(name);
            if (name.empty()) {
                error = where + " names \"" + stored + "\", which is no sheet this archive brings";
                return false;
            }
            rewritten.push_back({rows.columnInt(0), folder + name});
        }
        if (rows.resultCode() != SQLITE_DONE) {
            error = std::string("user_record.db3: ") + table + ": " + sqlite3_errmsg(db);
            return false;
        }
        SqliteStatement update(db, std::string("update ") + table + " set " + column + "=?1 where rowid=?2");
        for (const auto& [rowid, path] : rewritten) {
            // One statement serves all the rows, so it has to be reset before it takes new values.
            update.reset();
            update.bind(1, path).bind(2, rowid);
            if (!update.ok() || !update.run()) {
                error = "user_record.db3: row " + std::to_string(rowid) + " of " + table + ": " + sqlite3_errmsg(db);
                return false;
            }
        }
    }
    return true;
}

bool countsAsListed(sqlite3* db, const Json& manifest, std::string& error) {
    const auto counts = BackupArchive::rowCounts(db, error);
    if (!counts) return false;
    // Goes through the sections counted in the database. A section the manifest lacks gives null,
    // which equals no number, so it is refused like a wrong count; a section that only the
    // manifest has is not looked at.
    for (const auto& [section, count] : counts->items()) {
        if (manifest["counts"].value(section, Json()) != count) {
            error = "user_record.db3 does not hold the rows the manifest counts (" + section + ")";
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<RestoredRecords::Checked> RestoredRecords::check(const std::string& bytes, const Json& manifest,
                                                               const std::string& dataDir, const RecordSchema& schema,
                                                               std::string& error) {
    // A const Json must not be asked through operator[] for a key it lacks, so the shape is tested
    // before sheetNamesOf and countsAsListed use it.
    if (!manifest.is_object() || !manifest.contains("files") || !manifest["files"].is_array() ||
        !manifest.contains("counts") || !manifest["counts"].is_object()) {
        error = "manifest.json is not a backup manifest";
        return std::nullopt;
    }
    SqliteConnection db;
    if (!openImage(db, bytes, error)) return std::nullopt;
    // Before any table is read (the integrity check runs no view or trigger):
    // what the app never made must never run or be read by it.
    if (const std::string stranger = schema.strangerIn(db.get()); !stranger.empty()) {
        error = "user_record.db3 holds " + stranger;
        return std::nullopt;
    }
    Checked checked;
    // The counts can be compared last because rebasePaths rewrites rows but neither adds nor
    // removes any.
    if (!valuesInTheirTypes(db.get(), error) ||
        !rebasePaths(db.get(), sheetNamesOf(manifest), SheetPath::absoluteFolder(dataDir), checked.missingSheets,
                     error) ||
        !countsAsListed(db.get(), manifest, error))
        return std::nullopt;
    sqlite3_int64 outSize = 0;
    // Without flags SQLite returns a fresh allocation holding the rewritten database; it must go
    // back through sqlite3_free, after its bytes have been copied out.
    unsigned char* out = sqlite3_serialize(db.get(), "main", &outSize, 0);
    if (out == nullptr) {
        error = "user_record.db3 cannot be serialised";
        return std::nullopt;
    }
    checked.database.assign(reinterpret_cast<const char*>(out), static_cast<size_t>(outSize));
    sqlite3_free(out);
    return checked;
}
