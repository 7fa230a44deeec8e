/*
 * Runs SqliteManager against real database files in temporary folders and checks what it returns
 * as well as what ends up on disk. The UserRecords fixture opens an empty database for each test,
 * and tests that need the regular tables call createAll() first. Failures are provoked from inside
 * SQLite, with triggers that abort a chosen statement, so rollback and error results are seen
 * through the same calls that normally succeed. Plain TEST cases build their own folder when the
 * starting file must be unusable, foreign or older. Results are mostly read back with searchData,
 * which returns each row as a map from column name to text.
 */
#include "data/SqliteManager.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

class UserRecords : public testing::Test {
protected:
    // A fatal failure here makes googletest skip the test body, so no test runs on a database that
    // did not open. Only the open happens here, which leaves each test free to decide when the
    // tables appear.
    void SetUp() override { ASSERT_TRUE(db_.openOrCreateSqliteDatebase()); }

    // Each result goes into its own variable so that all five creates run even when an early one
    // fails; chaining the calls with && would stop at the first false.
    bool createAll() {
        const bool a = db_.createTable_record_game560();
        const bool b = db_.createTable_font_game560();
        const bool c = db_.createTable_likefont_game560();
        const bool d = db_.createTable_searchfont_game626();
        const bool e = db_.createTable_writefont_game626();
        return a && b && c && d && e;
    }

    // The table name is pasted into the SQL, so pass only fixed names. A failed query also gives
    // no rows, so 0 alone does not tell an empty table from a missing one.
    size_t count(const std::string& table) { return db_.searchData("select * from " + table).size(); }

    // Must stay above db_: members are built in declaration order and db_ takes its path from this
    // folder. Destruction runs the other way, so the manager goes before the folder.
    TemporaryFolder dir_;
    SqliteManager db_{dir_.path()};
};

TEST_F(UserRecords, CreatingTwiceKeepsTablesAndRows) {
    ASSERT_TRUE(createAll());
    ASSERT_TRUE(db_.insertRecord_game560("r", 1, 1, 1));
    ASSERT_TRUE(db_.insertTable_searchfont_game626("\xE5\xAD\x97"));
    // Closing first means the second manager has to find the tables and rows in the file, not in
    // state held by this connection.
    db_.closeDataBase();

    SqliteManager again(dir_.path());
    ASSERT_TRUE(again.openOrCreateSqliteDatebase());
    // The textbook tables use plain "create table" and fail once they exist.
    EXPECT_FALSE(again.createTable_record_game560());
    EXPECT_FALSE(again.createTable_font_game560());
    EXPECT_FALSE(again.createTable_likefont_game560());
    EXPECT_NE(again.getLastResultCode(), SQLITE_OK);
    EXPECT_TRUE(again.createTable_searchfont_game626());
    EXPECT_TRUE(again.createTable_writefont_game626());
    EXPECT_EQ(again.searchData("select * from t_record_game560").size(), 1u);
    EXPECT_EQ(again.searchData("select * from t_searchfont_game626").size(), 1u);
}

