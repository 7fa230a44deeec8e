/*
 * Keeps the practice database: it opens or replaces the file, creates tables, and runs the
 * statements that save, look up and delete records, sheets, grades, favourites and searches.
 * Writes pass through run(), row reads through searchData() and single numbers through
 * readSingleValue(); all three store their SQLite code in result_, so a caller who needs the code
 * must read it before the next operation. Changes that touch a sheet and its grade are wrapped in
 * inTransaction(). Integers are put into the SQL as decimal text, while caller-supplied text is
 * bound to placeholders. The database has to be opened before the other operations can succeed.
 */
#include "data/SqliteManager.h"

#include "common/Log.h"
#include "store/SqliteTransaction.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace {

using std::to_string;

bool isNotADatabase(int rc) {
    // Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267,
    // and 267 & 0xFF gives 11, SQLITE_CORRUPT.
    const int primary = rc & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// A name beside `path` that does not exist yet, so no earlier copy is overwritten.
std::string freeCorruptName(const std::string& path) {
    const std::string base = path + ".corrupt-" + to_string(static_cast<long long>(std::time(nullptr)));
    std::string candidate = base;
    std::error_code ec;
    // Two moves within the same second share a base name; the second one then gets "-1", the next
    // "-2", and so on.
    for (int n = 1; std::filesystem::exists(candidate, ec); ++n) candidate = base + "-" + to_string(n);
    return candidate;
}

} // namespace

// "data" becomes "data/user_record.db3" and "data/" does not get a second slash. An empty folder
// gives the bare file name, relative to the working directory; it is tested first because back()
// on an empty string is undefined.
SqliteManager::SqliteManager(const std::string& folder)
    : path_(folder.empty() || folder.back() == '/' ? folder + kFileName : folder + "/" + kFileName) {}

bool SqliteManager::openOrCreateSqliteDatebase() {
    lastTable_.reset();
    // The flags describe inserts on the previous connection, so they must not outlive it.
    lastRecordInsertFailed_ = false;
    lastSearchInsertFailed_ = false;
    result_ = db_.open(path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (result_ != SQLITE_OK) return false;
    // Opening never reads the file; the first look at the schema does.
    const int probe = db_.execute("select count(*) from sqlite_master");
    // Only these two codes move the file. Any other probe failure, such as SQLITE_BUSY from a lock
    // held elsewhere, says nothing about the content, so the user's file stays in place.
    if (isNotADatabase(probe)) return reopenAfterMovingAside(path_);
    // Grades are an addition beside the sheets' tables; a database that
    // cannot take the table still opens for everything else.
    createTable_sheet_grade();
    // Creating the grade table wrote its own code to result_; this makes getLastResultCode() agree
    // with the true returned here.
    result_ = SQLITE_OK;
    return true;
}

bool SqliteManager::reopenAfterMovingAside(const std::string& path) {
    // The handle goes first: some systems refuse to rename an open file, and on others the handle
    // would keep following the renamed one.
    db_.close();
    const std::string aside = freeCorruptName(path);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    // Without the rename there is no free name for a new database, so the damaged file is left
    // untouched and the connection stays closed.
    if (ec) {
        common::logWarning("records") << path << ": not a database and cannot be moved aside: " << ec.message();
        result_ = SQLITE_NOTADB;
        return false;
    }
    // A journal left beside the damaged file must not be replayed into the new one.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        // SQLite finds these files by the database name plus the suffix, so each takes the new
        // base name and still belongs to the damaged copy.
        if (std::filesystem::exists(path + suffix, ec)) std::filesystem::rename(path + suffix, aside + suffix, ec);
    }
    common::logWarning("records") << path << ": not a database; kept as " << aside << ", starting a fresh one";
    result_ = db_.open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (result_ != SQLITE_OK) return false;
    createTable_sheet_grade();
    result_ = SQLITE_OK;
    return true;
}

void SqliteManager::closeDataBase() {
    lastTable_.reset();
    db_.close();
}

ResultRows SqliteManager::searchData(const std::string& sql) {
    return searchData(sql, {});
}

