/*
 * Runs the database tool inside the test process through ToolRun and checks its exit status, its
 * JSON and its error messages. The lookup tests share a fixture that writes a small dictionary
 * file. The records tests fill a user database through SqliteManager, let that object go out of
 * scope and then export the same folder. In these cases status 0 means success, 1 a word or
 * database that gives no result, and 2 arguments the tool does not take.
 */
#include "tools/quillora-db/DbTool.h"
#include "data/SqliteManager.h"
#include "store/SqliteConnection.h"
#include "tests/data/DbToolRun.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace {

// GoogleTest builds a new fixture for each test, so each one gets a folder and dictionary of its
// own.
class DbToolFiles : public testing::Test {
protected:
    void SetUp() override {
        SqliteConnection dict;
        ASSERT_EQ(dict.open(dir_.file("dict.db3"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE), SQLITE_OK);
        // Two rows share a word, so a lookup has a first row to choose; another row has a NULL
        // reading. The content holds quotes, a backslash and a percent sign, which come back
        // intact only if the JSON is escaped properly.
        ASSERT_EQ(dict.execute("create table WordDictionary(Word text, PinYin_2 text, BuShou text, "
                               "BiHua integer, WuBi text, Content text);"
                               "insert into WordDictionary values('\xE5\xAD\x97','z\xC3\xAC','\xE5\xAD\x90',6,"
                               "'PBF','say \"hi\" \\ 100%');"
                               "insert into WordDictionary values('\xE5\xAD\x97','second','','','','');"
                               "insert into WordDictionary values('\xE4\xB8\x80',NULL,'',1,'','');"),
                  SQLITE_OK);
    }
    TemporaryFolder dir_;
};

TEST_F(DbToolFiles, LookupPrintsTheFirstRowAsJson) {
    const ToolRun run = ToolRun::of({"lookup", "\xE5\xAD\x97", "--db", dir_.file("dict.db3")});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json.at("Word"), "\xE5\xAD\x97");
    EXPECT_EQ(json.at("PinYin_2"), "z\xC3\xAC");
    // BiHua is an integer column and must be exported as a JSON number: the text "6" would not
    // compare equal to 6.
    EXPECT_EQ(json.at("BiHua"), 6);
    EXPECT_EQ(json.at("Content"), "say \"hi\" \\ 100%");
    // A NULL cell must come out as a JSON null under its own key, since at() throws when the key
    // is left out.
    EXPECT_TRUE(nlohmann::json::parse(ToolRun::of({"lookup", "\xE4\xB8\x80", "--db", dir_.file("dict.db3")}).out)
                    .at("PinYin_2")
                    .is_null());
}

TEST_F(DbToolFiles, LookupFailuresExitOneWithAMessage) {
    const std::vector<std::vector<std::string>> cases = {
        {"lookup", "\xE4\xBA\x8C", "--db", dir_.file("dict.db3")}, // no entry
        {"lookup", "' or 1=1 --", "--db", dir_.file("dict.db3")},  // bound, finds nothing
        {"lookup", "\xE5\xAD\x97", "--db", dir_.file("missing.db3")},
    };
    for (const auto& args : cases) {
        const ToolRun run = ToolRun::of(args);
        EXPECT_EQ(run.status, 1) << args[1];
        EXPECT_TRUE(run.out.empty());
        EXPECT_FALSE(run.err.empty());
    }
    // The missing file was not created by the read-only lookup.
    EXPECT_FALSE(std::filesystem::exists(dir_.file("missing.db3")));
}

TEST(DbTool, BadArgumentsPrintUsageAndExitTwo) {
    // An empty word counts as a wrong call and gives 2, while a word without an entry gives 1. The
    // options are not interchangeable either: lookup refuses --data, records refuses --db, and a
    // repeated --data is refused rather than the last one winning.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"lookup"},
        {"lookup", "a", "b"},
        {"lookup", ""},
        {"lookup", "a", "--db"},
        {"lookup", "a", "--data", "x"},
        {"records", "extra"},
        {"records", "--db", "x"},
        {"records", "--data", "a", "--data", "b"},
    };
    for (const auto& args : cases) {
        const ToolRun run = ToolRun::of(args);
        EXPECT_EQ(run.status, 2) << testing::PrintToString(args);
        EXPECT_NE(run.err.find("usage:"), std::string::npos);
    }
    EXPECT_EQ(ToolRun::of({"--help"}).status, 0);
}

