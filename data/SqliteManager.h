#pragma once
// The user record database (user_record.db3 in the data folder the caller
// names; the app passes its writable directory):
// practice records and their sheets, favourites, search history and the
// sheets written for searched characters. One operation per statement the
// scenes run; bool results are true when SQLite reports success, ids are -1 on
// failure and 0 when there is no row.

#include "store/ResultRows.h"
#include "store/SqliteConnection.h"
#include "store/SqliteResultTable.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class SqliteManager {
public:
    /// File name of the database inside the writable directory.
    static constexpr const char* kFileName = "user_record.db3";

    /// A manager of the database in `folder` (ending in '/' or not); nothing
    /// is opened yet.
    explicit SqliteManager(const std::string& folder);
    ~SqliteManager() = default;
    SqliteManager(const SqliteManager&) = delete;
    SqliteManager& operator=(const SqliteManager&) = delete;

    /// Opens (creating if missing) the database in the folder. A file
    /// that is not a database is kept as "user_record.db3.corrupt-<seconds>" and a
    /// fresh database takes its place.
    bool openOrCreateSqliteDatebase();
    /// Closes the connection; later operations fail (false or -1).
    void closeDataBase();

    /// Runs a fixed statement and returns its rows (those before a failing step).
    ResultRows searchData(const std::string& sql);
    /// The same with `?` placeholders bound, in order, to the text values.
    ResultRows searchData(const std::string& sql, const std::vector<std::string>& values);

    bool createTable_record_game560();
    bool createTable_font_game560();
    bool createTable_likefont_game560();
    bool createTable_searchfont_game626();
    bool createTable_writefont_game626();

    /// Adds a practice record; the name is bound as text.
    bool insertRecord_game560(const std::string& record_name, int book_no, int book_type, int catalog_index);
    /// Adds a practice record and returns its id, or -1 when the insert failed,
    /// so sheets can never be attached to another record's id.
    int insertRecordReturningId_game560(const std::string& record_name, int book_no, int book_type, int catalog_index);
    /// The connection's last inserted id, read through t_record_game560; -1 when
    /// the last insertRecord_game560 on this manager failed or on a closed handle.
    int getRecordLastId_game560();
    /// 1 when the practice record exists, 0 when it does not, -1 on failure.
    int recordExists_game560(int record_id);
    /// Adds one saved sheet of a practice record.
    bool insertFont_game560(int record_id, int font_index, const std::string& file_path);
    /// Removes a practice record with all its sheets, atomically: all or nothing.
    bool delete_Record_game560(int record_id);

    bool insertLikefont_game560(int book_no, int book_type, int catalog_index, int font_index);
    /// Id of the favourite at that position; 0 when it is not a favourite, -1 on failure.
    int getLikefontIdBySearch_game560(int book_no, int book_type, int catalog_index, int font_index);
    bool delete_Likefont_game560(int id);

    /// Adds a search-history entry; the text is bound, stored byte for byte.
    bool insertTable_searchfont_game626(const std::string& font);
    /// Adds a search-history entry and returns its id, or -1 when the insert failed.
    int insertSearchfontReturningId_game626(const std::string& font);
    /// The connection's last inserted id, read through t_searchfont_game626; -1
    /// when the last insertTable_searchfont_game626 failed or on a closed handle.
    int getSearchfontLastId();
    bool deleteTable_searchfont_game626(int id);

    bool insertTable_writefont_game626(int searchfont_id, const std::string& searchfont_font,
                                       const std::string& font_title, const std::string& file_path);
    bool deleteTable_writefont_game626(int id);

    /// A sheet's grade: the character written, its stars (0 to 3) and the
    /// verdict of each stroke as JSON.
    struct SheetGrade {
        std::string font;
        int stars = 0;
        std::string strokes;
    };
    /// Creates t_sheet_grade when it is missing (opening does this, so an
    /// older database gains it); the other tables are never altered.
    bool createTable_sheet_grade();
    /// insertFont_game560 and the sheet's grade in one transaction: both rows or neither.
    bool insertFontGraded_game560(int record_id, int font_index, const std::string& file_path, const SheetGrade& grade);
    /// insertTable_writefont_game626 and the sheet's grade in one transaction.
    bool insertTable_writefontGraded_game626(int searchfont_id, const std::string& searchfont_font,
                                             const std::string& font_title, const std::string& file_path,
                                             const SheetGrade& grade);
    /// How many rows of either sheet table name a file called `file_name`
    /// (compared by name, in whatever folder the row says); -1 on failure.
    int countSheetRowsNaming(const std::string& file_name);
    /// Stars of the sheet at `file_path`; -1 when it has no grade (or on failure).
    int getSheetStars(const std::string& file_path);

    /// Rows a catalogue change left at their old place because their
    /// character is no longer taught, with that character; the scenes leave
    /// them out rather than show them as the character now at that place.
    static constexpr const char* kEditionKeptSchema =
        "create table if not exists t_edition_kept(kept_table TEXT, row_id INTEGER, font TEXT, "
        "PRIMARY KEY(kept_table, row_id))";
    /// The statement listing the favourites a scene shows: all of them but
    /// those kept aside by a catalogue change (t_edition_kept, present only
    /// once a change kept one). Order and limit are the caller's to append.
    std::string shownFavouritesSql();
    /// The characters of the rows of `table` a catalogue change kept aside,
    /// by row id; empty when it kept none (or on failure).
    std::map<int, std::string> keptCharacters(const std::string& table);
    /// Creates t_edition_kept when it is missing (a catalogue change that keeps a row does this).
    bool createTable_edition_kept();

    /// The database file this manager opens.
    const std::string& path() const { return path_; }
    /// Decimal text of n ("-1", "0", "42").
    static std::string changeIntToString(int n);
    /// SQLite result code of the last operation.
    int getLastResultCode() const { return result_; }
    /// True when the database holds a table of that name; the result code
    /// tells a failed look-up from an absent table.
    bool hasTable(const std::string& name);

private:
    bool run(const std::string& sql, const std::vector<std::string>& values = {});
    int readSingleValue(const std::string& sql);
    bool reopenAfterMovingAside(const std::string& path);
    bool insertGrade(const std::string& file_path, const SheetGrade& grade);
    /// Runs `body` between begin and commit; rolls back (keeping the failing
    /// result code) when any step fails.
    bool inTransaction(const std::function<bool()>& body);
    /// " and id not in (...)" when favourites were kept aside, else empty.
    std::string notKeptFavourites();

    std::string path_;
    SqliteConnection db_;
    int result_ = SQLITE_OK;
    SqliteResultTable lastTable_;
    bool lastRecordInsertFailed_ = false;
    bool lastSearchInsertFailed_ = false;
};