// An empty result can mean no match or a failure at the first step; only result_ tells them apart,
// which is why callers test it as well as the rows.
ResultRows SqliteManager::searchData(const std::string& sql, const std::vector<std::string>& values) {
    return db_.query(sql, values, result_);
}

bool SqliteManager::run(const std::string& sql, const std::vector<std::string>& values) {
    result_ = db_.execute(sql, values);
    return result_ == SQLITE_OK;
}

// Takes the first cell of the first row. No row gives 0, which the id look-ups pass on as "not
// found", and a failed statement gives -1.
int SqliteManager::readSingleValue(const std::string& sql) {
    result_ = lastTable_.fill(db_.get(), sql);
    if (result_ != SQLITE_OK) return -1;
    if (lastTable_.rowCount() == 0) return 0;
    return std::atoi(lastTable_.cell(0, 0).c_str());
}

// Without "if not exists", a second call on the same database fails and returns false. The inserts
// name no columns, so the column order here must match their value lists, and the spelling
// book_calalog_index is repeated in the favourites look-up.
bool SqliteManager::createTable_record_game560() {
    return run("create table t_record_game560(id integer primary key autoincrement,record_name "
               "text,book_no integer,book_type integer,book_calalog_index integer)");
}

bool SqliteManager::createTable_font_game560() {
    return run("create table t_font_game560(id integer primary key autoincrement,record_id "
               "integer,font_index integer,file_path text)");
}

bool SqliteManager::createTable_likefont_game560() {
    return run("create table t_likefont_game560(id integer primary key autoincrement,book_no "
               "integer,book_type integer,book_calalog_index integer,font_index integer)");
}

bool SqliteManager::createTable_searchfont_game626() {
    return run("create table if not exists t_searchfont_game626(id integer primary key "
               "autoincrement,font varchar(10))");
}

bool SqliteManager::createTable_writefont_game626() {
    return run("create table if not exists t_writefont_game626(id integer primary key "
               "autoincrement,searchfont_id integer,searchfont_font varchar(10),font_title "
               "text,file_path text)");
}

bool SqliteManager::insertRecord_game560(const std::string& record_name, int book_no, int book_type,
                                         int catalog_index) {
    // NULL lets SQLite assign the id. For book 3, type 1, index 12 the text reads
    // "values(NULL,?,3,1,12)", with the name bound to the placeholder.
    const bool ok = run("insert into t_record_game560 values(NULL,?," + changeIntToString(book_no) + "," +
                            changeIntToString(book_type) + "," + changeIntToString(catalog_index) + ")",
                        {record_name});
    lastRecordInsertFailed_ = !ok;
    return ok;
}

int SqliteManager::insertRecordReturningId_game560(const std::string& record_name, int book_no, int book_type,
                                                   int catalog_index) {
    if (!insertRecord_game560(record_name, book_no, book_type, catalog_index)) return -1;
    // Read straight after the insert on the same connection, before another insert can change the
    // value.
    return static_cast<int>(db_.lastInsertRowId());
}

int SqliteManager::getRecordLastId_game560() {
    // A failed insert leaves last_insert_rowid() as it was, so without this check the id of an
    // earlier row would be returned.
    if (lastRecordInsertFailed_) return -1;
    // The function yields the same number for every row of the table, so the first is enough; an
    // empty table gives 0. The number belongs to the connection's latest insert into any table:
    // after insertFont_game560 it is the sheet's id, not the record's.
    return readSingleValue("select last_insert_rowid() from t_record_game560");
}

int SqliteManager::recordExists_game560(int record_id) {
    const int count = readSingleValue("select count(*) from t_record_game560 where id=" + changeIntToString(record_id));
    return count < 0 ? -1 : (count > 0 ? 1 : 0);
}

bool SqliteManager::insertFont_game560(int record_id, int font_index, const std::string& file_path) {
    return run("insert into t_font_game560 values(NULL," + changeIntToString(record_id) + "," +
                   changeIntToString(font_index) + ",?)",
               {file_path});
}

