// The start-up sweep of unrecorded sheets first records the sheets that kept
// their row beside them, then takes only old files under the app's own sheet
// names that no row of either sheet table names and no kept row stands
// beside, and nothing at all when the record database cannot be read.

#include "app/SheetSweep.h"
#include "data/SheetRow.h"
#include "data/SqliteManager.h"
#include "engine/services/Files.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// A sheet file last written an hour ago, or just now when `young`.
void writeSheet(const TemporaryFolder& dir, const std::string& name, bool young = false) {
    dir.write(name, "\x89PNG sheet");
    if (!young) fs::last_write_time(dir.file(name), fs::file_time_type::clock::now() - std::chrono::hours(1));
}

// A record database in `dir` with one sheet row of each module naming `textbookPath` and `searchPath`.
void recordSheets(const TemporaryFolder& dir, const std::string& textbookPath, const std::string& searchPath) {
    SqliteManager db(dir.path());
    ASSERT_TRUE(db.openOrCreateSqliteDatebase());
    db.createTable_record_game560();
    db.createTable_font_game560();
    db.createTable_writefont_game626();
    const int record = db.insertRecordReturningId_game560("r", 1, 1, 1);
    ASSERT_TRUE(db.insertFont_game560(record, 1, textbookPath));
    ASSERT_TRUE(db.insertTable_writefont_game626(1, "\xE5\xAD\x97", "title", searchPath));
    db.closeDataBase();
}

int sweep(const TemporaryFolder& dir) {
    return SheetSweep::removeUnrecordedSheets(dir.path());
}

TEST(SheetSweep, OwnSheetNames) {
    struct Case {
        const char* name;
        bool own;
    };
    const Case cases[] = {
        {"image_1735000000_42.png", true}, {"image_7_101.png", true},  {"image_1_1.png.tmp", false},
        {"image_1_1.PNG", false},          {"image_1.png", false},     {"image__1.png", false},
        {"image_1_.png", false},           {"image_a_1.png", false},   {"image_-1_1.png", false},
        {"image_1_1_1.png", false},        {"photo_1_1.png", false},   {".image_1_1.png", false},
        {"image_1_1.png.corrupt", false},  {"user_record.db3", false},
    };
    for (const Case& c : cases) EXPECT_EQ(SheetSweep::isOwnSheetName(c.name), c.own) << c.name;
}

TEST(SheetSweep, TakesOnlyOldUnrecordedSheetFiles) {
    TemporaryFolder dir("sheet-sweep");
    TemporaryFolder outside("sheet-sweep-outside");
    // The search row was written under another path of the folder (moved or
    // restored): its name still keeps its file.
    recordSheets(dir, dir.file("image_1_1.png"), "/old/place/image_2_2.png");
    writeSheet(dir, "image_1_1.png");
    writeSheet(dir, "image_2_2.png");
    writeSheet(dir, "image_3_3.png");       // killed before its row: taken
    writeSheet(dir, "image_4_4.png", true); // being saved now: kept
    writeSheet(dir, "image_5_5.png.tmp");   // not a sheet name
    writeSheet(dir, "notes_6_6.png");       // not a sheet name
    writeSheet(outside, "image_7_7.png");
    fs::create_symlink(outside.file("image_7_7.png"), dir.file("image_7_7.png"));
    fs::create_directory(dir.file("image_8_8.png"));

    EXPECT_EQ(sweep(dir), 1);
    for (const char* kept : {"image_1_1.png", "image_2_2.png", "image_4_4.png", "image_5_5.png.tmp", "notes_6_6.png",
                             "image_7_7.png", "image_8_8.png", SqliteManager::kFileName})
        EXPECT_TRUE(fs::exists(fs::symlink_status(dir.file(kept)))) << kept;
    EXPECT_FALSE(fs::exists(dir.file("image_3_3.png")));
    EXPECT_TRUE(fs::exists(outside.file("image_7_7.png")));
    EXPECT_EQ(sweep(dir), 0);
}