TEST_F(UserRecords, PracticeRecordsAndSheetsRoundTrip) {
    ASSERT_TRUE(createAll());
    // Two ways to learn a new id are compared: this insert returns it directly, while the plain
    // insert below only reports success and needs getRecordLastId_game560() afterwards.
    const int first = db_.insertRecordReturningId_game560("book1-x-lesson 2024-3-5 9:7", 1, 2, 3);
    ASSERT_GE(first, 1);
    EXPECT_EQ(db_.getRecordLastId_game560(), first);
    ASSERT_TRUE(db_.insertRecord_game560("second", 4, 1, 10));
    const int second = db_.getRecordLastId_game560();
    // Holds because the table is fresh and nothing was deleted in between, so the ids are
    // consecutive.
    EXPECT_EQ(second, first + 1);
    ASSERT_TRUE(db_.insertFont_game560(first, 1, "/tmp/image_1_1.png"));
    ASSERT_TRUE(db_.insertFont_game560(first, 2, "/tmp/image_1_2.png"));
    ASSERT_TRUE(db_.insertFont_game560(second, 1, "/tmp/image_2_1.png"));

    const ResultRows records = db_.searchData("select * from t_record_game560 order by id");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].at("record_name"), "book1-x-lesson 2024-3-5 9:7");
    // Integer columns come back as text too, hence the quoted numbers in these checks.
    EXPECT_EQ(records[0].at("book_no"), "1");
    EXPECT_EQ(records[0].at("book_type"), "2");
    EXPECT_EQ(records[0].at("book_calalog_index"), "3");
    EXPECT_EQ(records[1].at("book_calalog_index"), "10");

    const ResultRows sheets =
        db_.searchData("select * from t_font_game560 where record_id=" + SqliteManager::changeIntToString(first) +
                       " order by font_index");
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[1].at("font_index"), "2");
    EXPECT_EQ(sheets[1].at("file_path"), "/tmp/image_1_2.png");

    // Three sheets exist, two of them under the first record. Deleting that record must take
    // exactly those two, leaving one row that belongs to the second.
    ASSERT_TRUE(db_.delete_Record_game560(first));
    EXPECT_EQ(count("t_record_game560"), 1u);
    const ResultRows left = db_.searchData("select * from t_font_game560");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].at("record_id"), SqliteManager::changeIntToString(second));
    // A record without sheets still goes.
    ASSERT_TRUE(db_.insertRecord_game560("no sheets", 1, 1, 1));
    const int bare = db_.getRecordLastId_game560();
    EXPECT_TRUE(db_.delete_Record_game560(bare));
    EXPECT_EQ(count("t_record_game560"), 1u);
}

TEST_F(UserRecords, DeletingARecordIsAllOrNothing) {
    ASSERT_TRUE(createAll());
    const int id = db_.insertRecordReturningId_game560("r", 1, 1, 1);
    ASSERT_TRUE(db_.insertFont_game560(id, 1, "a.png"));
    ASSERT_TRUE(db_.insertFont_game560(id, 2, "b.png"));
    // Make the second delete fail after the first has run.
    db_.searchData("create trigger keep before delete on t_record_game560 "
                   "begin select raise(abort, 'kept'); end");
    EXPECT_FALSE(db_.delete_Record_game560(id));
    EXPECT_NE(db_.getLastResultCode(), SQLITE_OK);
    // raise(abort) undoes only the statement that fired the trigger and leaves the transaction
    // open. The sheets deleted just before come back only if the manager rolls back, so 2 here
    // proves that it does.
    EXPECT_EQ(count("t_font_game560"), 2u);
    EXPECT_EQ(count("t_record_game560"), 1u);
    // The connection is usable afterwards, with no transaction left open.
    db_.searchData("drop trigger keep");
    EXPECT_TRUE(db_.delete_Record_game560(id));
    EXPECT_EQ(count("t_font_game560"), 0u);
    EXPECT_EQ(count("t_record_game560"), 0u);
}

TEST_F(UserRecords, FavouritesFindInsertDelete) {
    ASSERT_TRUE(createAll());
    // 0 means the search ran and matched nothing; a search that could not run gives -1, as the
    // closed-handle test shows.
    EXPECT_EQ(db_.getLikefontIdBySearch_game560(1, 2, 3, 12), 0);
    ASSERT_TRUE(db_.insertLikefont_game560(1, 1, 3, 12));
    ASSERT_TRUE(db_.insertLikefont_game560(1, 2, 3, 12));
    const int id = db_.getLikefontIdBySearch_game560(1, 2, 3, 12);
    EXPECT_GE(id, 1);
    // The two favourites differ only in the second argument, so distinct ids show that the book
    // type takes part in the match.
    EXPECT_NE(id, db_.getLikefontIdBySearch_game560(1, 1, 3, 12));
    // Index 1 must not match the stored 12: the comparison is on the whole value.
    EXPECT_EQ(db_.getLikefontIdBySearch_game560(1, 2, 3, 1), 0);
    const ResultRows newest = db_.searchData("select * from t_likefont_game560 order by id desc limit 1");
    ASSERT_EQ(newest.size(), 1u);
    EXPECT_EQ(newest[0].at("book_type"), "2");
    EXPECT_EQ(newest[0].at("font_index"), "12");
    ASSERT_TRUE(db_.delete_Likefont_game560(id));
    EXPECT_EQ(db_.getLikefontIdBySearch_game560(1, 2, 3, 12), 0);
    EXPECT_GE(db_.getLikefontIdBySearch_game560(1, 1, 3, 12), 1);
}