bool SqliteManager::delete_Record_game560(int record_id) {
    const std::string id = changeIntToString(record_id);
    return inTransaction([&] {
        // The order matters: the grades are found through the record's sheet rows, so deleting
        // those first would leave the grades behind. The table is created first because opening
        // tolerates its absence, and a delete from a missing table would undo the whole removal.
        // An id with no rows still succeeds.
        return createTable_sheet_grade() &&
               run("delete from t_sheet_grade where image_path in (select file_path from t_font_game560 where "
                   "record_id=" +
                   id + ")") &&
               run("delete from t_font_game560 where record_id=" + id) &&
               run("delete from t_record_game560 where id=" + id);
    });
}

bool SqliteManager::inTransaction(const std::function<bool()>& body) {
    SqliteTransaction transaction(db_);
    result_ = transaction.resultCode();
    // If the transaction did not begin, the body is not run. If a step of the body fails, result_
    // already holds that step's code and nothing here overwrites it.
    if (!transaction.ok() || !body()) return false;
    const bool committed = transaction.commit();
    result_ = transaction.resultCode();
    return committed;
}

bool SqliteManager::createTable_sheet_grade() {
    return run("create table if not exists t_sheet_grade(image_path TEXT PRIMARY KEY, font TEXT, stars INTEGER, "
               "strokes TEXT)");
}

// False covers both an absent table and a failed look-up, and the call replaces result_. The
// comparison is case-sensitive, so the name must be spelled as in its create statement.
bool SqliteManager::hasTable(const std::string& name) {
    return !searchData("select name from sqlite_master where type='table' and name=?", {name}).empty();
}

std::string SqliteManager::notKeptFavourites() {
    // Naming a table that does not exist would make the whole favourites query fail, so the
    // condition is added only when the table is there.
    if (!hasTable("t_edition_kept")) return {};
    return " and id not in (select row_id from t_edition_kept where kept_table='t_likefont_game560')";
}

std::map<int, std::string> SqliteManager::keptCharacters(const std::string& table) {
    std::map<int, std::string> kept;
    if (!hasTable("t_edition_kept")) return kept;
    for (const ResultRow& row : searchData("select row_id, font from t_edition_kept where kept_table=?", {table}))
        kept[std::atoi(row.at("row_id").c_str())] = row.at("font");
    return kept;
}

std::string SqliteManager::shownFavouritesSql() {
    // "where 1" is true for every row and gives the appended " and id not in ..." a clause to
    // continue. The text reflects the tables at the time of the call, so build it anew after a
    // catalogue change.
    return "select * from t_likefont_game560 where 1" + notKeptFavourites();
}

bool SqliteManager::createTable_edition_kept() {
    return run(kEditionKeptSchema);
}

bool SqliteManager::insertGrade(const std::string& file_path, const SheetGrade& grade) {
    // image_path is the primary key, so grading the same path again replaces the old grade instead
    // of failing.
    return run("insert or replace into t_sheet_grade values(?,?," + changeIntToString(grade.stars) + ",?)",
               {file_path, grade.font, grade.strokes});
}

bool SqliteManager::insertFontGraded_game560(int record_id, int font_index, const std::string& file_path,
                                             const SheetGrade& grade) {
    return inTransaction([&] {
        return createTable_sheet_grade() && insertFont_game560(record_id, font_index, file_path) &&
               insertGrade(file_path, grade);
    });
}

bool SqliteManager::insertTable_writefontGraded_game626(int searchfont_id, const std::string& searchfont_font,
                                                        const std::string& font_title, const std::string& file_path,
                                                        const SheetGrade& grade) {
    return inTransaction([&] {
        return createTable_sheet_grade() &&
               insertTable_writefont_game626(searchfont_id, searchfont_font, font_title, file_path) &&
               insertGrade(file_path, grade);
    });
}

