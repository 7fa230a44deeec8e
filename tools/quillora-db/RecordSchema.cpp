/*
 * Builds a reference schema by letting the app's own table-making code fill a scratch database,
 * then compares another database's sqlite_master with it. ofTheApp makes the reference and loads
 * it through read; strangerIn loads the other database through the same function, so both sides
 * have the same shape. The comparison goes one way: an entry the reference lacks or words
 * differently is reported, while a table missing from the other database is not.
 */
#include "tools/quillora-db/RecordSchema.h"

#include "data/SqliteManager.h"
#include "progress/StudyClock.h"
#include "review/ReviewDeck.h"
#include "store/SqliteStatement.h"
#include "tools/quillora-db/ScratchFolder.h"

namespace {

std::string describe(const std::string& type, const std::string& name, const std::optional<std::string>& sql) {
    // SQLite gives a virtual table the type "table" too, so only the start of its SQL tells it
    // apart.
    const bool isVirtual = type == "table" && sql && sql->rfind("CREATE VIRTUAL TABLE", 0) == 0;
    return std::string(isVirtual ? "the virtual table " : "the " + type + " ") + name;
}

} // namespace

std::optional<RecordSchema> RecordSchema::ofTheApp(std::string& error) {
    const ScratchFolder scratch("quillora-schema-");
    if (scratch.path().empty()) {
        error = "no scratch folder to read the records' schema in";
        return std::nullopt;
    }
    {
        // The inner block destroys the manager before the deck, the clock and the read-only
        // connection below turn to the same folder.
        SqliteManager records(scratch.path());
        const bool made = records.openOrCreateSqliteDatebase() && records.createTable_record_game560() &&
                          records.createTable_font_game560() && records.createTable_likefont_game560() &&
                          records.createTable_searchfont_game626() && records.createTable_writefont_game626() &&
                          records.createTable_sheet_grade() && records.createTable_edition_kept();
        if (!made) {
            error = "cannot make the records' schema in " + scratch.path();
            return std::nullopt;
        }
    }
    if (!review::ReviewDeck::open(scratch.path() + SqliteManager::kFileName, error)) return std::nullopt;
    // The time the app counts for the parent's corner.
    if (!progress::StudyClock::createTable(scratch.path(), error)) return std::nullopt;
    SqliteConnection db;
    if (db.open(scratch.path() + SqliteManager::kFileName, SQLITE_OPEN_READONLY) != SQLITE_OK) {
        error = "cannot read the records' schema: " + db.errorMessage();
        return std::nullopt;
    }
    auto entries = read(db.get());
    if (!entries) {
        error = "cannot read the records' schema: " + db.errorMessage();
        return std::nullopt;
    }
    return RecordSchema(std::move(*entries));
}

std::optional<RecordSchema::Entries> RecordSchema::read(sqlite3* db) {
    SqliteStatement rows(db, "select type, name, tbl_name, sql from sqlite_master");
    Entries entries;
    while (rows.step() == SQLITE_ROW) {
        std::optional<std::string> sql;
        if (!rows.columnIsNull(3)) sql = rows.columnText(3);
        entries[{rows.columnText(0), rows.columnText(1)}] = {rows.columnText(2), sql};
    }
    // An end other than SQLITE_DONE gives nothing: a list cut short by an error would hide
    // strangers, or make our own tables look like strangers.
    if (rows.resultCode() != SQLITE_DONE) return std::nullopt;
    return entries;
}

std::string RecordSchema::strangerIn(sqlite3* db) const {
    const auto theirs = read(db);
    if (!theirs) return std::string("its schema cannot be read: ") + sqlite3_errmsg(db);
    for (const auto& [key, entry] : *theirs) {
        const auto& [type, name] = key;
        // A trigger x gives the key (trigger, x), which entries_ does not hold, so the answer is
        // "the trigger x, which our records never have".
        const auto ours = entries_.find(key);
        if (ours == entries_.end()) return describe(type, name, entry.second) + ", which our records never have";
        if (ours->second != entry) return describe(type, name, entry.second) + ", laid out otherwise than ours";
    }
    return {};
}