TEST_F(UserRecords, SearchHistoryAndSearchSheets) {
    ASSERT_TRUE(createAll());
    const int a = db_.insertSearchfontReturningId_game626("\xE4\xB8\x80");
    ASSERT_GE(a, 1);
    ASSERT_TRUE(db_.insertTable_searchfont_game626("\xE5\xAD\x97"));
    const int b = db_.getSearchfontLastId();
    EXPECT_EQ(b, a + 1);
    ASSERT_TRUE(db_.insertTable_writefont_game626(b, "\xE5\xAD\x97", "title 1", "/w/image_9_1.png"));
    const ResultRows sheets = db_.searchData("select * from t_writefont_game626");
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].at("searchfont_id"), SqliteManager::changeIntToString(b));
    EXPECT_EQ(sheets[0].at("searchfont_font"), "\xE5\xAD\x97");
    EXPECT_EQ(sheets[0].at("font_title"), "title 1");
    EXPECT_EQ(sheets[0].at("file_path"), "/w/image_9_1.png");
    // Deletes by the sheet's own id, not by the id of the search entry it refers to, so it is read
    // from the row first.
    ASSERT_TRUE(db_.deleteTable_writefont_game626(std::stoi(sheets[0].at("id"))));
    EXPECT_EQ(count("t_writefont_game626"), 0u);
    ASSERT_TRUE(db_.deleteTable_searchfont_game626(a));
    const ResultRows history = db_.searchData("select * from t_searchfont_game626 order by id desc");
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].at("font"), "\xE5\xAD\x97");
}

TEST_F(UserRecords, TextValuesAreStoredByteForByte) {
    ASSERT_TRUE(createAll());
    // Values that would break SQL built by pasting, printf-style formatting or C-string handling.
    // The text with the embedded NUL gives its length, 3 + 1 + 6 = 10, because the constructor
    // without a length would stop at the NUL.
    const std::string texts[] = {
        "it's",
        "\"quoted\"",
        "100%",
        "%s%d%n",
        "back\\slash",
        "\xF0\x9F\x98\x80",
        "'); drop table t_searchfont_game626; --",
        std::string("nul\0inside", 10),
        "",
    };
    // Each text goes through the three insert paths and must come back unchanged from each table.
    // at(0) throws when no row matches, which fails the test instead of reading past the end.
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const int id = db_.insertSearchfontReturningId_game626(text);
        ASSERT_GE(id, 1);
        ASSERT_TRUE(db_.insertRecord_game560(text, 1, 1, 1));
        ASSERT_TRUE(db_.insertTable_writefont_game626(id, text, text, text));
        const std::string where = " where id=" + SqliteManager::changeIntToString(id);
        EXPECT_EQ(db_.searchData("select font from t_searchfont_game626" + where).at(0).at("font"), text);
        EXPECT_EQ(db_.searchData("select font_title from t_writefont_game626 where searchfont_id=?",
                                 {SqliteManager::changeIntToString(id)})
                      .at(0)
                      .at("font_title"),
                  text);
        EXPECT_EQ(db_.searchData("select record_name from t_record_game560 where id=" +
                                 SqliteManager::changeIntToString(db_.getRecordLastId_game560()))
                      .at(0)
                      .at("record_name"),
                  text);
    }
    // One row per text also shows that the value containing a drop statement was stored as data
    // and left the table standing.
    EXPECT_EQ(count("t_searchfont_game626"), std::size(texts));
}

TEST_F(UserRecords, RowsKeepNullsAsEmptyAndTheFirstOfSameNamedColumns) {
    // Four columns are selected but two share the name b, so the map holds three keys and the
    // earlier value, 1, wins.
    const ResultRows rows = db_.searchData("select NULL as a, 1 as b, 2 as b, 'x' as c");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("a"), "");
    EXPECT_EQ(rows[0].at("b"), "1");
    EXPECT_EQ(rows[0].size(), 3u);
}

