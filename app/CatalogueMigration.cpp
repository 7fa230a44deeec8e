/*
 * Moves saved rows from the places of an older catalogue edition to where the same characters
 * stand in the current one. migrate compares the database's user_version with the package's
 * edition, then re-files the rows and writes the new number in one transaction, so that neither is
 * stored without the other. Favourites and sheets are turned into characters, chiefly with the old
 * edition's table, and looked up in an index of the current catalogue. Those whose character has
 * no place there are noted, so a later edition can try again. Remembered lessons are moved by a
 * separate call outside the transaction.
 */
#include "app/CatalogueMigration.h"

#include "app/TextbookProgress.h"
#include "common/Log.h"
#include "data/SqliteManager.h"
#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"
#include "store/SqliteTransaction.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>
#include <vector>

namespace {

// An edition table is about 20 KB; a file far larger is not one of ours.
constexpr std::uintmax_t kMaxEditionFileBytes = 4u << 20;

// These names are also stored as keys in t_edition_kept, so changing one cuts off the notes
// already made under it.
constexpr const char* kFavourites = "t_likefont_game560";
constexpr const char* kSheets = "t_font_game560";

// The order of the fields matters twice: places are built from brace lists in this order, and
// comparison goes book, type, catalog, font, which lets them serve as set and map keys. A font of
// 0 stands for a whole lesson in refileRecord.
struct Place {
    int book = 0;
    int type = 0;
    int catalog = 0;
    int font = 0;
    auto tie() const { return std::tie(book, type, catalog, font); }
    bool operator<(const Place& other) const { return tie() < other.tie(); }
    std::string key() const { return catalogue::Keys::positionKey(book, type, catalog, font); }
};

std::optional<std::string> readSmallFile(const std::string& path, std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = path + ": " + ec.message();
        return std::nullopt;
    }
    // The limit is 4,194,304 bytes, and a file of exactly that size still passes. Checking first
    // keeps an oversized file from being loaded into memory.
    if (size > kMaxEditionFileBytes) {
        error = path + ": too large for an edition file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Copying through the stream buffer leaves the state of in alone, so this catches a file that
    // could not be opened. An empty file sets a fail bit on text only and comes back as an empty
    // string, which the parsers have to judge.
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    return text.str();
}

// Where each character of the current catalogue is, per table, in walk order.
class CurrentPlaces {
public:
    explicit CurrentPlaces(const catalogue::Reader& reader) {
        // Books 1 to 12 (a catalogue may leave some out), and any beyond while present.
        const auto present = [&](int book) {
            return reader.lessonCount(book, 1) > 0 || reader.lessonCount(book, 2) > 0;
        };
        // Up to kBookCount a gap is passed over; beyond it the first absent book ends the walk.
        // With 12 books, book 13 is read if present, but without a book 13 a book 14 is not
        // reached. The order of this walk decides which place counts as a character's first.
        for (int book = 1; book <= TextbookProgress::kBookCount || present(book); ++book) {
            for (int type : {catalogue::kRecogniseTable, catalogue::kWriteTable}) {
                for (const auto& lesson : reader.lessons(book, type)) {
                    for (const auto& character : reader.characters(book, type, lesson.catalog))
                        places_[character.text].push_back({book, type, lesson.catalog, character.font});
                }
            }
        }
    }

    /// Where `character` is now: in table `type` if it is there, else in the
    /// other table; within a table in `book` if it is there, else its first place.
    std::optional<Place> find(const std::string& character, int type, int book) const {
        const auto found = places_.find(character);
        if (character.empty() || found == places_.end()) return std::nullopt;
        // The table outweighs the book. A character sought for the recognise table and book 3,
        // which now stands in that table in book 5 and in the write table in book 3, is found in
        // book 5; the write table is tried only when the recognise table lacks it.
        for (const int table : {type, TextbookProgress::otherType(type)}) {
            const Place* first = nullptr;
            for (const Place& place : found->second) {
                if (place.type != table) continue;
                if (place.book == book) return place;
                if (first == nullptr) first = &place;
            }
            if (first != nullptr) return *first;
        }
        return std::nullopt;
    }

    bool empty() const { return places_.empty(); }

private:
    std::map<std::string, std::vector<Place>> places_;
};

// One migration's work on an open connection, inside its transaction.
class Refiling {
public:
    // Apart from the edition number and the notes, everything is held by reference, so the
    // connection, tables and counters must outlive this object.
    Refiling(SqliteConnection& db, const catalogue::EditionTable& old, int oldEdition, const CurrentPlaces& now,
             CatalogueMigration::Counts& counts)
        : db_(db), old_(old), oldEdition_(oldEdition), now_(now), counts_(counts) {}