int SqliteManager::countSheetRowsNaming(const std::string& file_name) {
    int total = 0;
    for (const char* table : {"t_font_game560", "t_writefont_game626"}) {
        const bool exists = hasTable(table);
        // Checked before the next query overwrites result_; otherwise a failed look-up would pass
        // for an absent table and the total would be too low.
        if (result_ != SQLITE_OK) return -1;
        if (!exists) continue;
        // By name: a row may carry the path of the folder before it was moved or restored.
        const ResultRows rows = searchData(std::string("select count(*) as n from ") + table +
                                               " where file_path=?1 or substr(file_path, -length(?1) - 1)='/' || ?1",
                                           {file_name});
        if (result_ != SQLITE_OK || rows.empty()) return -1;
        total += std::atoi(rows.front().at("n").c_str());
    }
    return total;
}

int SqliteManager::getSheetStars(const std::string& file_path) {
    const ResultRows rows = searchData("select stars from t_sheet_grade where image_path=?", {file_path});
    if (result_ != SQLITE_OK || rows.empty()) return -1;
    const auto stars = rows.front().find("stars");
    // Empty text counts as no grade; atoi would turn it into 0, which is a real grade of no stars.
    return stars == rows.front().end() || stars->second.empty() ? -1 : std::atoi(stars->second.c_str());
}

bool SqliteManager::insertLikefont_game560(int book_no, int book_type, int catalog_index, int font_index) {
    return run("insert into t_likefont_game560 values(NULL," + changeIntToString(book_no) + "," +
               changeIntToString(book_type) + "," + changeIntToString(catalog_index) + "," +
               changeIntToString(font_index) + ")");
}

int SqliteManager::getLikefontIdBySearch_game560(int book_no, int book_type, int catalog_index, int font_index) {
    // A favourite kept aside by a catalogue change is excluded, so its position reads as 0, not a
    // favourite. The table does not forbid duplicates, and with several matches one id is
    // returned.
    return readSingleValue("select id from t_likefont_game560 where book_no=" + changeIntToString(book_no) +
                           " and book_type=" + changeIntToString(book_type) +
                           " and book_calalog_index=" + changeIntToString(catalog_index) +
                           " and font_index=" + changeIntToString(font_index) + notKeptFavourites());
}

bool SqliteManager::delete_Likefont_game560(int id) {
    return run("delete from t_likefont_game560 where id=" + changeIntToString(id));
}

bool SqliteManager::insertTable_searchfont_game626(const std::string& font) {
    const bool ok = run("insert into t_searchfont_game626 values(NULL,?)", {font});
    // Remembered for getSearchfontLastId(), which would otherwise report an older id after a
    // failure.
    lastSearchInsertFailed_ = !ok;
    return ok;
}

int SqliteManager::insertSearchfontReturningId_game626(const std::string& font) {
    if (!insertTable_searchfont_game626(font)) return -1;
    return static_cast<int>(db_.lastInsertRowId());
}

int SqliteManager::getSearchfontLastId() {
    if (lastSearchInsertFailed_) return -1;
    return readSingleValue("select last_insert_rowid() from t_searchfont_game626");
}

bool SqliteManager::deleteTable_searchfont_game626(int id) {
    return run("delete from t_searchfont_game626 where id=" + changeIntToString(id));
}

bool SqliteManager::insertTable_writefont_game626(int searchfont_id, const std::string& searchfont_font,
                                                  const std::string& font_title, const std::string& file_path) {
    return run("insert into t_writefont_game626 values(NULL," + changeIntToString(searchfont_id) + ",?,?,?)",
               {searchfont_font, font_title, file_path});
}

bool SqliteManager::deleteTable_writefont_game626(int id) {
    const std::string row = changeIntToString(id);
    // The grade goes before the sheet row because its path is looked up through that row; a
    // failure in either delete keeps both.
    return inTransaction([&] {
        return createTable_sheet_grade() &&
               run("delete from t_sheet_grade where image_path in (select file_path from t_writefont_game626 "
                   "where id=" +
                   row + ")") &&
               run("delete from t_writefont_game626 where id=" + row);
    });
}

std::string SqliteManager::changeIntToString(int n) {
    return to_string(n);
}