TEST(SheetSweep, AnUnreadableOrMissingDatabaseTakesNothing) {
    struct Case {
        const char* what;
        const char* databaseBytes; // null: no database file at all
    };
    const Case cases[] = {
        {"no database", nullptr},
        {"not a database", "this is not SQLite"},
    };
    for (const Case& c : cases) {
        TemporaryFolder dir("sheet-sweep");
        if (c.databaseBytes) dir.write(SqliteManager::kFileName, std::string(c.databaseBytes) + std::string(4096, 'x'));
        writeSheet(dir, "image_3_3.png");
        EXPECT_EQ(sweep(dir), -1) << c.what;
        EXPECT_TRUE(fs::exists(dir.file("image_3_3.png"))) << c.what;
    }
}

TEST(SheetSweep, ADatabaseWithoutSheetTablesRecordsNoSheet) {
    TemporaryFolder dir("sheet-sweep");
    {
        SqliteManager db(dir.path());
        ASSERT_TRUE(db.openOrCreateSqliteDatebase());
        db.createTable_likefont_game560();
    }
    writeSheet(dir, "image_3_3.png");
    EXPECT_EQ(sweep(dir), 1);
    EXPECT_FALSE(fs::exists(dir.file("image_3_3.png")));
}

TEST(SheetSweep, RecordsSheetsFromTheirKeptRowsAndKeepsAMalformedOne) {
    TemporaryFolder dir("sheet-sweep");
    recordSheets(dir, dir.file("image_1_1.png"), dir.file("image_2_2.png"));
    SheetRow row;
    row.table = SheetRow::Table::Textbook;
    row.record = {1, "", "r", 1, 1, 1};
    row.fontIndex = 2;
    row.grade = SqliteManager::SheetGrade{"\xE4\xBA\xBA", 2, "[]"};
    row.answer = SheetRow::WriteCardAnswer{"\xE4\xBA\xBA", 1, 1, 1, 2, 2, "2027-01-04"};
    std::string error;
    writeSheet(dir, "image_3_3.png"); // busy when saved: its row waits beside it
    ASSERT_TRUE(row.keepBeside(dir.file("image_3_3.png"), error)) << error;
    writeSheet(dir, "image_4_4.png"); // its kept row is damaged: left for a person
    dir.write("image_4_4.png.row.json", "{\"format\": 1, \"sheet\": \"image_4_4.png\"");
    writeSheet(dir, "image_5_5.png"); // killed before its row, nothing kept: taken
    std::vector<std::string> answered;
    const int removed = SheetSweep::removeUnrecordedSheets(dir.path(), std::chrono::seconds(0),
                                                           [&](const SheetRow::WriteCardAnswer& answer) {
                                                               answered.push_back(answer.day);
                                                               return true;
                                                           });
    EXPECT_EQ(removed, 1);
    EXPECT_FALSE(fs::exists(dir.file("image_5_5.png")));
    EXPECT_TRUE(fs::exists(dir.file("image_3_3.png")));
    EXPECT_FALSE(fs::exists(dir.file("image_3_3.png.row.json")));
    EXPECT_TRUE(fs::exists(dir.file("image_4_4.png")));
    EXPECT_TRUE(fs::exists(dir.file("image_4_4.png.row.json")));
    EXPECT_EQ(answered, std::vector<std::string>{"2027-01-04"});
    SqliteManager db(dir.path());
    ASSERT_TRUE(db.openOrCreateSqliteDatebase());
    const ResultRows sheets = db.searchData("select record_id, font_index from t_font_game560 where file_path=?",
                                            {dir.file("image_3_3.png")});
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].at("record_id"), "1");
    EXPECT_EQ(sheets[0].at("font_index"), "2");
    EXPECT_EQ(db.getSheetStars(dir.file("image_3_3.png")), 2);
    db.closeDataBase();
    // A second start finds nothing more to do and still leaves the damaged one.
    EXPECT_EQ(sweep(dir), 0);
    EXPECT_TRUE(fs::exists(dir.file("image_4_4.png")));
}

} // namespace