    // The notes come first because the later steps ask them for a row's character. A table the
    // database does not have counts as done, not as a failure; false from any step makes the
    // caller give up the whole migration.
    bool run() {
        if (!loadKept()) return false;
        if (hasTable(kFavourites) && !favourites()) return false;
        if (hasTable("t_record_game560") && hasTable(kSheets) && !records()) return false;
        return !hasTable("t_review_card") || reviewCards();
    }

private:
    bool hasTable(const char* name) {
        SqliteStatement find(db_.get(), "select 1 from sqlite_master where type = 'table' and name = ?");
        find.bind(1, name);
        return find.step() == SQLITE_ROW;
    }

    bool loadKept() {
        // Runs the schema before the select, so the table can be read even in a database that has
        // never kept a row.
        if (db_.execute(SqliteManager::kEditionKeptSchema) != SQLITE_OK) return false;
        SqliteStatement read(db_.get(), "select kept_table, row_id, font from t_edition_kept");
        int rc;
        while ((rc = read.step()) == SQLITE_ROW) kept_[{read.columnText(0), read.columnInt(1)}] = read.columnText(2);
        // The loop ends at any code that is not a row. Only SQLITE_DONE means that all rows were
        // read; anything else must fail, or the migration would commit with some rows not
        // re-filed. The other readers here check the same way.
        return rc == SQLITE_DONE;
    }

    // The character a row was made for: noted when it was kept, else read
    // with the table of its edition.
    std::string characterOf(const char* table, long long id, const Place& at) const {
        // The note wins because a kept row still holds the place of the edition it was kept from.
        // A row kept while going from edition 1 to 2 has an edition 1 place when edition 3
        // arrives, and edition 2's table could name another character there.
        const auto noted = kept_.find({table, id});
        if (noted != kept_.end()) return noted->second;
        return old_.character(at.book, at.type, at.catalog, at.font);
    }

    // Notes the character because the next migration will load a newer table, which may no longer
    // tell what this place meant. The caller leaves the row's place unchanged.
    bool keep(const char* table, long long id, const std::string& character, const Place& at) {
        common::logWarning("records") << table << " row " << id << " (" << at.key() << ", " << character
                                      << ") is not in the current catalogue; kept as it was";
        // Counts rows kept in this run, including those an earlier migration had already noted.
        ++counts_.kept;
        SqliteStatement note(db_.get(), "insert or replace into t_edition_kept values (?, ?, ?)");
        note.bind(1, table).bind(2, id).bind(3, character);
        return note.run();
    }

    // Removes the note once its row is re-filed or deleted. Left behind, it would override the old
    // table in characterOf at the next migration and send the row after an outdated character.
    // Rows without a note at the start need no statement.
    bool unnote(const char* table, long long id) {
        if (!kept_.count({table, id})) return true;
        SqliteStatement drop(db_.get(), "delete from t_edition_kept where kept_table = ? and row_id = ?");
        drop.bind(1, table).bind(2, id);
        return drop.run();
    }

    bool favourites();
    bool records();
    bool refileRecord(long long id, const std::string& name, const Place& lesson);
    bool reviewCards();