TEST_F(UserRecords, AStatementFailingMidwayKeepsTheRowsBeforeIt) {
    // Both statements in the string have to run, so one searchData call can carry a script.
    db_.searchData("create table m(id integer, v integer);"
                   "insert into m values(1, -5), (2, 7), (3, -9223372036854775808), (4, 1)");
    // abs() of the smallest integer overflows on the third row.
    const ResultRows rows = db_.searchData("select id, abs(v) as a from m");
    // Rows 1 and 2 give 5 and 7, row 3 raises the error and row 4 is never reached. A caller gets
    // a partial result here, so only the result code tells it from a complete one.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].at("a"), "7");
    EXPECT_NE(db_.getLastResultCode(), SQLITE_OK);
    EXPECT_TRUE(db_.searchData("select * from no_such_table").empty());
    EXPECT_NE(db_.getLastResultCode(), SQLITE_OK);
}

TEST_F(UserRecords, LastIdsNeverPointAtAnotherRecord) {
    ASSERT_TRUE(createAll());
    EXPECT_EQ(db_.getRecordLastId_game560(), 0); // no row in the table
    const int good = db_.insertRecordReturningId_game560("ok", 1, 1, 1);
    ASSERT_GE(good, 1);
    db_.searchData("create trigger refuse before insert on t_record_game560 "
                   "begin select raise(abort, 'full'); end");
    // The trigger rejects the insert, so there is no new id to return. -1 keeps this apart from
    // the 0 given for an empty table.
    EXPECT_EQ(db_.insertRecordReturningId_game560("fails", 1, 1, 1), -1);
    EXPECT_FALSE(db_.insertRecord_game560("fails", 1, 1, 1));
    // Without the guard this would be the earlier record's id.
    EXPECT_EQ(db_.getRecordLastId_game560(), -1);

    ASSERT_TRUE(db_.insertTable_searchfont_game626("a"));
    // Trigger names are shared across the whole database and "refuse" still exists, so this one
    // needs another name.
    db_.searchData("create trigger refuse2 before insert on t_searchfont_game626 "
                   "begin select raise(abort, 'full'); end");
    EXPECT_EQ(db_.insertSearchfontReturningId_game626("b"), -1);
    EXPECT_EQ(db_.getSearchfontLastId(), -1);
}

TEST_F(UserRecords, ClosedHandleFailsEveryOperation) {
    ASSERT_TRUE(createAll());
    // A matching favourite exists before the close, so the -1 below reports the closed handle and
    // cannot be mistaken for a missing row.
    ASSERT_TRUE(db_.insertLikefont_game560(1, 1, 1, 1));
    db_.closeDataBase();
    EXPECT_EQ(db_.getLikefontIdBySearch_game560(1, 1, 1, 1), -1);
    EXPECT_EQ(db_.getRecordLastId_game560(), -1);
    EXPECT_EQ(db_.getSearchfontLastId(), -1);
    EXPECT_FALSE(db_.insertRecord_game560("x", 1, 1, 1));
    EXPECT_EQ(db_.insertRecordReturningId_game560("x", 1, 1, 1), -1);
    EXPECT_FALSE(db_.insertTable_searchfont_game626("x"));
    EXPECT_FALSE(db_.delete_Record_game560(1));
    EXPECT_FALSE(db_.createTable_searchfont_game626());
    EXPECT_TRUE(db_.searchData("select 1").empty());
    db_.closeDataBase(); // closing twice is harmless
}

// Does not use the fixture, whose SetUp requires the open to succeed.
TEST(UserRecordFile, FailedOpenReportsFalseAndOperationsFail) {
    TemporaryFolder dir;
    // A directory where the database file should be cannot be opened.
    std::filesystem::create_directory(dir.file(SqliteManager::kFileName));
    SqliteManager db(dir.path());
    EXPECT_FALSE(db.openOrCreateSqliteDatebase());
    EXPECT_NE(db.getLastResultCode(), SQLITE_OK);
    EXPECT_FALSE(db.createTable_record_game560());
    EXPECT_EQ(db.getLikefontIdBySearch_game560(1, 1, 1, 1), -1);
}