TEST(DbTool, RecordsExportsEveryTable) {
    TemporaryFolder dir;
    {
        // The inner scope destroys the manager before the tool opens the same database file.
        SqliteManager db(dir.path());
        ToolRun::openPracticeTables(dir, db);
        db.createTable_likefont_game560();
        db.createTable_searchfont_game626();
        // The name mixes an apostrophe with a four-byte character. The three numbers differ so
        // that swapped columns would show: the second, 2, must come back as book_type.
        const int record = db.insertRecordReturningId_game560("it's \xF0\x9F\x98\x80", 1, 2, 3);
        ASSERT_TRUE(db.insertFont_game560(record, 1, "/d/image_1_1.png"));
        ASSERT_TRUE(db.insertLikefont_game560(1, 1, 2, 5));
        ASSERT_TRUE(db.insertTable_searchfont_game626("\xE5\xAD\x97"));
    }
    const ToolRun run = ToolRun::of({"records", "--data", dir.path()});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json.at("practice_records").at(0).at("record_name"), "it's \xF0\x9F\x98\x80");
    EXPECT_EQ(json.at("practice_records").at(0).at("book_type"), 2);
    EXPECT_EQ(json.at("practice_sheets").at(0).at("file_path"), "/d/image_1_1.png");
    EXPECT_EQ(json.at("favourites").at(0).at("font_index"), 5);
    EXPECT_EQ(json.at("search_history").at(0).at("font"), "\xE5\xAD\x97");
    EXPECT_TRUE(json.at("search_sheets").empty()); // table never created
    EXPECT_TRUE(json.at("sheet_grades").empty());
}

TEST(DbTool, RecordsIncludeTheSheetGrades) {
    TemporaryFolder dir;
    {
        SqliteManager db(dir.path());
        ToolRun::openPracticeTables(dir, db);
        const int record = db.insertRecordReturningId_game560("r", 1, 1, 1);
        ASSERT_TRUE(
            db.insertFontGraded_game560(record, 1, "/d/image_1_2.png",
                                        {"\xE4\xBA\xBA", 2, "[{\"ok\": true}, {\"ok\": false, \"why\": \"order\"}]"}));
        // The second sheet's path sorts before the first's, so an export ordered by path instead
        // of by writing would fail below.
        ASSERT_TRUE(db.insertFontGraded_game560(record, 2, "/d/image_1_1.png", {"\xE5\x84\xBF", 3, "[]"}));
    }
    const ToolRun run = ToolRun::of({"records", "--data", dir.path()});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto grades = nlohmann::json::parse(run.out).at("sheet_grades");
    ASSERT_EQ(grades.size(), 2u);
    EXPECT_EQ(grades.at(0).at("image_path"), "/d/image_1_2.png") << "in the order they were written";
    EXPECT_EQ(grades.at(0).at("font"), "\xE4\xBA\xBA");
    EXPECT_EQ(grades.at(0).at("stars"), 2);
    // The strokes are stored as JSON text and are exported as that same string, not as a nested
    // array.
    EXPECT_EQ(grades.at(0).at("strokes"), "[{\"ok\": true}, {\"ok\": false, \"why\": \"order\"}]");
    EXPECT_EQ(grades.at(1).at("stars"), 3);
}

TEST(DbTool, RecordsWithoutAUsableDatabaseExitOne) {
    TemporaryFolder dir;
    EXPECT_EQ(ToolRun::of({"records", "--data", dir.path()}).status, 1);
    EXPECT_FALSE(std::filesystem::exists(dir.file(SqliteManager::kFileName)));
    // Now the file exists but is no SQLite database; the status is again 1, and the message has to
    // name the file.
    dir.write(SqliteManager::kFileName, std::string(2048, 'x'));
    const ToolRun run = ToolRun::of({"records", "--data", dir.path()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(SqliteManager::kFileName), std::string::npos);
}

} // namespace