    SqliteConnection& db_;
    const catalogue::EditionTable& old_;
    int oldEdition_;
    const CurrentPlaces& now_;
    CatalogueMigration::Counts& counts_;
    // Table name and row id to character, as loaded at the start. keep() does not add to it, so it
    // tells only of earlier migrations.
    std::map<std::pair<std::string, long long>, std::string> kept_;
};

bool Refiling::favourites() {
    struct Row {
        long long id;
        Place at;
    };
    // All rows are read before the first write, since changing a table during a select on it can
    // make SQLite skip rows or meet them again.
    std::vector<Row> rows;
    {
        SqliteStatement read(db_.get(), "select id, book_no, book_type, book_calalog_index, font_index from "
                                        "t_likefont_game560 order by id");
        int rc;
        while ((rc = read.step()) == SQLITE_ROW)
            rows.push_back(
                {read.columnInt(0),
                 {int(read.columnInt(1)), int(read.columnInt(2)), int(read.columnInt(3)), int(read.columnInt(4))}});
        if (rc != SQLITE_DONE) return false;
    }
    // Holds the places given out in this run, not those of rows left where they were. Rows come in
    // id order, so if favourites 4 and 9 lead to the same place, 4 keeps it and 9 is deleted. The
    // same character liked in both tables stays twice if it still has a place in each.
    std::set<Place> taken;
    for (const Row& row : rows) {
        const std::string character = characterOf(kFavourites, row.id, row.at);
        // With no character there is nothing to note or look up, so the row is neither counted nor
        // changed.
        if (character.empty()) {
            common::logWarning("records") << "favourite " << row.id << " at " << row.at.key()
                                          << " names no character of edition " << oldEdition_ << "; left as it was";
            continue;
        }
        const auto place = now_.find(character, row.at.type, row.at.book);
        if (!place) {
            if (!keep(kFavourites, row.id, character, row.at)) return false;
            continue;
        }
        if (!taken.insert(*place).second) {
            // The same character liked twice (in two tables, or two books of
            // the old order): one heart shows it.
            SqliteStatement drop(db_.get(), "delete from t_likefont_game560 where id = ?");
            drop.bind(1, row.id);
            if (!drop.run() || !unnote(kFavourites, row.id)) return false;
            ++counts_.favouritesMerged;
            continue;
        }
        SqliteStatement move(db_.get(), "update t_likefont_game560 set book_no = ?, book_type = ?, "
                                        "book_calalog_index = ?, font_index = ? where id = ?");
        move.bind(1, place->book).bind(2, place->type).bind(3, place->catalog).bind(4, place->font).bind(5, row.id);
        if (!move.run() || !unnote(kFavourites, row.id)) return false;
        // The update also runs for a row that is already in the right place; only a changed key
        // counts as a move.
        if (place->key() != row.at.key()) ++counts_.favouritesMoved;
    }
    return true;
}

bool Refiling::records() {
    struct Record {
        long long id;
        std::string name;
        Place lesson;
    };
    // The list is complete before any record is re-filed. Records that refileRecord inserts for
    // split sheets are therefore not visited, which matters because their numbers are already
    // current and would be misread with the old table.
    std::vector<Record> records;
    {
        SqliteStatement read(db_.get(), "select id, record_name, book_no, book_type, book_calalog_index from "
                                        "t_record_game560 order by id");
        int rc;
        while ((rc = read.step()) == SQLITE_ROW)
            records.push_back({read.columnInt(0),
                               read.columnText(1),
                               {int(read.columnInt(2)), int(read.columnInt(3)), int(read.columnInt(4)), 0}});
        if (rc != SQLITE_DONE) return false;
    }
    for (const Record& record : records) {
        if (!refileRecord(record.id, record.name, record.lesson)) return false;
    }
    return true;
}

// Moves each sheet of a record to its character's place. Sheets that now
// belong to other lessons go, in their order, to new records of the same
// name (the first lesson met keeps the record's row); a sheet whose
// character is gone stays at its old place with its record's old lesson.
bool Refiling::refileRecord(long long id, const std::string& name, const Place& lesson) {
    // from is the place under the old edition, to the current one. kept is set whenever no new
    // place was found, also for a sheet whose character is unknown; to then equals from.
    struct Sheet {
        long long id;
        Place from;
        Place to;
        bool kept = false;
    };
    std::vector<Sheet> sheets;
    {
        // The grade table may be absent, and naming it in the query would then fail. Where it
        // exists, the left join still returns ungraded sheets, with an empty character.
        const bool graded = hasTable("t_sheet_grade");
        SqliteStatement read(db_.get(), graded
                                            ? "select f.id, f.font_index, coalesce(g.font, '') from t_font_game560 f "
                                              "left join t_sheet_grade g on g.image_path = f.file_path "
                                              "where f.record_id = ? order by f.id"
                                            : "select id, font_index, '' from t_font_game560 where record_id = ? "
                                              "order by id");
        read.bind(1, id);
        int rc;
        while ((rc = read.step()) == SQLITE_ROW) {
            Place at = lesson;
            at.font = int(read.columnInt(1));
            const long long sheet = read.columnInt(0);
            std::string character = read.columnText(2);
            // The character comes from the grade if there is one, then from an earlier note, and
            // last from the old table.
            if (character.empty()) character = characterOf(kSheets, sheet, at);
            const auto place = character.empty() ? std::nullopt : now_.find(character, at.type, at.book);
            // A known character without a place is noted here. An unknown one is not, since a note
            // could say nothing about it.
            if (!place && !character.empty() && !keep(kSheets, sheet, character, at)) return false;
            sheets.push_back({sheet, at, place.value_or(at), !place});
        }
        if (rc != SQLITE_DONE) return false;
    }
    // Without sheets nothing shows where the record belongs now, so its row stays unchanged.
    if (sheets.empty()) return true;
    std::map<Place, long long> recordOfLesson; // a lesson (font 0) -> its record's id
    // Works on a copy: the font is cleared for the lookup only, and sheet.to keeps its own for the
    // update below.
    const auto lessonOf = [](Place p) { return p.font = 0, p; };
    // If record 7 has three sheets that now belong to lessons A, B and A, the first turns row 7
    // into lesson A, the second inserts a new record for B, and the third finds A in the map and
    // stays with row 7. That counts as one split.
    for (const Sheet& sheet : sheets) {
        const Place to = lessonOf(sheet.to);
        auto found = recordOfLesson.find(to);
        if (found == recordOfLesson.end()) {
            long long target = id;
            // An empty map marks the first lesson met, which reuses the existing row; target is
            // already that row's id.
            if (recordOfLesson.empty()) {
                SqliteStatement move(db_.get(), "update t_record_game560 set book_no = ?, book_type = ?, "
                                                "book_calalog_index = ? where id = ?");
                move.bind(1, to.book).bind(2, to.type).bind(3, to.catalog).bind(4, id);
                if (!move.run()) return false;
            } else {
                // There is no column list, so the values must match the table's columns in number
                // and order. NULL leaves the id to SQLite, and it has to be read back before
                // another insert.
                SqliteStatement split(db_.get(), "insert into t_record_game560 values (NULL, ?, ?, ?, ?)");
                split.bind(1, name).bind(2, to.book).bind(3, to.type).bind(4, to.catalog);
                if (!split.run()) return false;
                target = db_.lastInsertRowId();
                ++counts_.recordsSplit;
            }
            found = recordOfLesson.emplace(to, target).first;
        }
        SqliteStatement move(db_.get(), "update t_font_game560 set record_id = ?, font_index = ? where id = ?");
        move.bind(1, found->second).bind(2, sheet.to.font).bind(3, sheet.id);
        // A kept sheet must not be unnoted: if an earlier migration had noted it as well, this
        // would delete the note that keep() has just written.
        if (!move.run() || (!sheet.kept && !unnote(kSheets, sheet.id))) return false;
        if (sheet.to.key() != sheet.from.key()) ++counts_.sheetsMoved;
    }
    return true;
}

bool Refiling::reviewCards() {
    struct CardRow {
        long long id;
        std::string character;
        int kind;
        int book;
    };
    std::vector<CardRow> cards;
    {
        SqliteStatement read(db_.get(), "select id, character, kind, book_no from t_review_card order by id");
        int rc;
        while ((rc = read.step()) == SQLITE_ROW)
            cards.push_back({read.columnInt(0), read.columnText(1), int(read.columnInt(2)), int(read.columnInt(3))});
        if (rc != SQLITE_DONE) return false;
    }
    for (const CardRow& card : cards) {
        // A card is its character's; only where its book's words come from moves.
        const auto place = now_.find(card.character, card.kind, card.book);
        // A card without a place keeps its old numbers and needs no note, because the row itself
        // carries the character for a later migration.
        if (!place) continue;
        SqliteStatement move(db_.get(), "update t_review_card set book_no = ?, book_type = ?, catalog_index = ?, "
                                        "font_index = ? where id = ?");
        move.bind(1, place->book).bind(2, place->type).bind(3, place->catalog).bind(4, place->font).bind(5, card.id);
        if (!move.run()) return false;
        // Counts every card that has a place, even if its numbers stay the same, unlike the
        // counters for favourites and sheets.
        ++counts_.cardsMoved;
    }
    return true;
}

// SQLite reports user_version 0 for a database that was never marked, and that is taken as edition
// 1: 0 gives 1, 3 gives 3. No value means that the number could not be read at all.
std::optional<int> readEdition(SqliteConnection& db) {
    SqliteStatement version(db.get(), "pragma user_version");
    if (version.step() != SQLITE_ROW) return std::nullopt;
    return std::max<int>(1, int(version.columnInt(0)));
}

// Extended result codes carry the primary code in their low byte. SQLITE_BUSY_SNAPSHOT, 517, masks
// to 5, which is SQLITE_BUSY.
bool isBusy(int rc) {
    return (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED;
}

// The re-filing inside the migration's open transaction; nothing when every
// row was re-filed, else what the migration ends with.
std::optional<CatalogueMigration::Outcome> refileLocked(SqliteConnection& db, const std::string& databasePath,
                                                        const catalogue::EditionTable& old, int edition,
                                                        int currentEdition, const catalogue::Reader& current,
                                                        CatalogueMigration::Counts& made) {
    using Outcome = CatalogueMigration::Outcome;
    // Read once more inside the lock: another start may have migrated meanwhile.
    const auto locked = readEdition(db);
    if (!locked) return Outcome::Failed;
    // Going on would read places that have already been moved with the old table and scatter the
    // rows.
    if (*locked >= currentEdition) return Outcome::UpToDate;
    // Built only after the cheap checks, since it walks the whole catalogue.
    const CurrentPlaces now(current);
    if (now.empty()) {
        // A package without its catalogue would have every row kept aside.
        common::logWarning("records") << "the catalogue is empty; records of edition " << edition
                                      << " are re-filed at a start that has one";
        return Outcome::Failed;
    }
    if (!Refiling(db, old, edition, now, made).run()) {
        common::logWarning("records") << databasePath << ": re-filing records of edition " << edition << " failed ("
                                      << db.errorMessage() << "); nothing was changed";
        // run() tells only success or failure, so the connection's last error code decides whether
        // another user of the database was in the way.
        return isBusy(sqlite3_errcode(db.get())) ? Outcome::Busy : Outcome::Failed;
    }
    return std::nullopt;
}

} // namespace

// No edition file means edition 1, matching a database without a number. A file that is there but
// gives no number yields 0 instead, so that a damaged package is not mistaken for the first
// edition.
int CatalogueMigration::packageEdition(const std::string& packageDir) {
    const std::string path =
        (std::filesystem::path(packageDir) / catalogue::EditionTable::kCurrentEditionFile).string();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return 1;
    std::string error;
    const auto text = readSmallFile(path, error);
    const auto edition = text ? catalogue::EditionTable::parseEditionNumber(*text) : std::nullopt;
    if (!edition) {
        common::logWarning("records") << path << ": no edition number" << (error.empty() ? "" : ": ") << error
                                      << "; the records are left as they are";
        return 0;
    }
    return *edition;
}

CatalogueMigration::EditionSource CatalogueMigration::packageEditions(const std::string& packageDir) {
    // The folder is captured by value because the returned function is called after this one has
    // ended. No table is read until an edition is asked for.
    return [packageDir](int edition, std::string& error) -> std::optional<catalogue::EditionTable> {
        const std::string path =
            (std::filesystem::path(packageDir) / catalogue::EditionTable::fileName(edition)).string();
        const auto text = readSmallFile(path, error);
        if (!text) return std::nullopt;
        auto table = catalogue::EditionTable::parse(*text, error);
        if (!table) error = path + ": " + error;
        return table;
    };
}

std::optional<int> CatalogueMigration::databaseEdition(const std::string& databasePath) {
    SqliteConnection db;
    // Opened read-only and without the create flag, so asking about a missing database gives no
    // value and does not create the file.
    if (db.open(databasePath, SQLITE_OPEN_READONLY) != SQLITE_OK) return std::nullopt;
    return readEdition(db);
}

// For a package of edition 3: a new database is only marked 3; one marked 0 or 1 is re-filed
// straight from edition 1's table, without passing through edition 2; one at 3 or above is left
// alone. Only the second case returns Migrated.
CatalogueMigration::Outcome CatalogueMigration::migrate(const std::string& databasePath, int currentEdition,
                                                        const EditionSource& editions, const catalogue::Reader& current,
                                                        Counts* counts) {
    std::error_code ec;
    // Asked before opening, because opening may create the file. A new database would otherwise
    // read as edition 1 and be taken for one with old records.
    const bool fresh = !std::filesystem::exists(databasePath, ec);
    SqliteConnection db;
    if (db.open(databasePath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) != SQLITE_OK) {
        common::logWarning("records") << "cannot open " << databasePath
                                      << " to check its catalogue edition: " << db.errorMessage();
        return Outcome::Failed;
    }
    const auto edition = readEdition(db);
    if (!edition) {
        // Not a database, or a busy one: the scenes deal with the first, the next start with the second.
        const int rc = db.execute("select 1");
        common::logWarning("records") << databasePath << ": cannot read its catalogue edition (" << db.errorMessage()
                                      << "); records are re-filed at a later start";
        return isBusy(rc) ? Outcome::Busy : Outcome::Failed;
    }
    if (*edition > currentEdition && !fresh) {
        // Made by a newer program: its places are of a catalogue this package lacks.
        common::logWarning("records") << databasePath << " is of catalogue edition " << *edition
                                      << ", newer than this package's " << currentEdition << "; left as it is";
        return Outcome::UpToDate;
    }
    // A new database goes on, since its number still has to be written. Past this line it is
    // either new or older than the package.
    if (*edition == currentEdition && !fresh) return Outcome::UpToDate;

    // Stays empty for a new database, which skips the re-filing and makes the result UpToDate. The
    // table is loaded before the transaction begins, so the lock is not held while a file is read.
    std::optional<catalogue::EditionTable> old;
    if (!fresh && *edition < currentEdition) {
        std::string error;
        old = editions(*edition, error);
        if (!old) {
            common::logWarning("records")
                << "no table of catalogue edition " << *edition << " (" << error << "); the records stay as they are";
            return Outcome::Failed;
        }
    }
    // The returns between here and the commit leave it to this object to undo what was done.
    SqliteTransaction transaction(db);
    if (!transaction.ok()) {
        const bool busy = isBusy(transaction.resultCode());
        common::logWarning("records") << databasePath << (busy ? " is busy" : " cannot be written") << " ("
                                      << db.errorMessage() << "); records of edition " << *edition
                                      << " are re-filed at the next start";
        return busy ? Outcome::Busy : Outcome::Failed;
    }
    Counts made;
    if (old) {
        if (const auto stopped = refileLocked(db, databasePath, *old, *edition, currentEdition, current, made))
            return *stopped;
    }
    const int marked = db.execute("pragma user_version = " + std::to_string(currentEdition));
    if (marked != SQLITE_OK || !transaction.commit()) {
        // A failed commit has rolled back by now: its own code says why.
        const int rc = marked != SQLITE_OK ? marked : transaction.resultCode();
        common::logWarning("records") << databasePath << ": cannot record catalogue edition " << currentEdition << " ("
                                      << sqlite3_errstr(rc) << "); nothing was changed, the next start tries again";
        return isBusy(rc) ? Outcome::Busy : Outcome::Failed;
    }
    // Handed out only after the commit; on a failure the caller's counters stay untouched.
    if (counts) *counts = made;
    if (!old) return Outcome::UpToDate;
    common::logInfo("records") << "records re-filed from catalogue edition " << *edition << " to " << currentEdition
                               << ": " << made.favouritesMoved << " favourites moved, " << made.favouritesMerged
                               << " merged, " << made.sheetsMoved << " sheets moved, " << made.recordsSplit
                               << " records split, " << made.cardsMoved << " review cards placed, " << made.kept
                               << " kept as they were";
    return Outcome::Migrated;
}

// A lesson is followed through one of its characters, the one at font 1. If lesson 5 of a book is
// remembered and that character now stands in lesson 7 of the same book and table, 7 is written.
void CatalogueMigration::moveRememberedLessons(const catalogue::EditionTable& old, const catalogue::Reader& current,
                                               const std::function<int(const std::string&)>& read,
                                               const std::function<void(const std::string&, int)>& write) {
    const CurrentPlaces now(current);
    for (int book = 1; book <= TextbookProgress::kBookCount; ++book) {
        for (int type : {catalogue::kRecogniseTable, catalogue::kWriteTable}) {
            const std::string key = TextbookProgress::lessonKey(book, type);
            const int lesson = read(key);
            if (lesson == 0) continue;
            // The fallback for when the character leads nowhere: the number stays if the book
            // still has such a lesson, else it becomes 1. A remembered 5 in a book that now has 4
            // lessons gives 1.
            int moved = lesson > current.lessonCount(book, type) || lesson < 0 ? 1 : lesson;
            const auto place = now.find(old.character(book, type, lesson, 1), type, book);
            // The key belongs to one book and table, so a lesson number found in another book or
            // table would be meaningless under it.
            if (place && place->book == book && place->type == type) moved = place->catalog;
            if (moved != lesson) write(key, moved);
        }
    }
}