TEST(UserRecordFile, ForeignFileIsMovedAsideAndAFreshDatabaseStarts) {
    TemporaryFolder dir;
    // 4096 bytes of 'x' lack the header that every SQLite database starts with, so SQLite refuses
    // the file as not a database.
    const std::string garbage(4096, 'x');
    dir.write(SqliteManager::kFileName, garbage);
    {
        SqliteManager db(dir.path());
        ASSERT_TRUE(db.openOrCreateSqliteDatebase());
        EXPECT_TRUE(db.createTable_searchfont_game626());
        EXPECT_TRUE(db.insertTable_searchfont_game626("a"));
    }
    std::vector<std::string> aside;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = e.path().filename().string();
        // rfind with position 0 can match only at the start, so this is a prefix test; whatever
        // follows the prefix in the name is left open.
        if (name.rfind("user_record.db3.corrupt-", 0) == 0) aside.push_back(name);
    }
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream kept(dir.file(aside[0]), std::ios::binary);
    // The foreign content must survive byte for byte: the file is renamed out of the way, not
    // emptied or overwritten.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), garbage);

    // The fresh database keeps its rows and is not moved again.
    SqliteManager reopened(dir.path());
    ASSERT_TRUE(reopened.openOrCreateSqliteDatebase());
    EXPECT_EQ(reopened.searchData("select * from t_searchfont_game626").size(), 1u);
}

TEST(SqliteManagerText, ChangeIntToString) {
    // INT_MIN is the awkward case, since its positive counterpart does not fit in an int and a
    // conversion that negates first would overflow.
    const std::pair<int, const char*> cases[] = {
        {0, "0"}, {-1, "-1"}, {42, "42"}, {1000000, "1000000"}, {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(SqliteManager::changeIntToString(n), text);
}

} // namespace

namespace {

// Shared by the grading tests: the font, 3 stars, and the strokes as JSON text that is expected
// back exactly as given.
const SqliteManager::SheetGrade kThreeStars{"\xE4\xBA\xBA", 3, "[{\"ok\": true}, {\"ok\": true}]"};

// Joins the SQL of every schema entry except those belonging to t_sheet_grade, in name order so
// that two calls can be compared as strings. Filtering on tbl_name rather than name also leaves
// out indexes on that table.
std::string schemaOf(const std::string& path) {
    SqliteConnection db;
    // Read-only and without the create flag, so taking the snapshot cannot alter the file or bring
    // a new one into being.
    int rc = db.open(path, SQLITE_OPEN_READONLY);
    std::string schema;
    for (const auto& row :
         db.query("select sql from sqlite_master where tbl_name != 't_sheet_grade' order by name", {}, rc))
        schema += row.at("sql") + ";\n";
    return schema;
}

TEST_F(UserRecords, AGradedSheetAndItsGradeAreWrittenTogether) {
    ASSERT_TRUE(createAll());
    const int record = db_.insertRecordReturningId_game560("r", 1, 1, 1);
    ASSERT_TRUE(db_.insertFontGraded_game560(record, 1, "/d/image_1_1.png", kThreeStars));
    // A grade is looked up by image path alone, so the same call serves practice sheets and search
    // sheets.
    EXPECT_EQ(db_.getSheetStars("/d/image_1_1.png"), 3);
    const ResultRows grade = db_.searchData("select * from t_sheet_grade");
    ASSERT_EQ(grade.size(), 1u);
    EXPECT_EQ(grade[0].at("font"), "\xE4\xBA\xBA");
    EXPECT_EQ(grade[0].at("strokes"), kThreeStars.strokes);
    EXPECT_EQ(db_.getSheetStars("/d/other.png"), -1) << "an ungraded sheet has no stars";

    // A sheet row that cannot be written takes its grade with it, and the
    // other way round.
    db_.searchData("create trigger refuse before insert on t_font_game560 begin select raise(abort, 'no'); end");
    EXPECT_FALSE(db_.insertFontGraded_game560(record, 2, "/d/image_1_2.png", kThreeStars));
    EXPECT_EQ(db_.getSheetStars("/d/image_1_2.png"), -1);
    db_.searchData("drop trigger refuse");
    db_.searchData("create trigger refuse before insert on t_sheet_grade begin select raise(abort, 'no'); end");
    // The failure is now on the grade side: the sheet insert must not leave a row behind when its
    // grade is refused.
    EXPECT_FALSE(db_.insertTable_writefontGraded_game626(1, "\xE4\xBA\xBA", "t", "/d/image_1_3.png", kThreeStars));
    EXPECT_EQ(count("t_writefont_game626"), 0u);
    db_.searchData("drop trigger refuse");
    // The same path succeeds once the trigger is gone, which shows that the failed attempt left
    // neither a row nor an open transaction in the way.
    EXPECT_TRUE(db_.insertTable_writefontGraded_game626(1, "\xE4\xBA\xBA", "t", "/d/image_1_3.png", {"", 1, "[]"}));
    EXPECT_EQ(db_.getSheetStars("/d/image_1_3.png"), 1);
}

TEST_F(UserRecords, DeletingASheetOrARecordDeletesItsGrades) {
    ASSERT_TRUE(createAll());
    const int kept = db_.insertRecordReturningId_game560("kept", 1, 1, 1);
    const int gone = db_.insertRecordReturningId_game560("gone", 1, 1, 1);
    ASSERT_TRUE(db_.insertFontGraded_game560(kept, 1, "/d/k.png", kThreeStars));
    ASSERT_TRUE(db_.insertFontGraded_game560(gone, 1, "/d/g1.png", kThreeStars));
    ASSERT_TRUE(db_.insertFontGraded_game560(gone, 2, "/d/g2.png", kThreeStars));
    ASSERT_TRUE(db_.insertTable_writefontGraded_game626(1, "a", "t", "/d/s1.png", kThreeStars));
    ASSERT_TRUE(db_.insertTable_writefontGraded_game626(1, "a", "t", "/d/s2.png", kThreeStars));
    // Five grades exist at this point. Deleting the record removes g1 and g2, deleting one search
    // sheet removes s1, and k and s2 must remain.
    ASSERT_TRUE(db_.delete_Record_game560(gone));
    // The graded insert reports only success, so the sheet's id has to be found through its path.
    const ResultRows search = db_.searchData("select id from t_writefont_game626 where file_path='/d/s1.png'");
    ASSERT_EQ(search.size(), 1u);
    ASSERT_TRUE(db_.deleteTable_writefont_game626(std::atoi(search[0].at("id").c_str())));
    const ResultRows left = db_.searchData("select image_path from t_sheet_grade order by image_path");
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].at("image_path"), "/d/k.png");
    EXPECT_EQ(left[1].at("image_path"), "/d/s2.png");
}

TEST(UserRecordFile, AnOlderDatabaseGainsTheGradeTableAndNothingElseChanges) {
    TemporaryFolder dir;
    const std::string path = dir.file(SqliteManager::kFileName);
    {
        // The tables as an older version left them, with a row.
        SqliteConnection old;
        ASSERT_EQ(old.open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE), SQLITE_OK);
        ASSERT_EQ(old.execute("create table t_record_game560(id integer primary key autoincrement,record_name "
                              "text,book_no integer,book_type integer,book_calalog_index integer)"),
                  SQLITE_OK);
        ASSERT_EQ(old.execute("create table t_font_game560(id integer primary key autoincrement,record_id "
                              "integer,font_index integer,file_path text)"),
                  SQLITE_OK);
        ASSERT_EQ(old.execute("insert into t_font_game560 values(NULL,1,1,'/d/old.png')"), SQLITE_OK);
    }
    // Taken before the manager touches the file, to serve as the baseline for the comparison at
    // the end.
    const std::string before = schemaOf(path);
    SqliteManager db(dir.path());
    ASSERT_TRUE(db.openOrCreateSqliteDatebase());
    // No create method was called here, so the grade table must come from opening the database
    // itself.
    EXPECT_EQ(db.searchData("select name from sqlite_master where name='t_sheet_grade'").size(), 1u);
    // A sheet saved before grades existed counts as ungraded, giving -1 and not 0 stars.
    EXPECT_EQ(db.getSheetStars("/d/old.png"), -1);
    EXPECT_EQ(db.searchData("select * from t_font_game560").size(), 1u);
    db.closeDataBase();
    // The new table is filtered out by schemaOf, so equality means the older tables kept their
    // exact definitions and nothing else was added.
    EXPECT_EQ(schemaOf(path), before);
}

} // namespace
