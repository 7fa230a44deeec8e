// The row a sheet keeps beside it while the record database cannot take it:
// what it holds survives the file, a file the app did not write is refused
// with a reason, and a round of retries inserts each row once.

#include "data/SheetRow.h"
#include "data/SqliteManager.h"
#include "data/WaitingSheetRows.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

SheetRow textbookRow(const std::string& pass = "pass-a") {
    SheetRow row;
    row.table = SheetRow::Table::Textbook;
    row.record = {-1, pass, "book-table-lesson 2027-1-4 9:30", 1, 2, 5};
    row.fontIndex = 3;
    row.grade = SqliteManager::SheetGrade{"\xE4\xBA\xBA", 3, R"([{"ok": true}])"};
    row.answer = SheetRow::WriteCardAnswer{"\xE4\xBA\xBA", 1, 2, 5, 3, 3, "2027-01-04"};
    return row;
}

SheetRow searchRow() {
    SheetRow row;
    row.table = SheetRow::Table::Search;
    row.searchfontId = 12;
    row.searchfontFont = "\xE5\xAD\x97";
    row.fontTitle = "title->2027-1-4 9:30";
    return row;
}

void expectSame(const SheetRow& a, const SheetRow& b) {
    EXPECT_EQ(a.table, b.table);
    EXPECT_EQ(a.record.id, b.record.id);
    EXPECT_EQ(a.record.pass, b.record.pass);
    EXPECT_EQ(a.record.name, b.record.name);
    EXPECT_EQ(a.record.bookNo, b.record.bookNo);
    EXPECT_EQ(a.record.bookType, b.record.bookType);
    EXPECT_EQ(a.record.catalogIndex, b.record.catalogIndex);
    EXPECT_EQ(a.fontIndex, b.fontIndex);
    EXPECT_EQ(a.searchfontId, b.searchfontId);
    EXPECT_EQ(a.searchfontFont, b.searchfontFont);
    EXPECT_EQ(a.fontTitle, b.fontTitle);
    ASSERT_EQ(a.grade.has_value(), b.grade.has_value());
    if (a.grade) {
        EXPECT_EQ(a.grade->font, b.grade->font);
        EXPECT_EQ(a.grade->stars, b.grade->stars);
        EXPECT_EQ(a.grade->strokes, b.grade->strokes);
    }
    ASSERT_EQ(a.answer.has_value(), b.answer.has_value());
    if (a.answer) {
        EXPECT_EQ(a.answer->character, b.answer->character);
        EXPECT_EQ(a.answer->fontIndex, b.answer->fontIndex);
        EXPECT_EQ(a.answer->stars, b.answer->stars);
        EXPECT_EQ(a.answer->day, b.answer->day);
    }
}

TEST(SheetRow, NamesOfKeptRows) {
    EXPECT_EQ(SheetRow::sidecarPath("/d/image_1_2.png"), "/d/image_1_2.png.row.json");
    EXPECT_EQ(SheetRow::sheetNameOfSidecar("image_1_2.png.row.json"), "image_1_2.png");
    for (const char* other : {"image_1_2.png", "image_1_2.png.row.json.tmp-a1b2c3", "notes.png.row.json",
                              "user_record.db3.row.json", ".row.json", "image_1_2.png.ROW.JSON"})
        EXPECT_EQ(SheetRow::sheetNameOfSidecar(other), "") << other;
}

TEST(SheetRow, KeptBesideTheSheetAndReadBack) {
    TemporaryFolder dir("sheet-row");
    SheetRow withRecord = textbookRow();
    withRecord.record.id = 7;
    const SheetRow rows[] = {textbookRow(), withRecord, searchRow()};
    for (const SheetRow& row : rows) {
        const std::string sheet = dir.file("image_1_2.png");
        std::string error;
        ASSERT_TRUE(row.keepBeside(sheet, error)) << error;
        const auto back = SheetRow::readBeside(sheet, error);
        ASSERT_TRUE(back) << error;
        expectSame(row, *back);
    }
    // Only the kept row itself is left: no temporary beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.root()), fs::directory_iterator()), 1);
}

TEST(SheetRow, MalformedKeptRowsAreRefusedWithAReason) {
    const std::string sheet = "image_1_2.png";
    const std::string good = textbookRow().toJson(sheet);
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    struct Case {
        const char* what;
        std::string text;
        const char* reason; // a part of the error
    };
    const Case cases[] = {
        {"empty", "", "not JSON"},
        {"cut short", good.substr(0, good.size() / 2), "not JSON"},
        {"not an object", "[1, 2]", "is not an object"},
        {"unknown format", replaced("\"format\": 1", "\"format\": 2"), "format"},
        {"another sheet", replaced("\"image_1_2.png\"", "\"image_9_9.png\""), "another sheet"},
        {"unknown table", replaced("\"textbook\"", "\"favourites\""), "unknown table"},
        {"no record", replaced("\"record\"", "\"recorde\""), "record is not an object"},
        {"text for a number", replaced("\"font_index\": 3", "\"font_index\": \"3\""), "font_index"},
        {"a fraction", replaced("\"font_index\": 3", "\"font_index\": 3.5"), "font_index"},
        {"too many stars", replaced("\"stars\": 3,\n    \"strokes\"", "\"stars\": 4,\n    \"strokes\""), "stars"},
        {"a number too large", replaced("\"book_no\": 1", "\"book_no\": 99999999999"), "book_no"},
        {"a day of another shape", replaced("\"2027-01-04\"", "\"4.1.2027\""), "day"},
        {"no name", replaced("\"name\"", "\"nome\""), "has no name"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SheetRow::fromJson(c.text, sheet, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
    TemporaryFolder dir("sheet-row");
    dir.write(sheet + ".row.json", std::string(SheetRow::kMaximumSidecarBytes + 1, ' '));
    std::string error;
    EXPECT_FALSE(SheetRow::readBeside(dir.file(sheet), error));
    EXPECT_NE(error.find("larger"), std::string::npos) << error;
    EXPECT_FALSE(SheetRow::readBeside(dir.file("image_3_3.png"), error));
}

class KeptRows : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(db_.openOrCreateSqliteDatebase());
        ASSERT_TRUE(db_.createTable_record_game560() && db_.createTable_font_game560() &&
                    db_.createTable_writefont_game626());
    }

    // A sheet file with `row` kept beside it.
    void keep(const std::string& name, const SheetRow& row) {
        dir_.write(name, "\x89PNG sheet");
        std::string error;
        ASSERT_TRUE(row.keepBeside(dir_.file(name), error)) << error;
    }

    WaitingSheetRows::Outcome retry(bool deckAnswers = true) {
        return WaitingSheetRows::recordAll(dir_.path(), db_, [&](const SheetRow::WriteCardAnswer& answer) {
            answers_.push_back(answer.character + "@" + answer.day);
            return deckAnswers;
        });
    }

    std::string rows(const std::string& sql) {
        std::string text;
        for (const ResultRow& row : db_.searchData(sql))
            for (const auto& [column, value] : row) text += (text.empty() ? "" : ",") + value;
        return text;
    }

    bool kept(const std::string& name) const { return fs::exists(dir_.file(name + ".row.json")); }

    // A database that refuses search rows (as a full one would), or takes them again.
    void refuseSearchRows(bool refuse) {
        db_.searchData(refuse ? "create trigger refuse before insert on t_writefont_game626 begin "
                                "select raise(abort, 'full'); end"
                              : "drop trigger refuse");
        ASSERT_EQ(db_.getLastResultCode(), SQLITE_OK);
    }

    TemporaryFolder dir_{"kept-rows"};
    SqliteManager db_{dir_.path()};
    std::vector<std::string> answers_;
};

TEST_F(KeptRows, EachRowGoesInOnceWithItsGradeAndAnswer) {
    keep("image_1_1.png", textbookRow("pass-one"));
    SheetRow second = textbookRow("pass-one");
    second.fontIndex = 4;
    second.answer.reset();
    keep("image_1_2.png", second);
    keep("image_1_3.png", searchRow());
    const auto outcome = retry();
    EXPECT_EQ(outcome.recorded.size(), 3u);
    EXPECT_TRUE(outcome.waiting.empty());
    // Both sheets of the pass went into the one record made for it.
    EXPECT_EQ(rows("select count(*) from t_record_game560"), "1");
    EXPECT_EQ(rows("select record_id || ':' || font_index from t_font_game560 order by font_index"), "1:3,1:4");
    EXPECT_EQ(rows("select searchfont_id || ':' || font_title from t_writefont_game626"), "12:title->2027-1-4 9:30");
    EXPECT_EQ(db_.getSheetStars(dir_.file("image_1_1.png")), 3);
    EXPECT_EQ(answers_, std::vector<std::string>{"\xE4\xBA\xBA@2027-01-04"});
    for (const char* name : {"image_1_1.png", "image_1_2.png", "image_1_3.png"}) {
        EXPECT_FALSE(kept(name)) << name;
        EXPECT_TRUE(fs::exists(dir_.file(name))) << name;
    }
    EXPECT_FALSE(WaitingSheetRows::anyWaiting());
    EXPECT_TRUE(retry().recorded.empty());
}

TEST_F(KeptRows, ARecordThatIsGoneIsMadeAgainAndARowAlreadyInIsNotDoubled) {
    SheetRow lost = textbookRow("pass-two");
    lost.record.id = 40; // a record deleted since, or of another database
    keep("image_2_1.png", lost);
    // A run ended between the insert and removing the kept row.
    keep("image_2_2.png", searchRow());
    ASSERT_TRUE(db_.insertTable_writefont_game626(12, "x", "t", "/elsewhere/image_2_2.png"));
    EXPECT_EQ(retry().recorded.size(), 2u);
    EXPECT_EQ(rows("select r.id = f.record_id from t_record_game560 r, t_font_game560 f"), "1");
    EXPECT_EQ(rows("select count(*) from t_writefont_game626"), "1");
}

TEST_F(KeptRows, WhatCannotGoInYetWaitsAndAMalformedRowStaysForAPerson) {
    keep("image_3_1.png", textbookRow("pass-three"));
    dir_.write("image_3_2.png", "\x89PNG sheet");
    dir_.write("image_3_2.png.row.json", "{ not json");
    std::string error;
    ASSERT_TRUE(searchRow().keepBeside(dir_.file("image_3_3.png"), error)); // its sheet is gone

    // The deck fails: the row goes in, its answer keeps waiting.
    auto outcome = retry(false);
    EXPECT_EQ(outcome.waiting, (std::vector<std::string>{"image_3_1.png", "image_3_2.png"}));
    EXPECT_EQ(outcome.malformed, 1);
    EXPECT_TRUE(WaitingSheetRows::anyWaiting());
    EXPECT_EQ(rows("select count(*) from t_font_game560"), "1");
    EXPECT_TRUE(kept("image_3_1.png") && kept("image_3_2.png"));
    EXPECT_FALSE(kept("image_3_3.png"));

    // Next time the answer is given, the row is not inserted again.
    outcome = retry(true);
    EXPECT_EQ(outcome.recorded, std::vector<std::string>{"image_3_1.png"});
    EXPECT_EQ(rows("select count(*) from t_font_game560"), "1");
    EXPECT_EQ(answers_.size(), 2u);
    EXPECT_TRUE(kept("image_3_2.png"));
    EXPECT_TRUE(fs::exists(dir_.file("image_3_2.png")));

    // A database that cannot take the row leaves it waiting, file and all.
    keep("image_3_4.png", searchRow());
    refuseSearchRows(true);
    outcome = retry(true);
    EXPECT_EQ(outcome.waiting, (std::vector<std::string>{"image_3_2.png", "image_3_4.png"}));
    EXPECT_TRUE(kept("image_3_4.png"));
}

// Kept while the folder's database had no sheet tables yet (they are made by
// the screens before the pads, and a full disk refused them): the next round
// makes the tables and records the rows rather than waiting for those screens.
TEST(KeptRowsWithoutTables, GoInAndMakeTheirTables) {
    TemporaryFolder dir("kept-rows-no-tables");
    SqliteManager db(dir.path());
    ASSERT_TRUE(db.openOrCreateSqliteDatebase());
    for (const auto& [name, row] :
         {std::pair{"image_8_1.png", textbookRow("pass-eight")}, std::pair{"image_8_2.png", searchRow()}}) {
        dir.write(name, "\x89PNG sheet");
        std::string error;
        ASSERT_TRUE(row.keepBeside(dir.file(name), error)) << error;
    }
    const auto outcome = WaitingSheetRows::recordAll(dir.path(), db, [](const auto&) { return true; });
    EXPECT_EQ(outcome.recorded.size(), 2u);
    EXPECT_TRUE(outcome.waiting.empty());
    EXPECT_EQ(db.searchData("select * from t_font_game560").size(), 1u);
    EXPECT_EQ(db.searchData("select * from t_record_game560").size(), 1u);
    EXPECT_EQ(db.searchData("select * from t_writefont_game626").size(), 1u);
    // Made once: the next round finds them and records nothing twice.
    EXPECT_TRUE(WaitingSheetRows::recordAll(dir.path(), db, [](const auto&) { return true; }).recorded.empty());
}

TEST_F(KeptRows, ARowThatCannotBeWrittenBesideItsSheetWaitsInMemory) {
    const std::string sheet = dir_.file("image_6_1.png");
    dir_.write("image_6_1.png", "\x89PNG sheet");
    // Something the kept row cannot replace stands in its place (as a full disk would).
    fs::create_directory(SheetRow::sidecarPath(sheet));
    EXPECT_FALSE(WaitingSheetRows::keep(searchRow(), sheet, false));
    EXPECT_TRUE(WaitingSheetRows::anyWaiting());
    refuseSearchRows(true);
    EXPECT_EQ(retry().waiting, std::vector<std::string>{"image_6_1.png"});

    // Once the file can be written, the row moves there and waits on disk.
    fs::remove(SheetRow::sidecarPath(sheet));
    EXPECT_EQ(retry().waiting, std::vector<std::string>{"image_6_1.png"});
    EXPECT_TRUE(kept("image_6_1.png"));

    refuseSearchRows(false);
    EXPECT_EQ(retry().recorded, std::vector<std::string>{"image_6_1.png"});
    EXPECT_EQ(rows("select count(*) from t_writefont_game626"), "1");
    EXPECT_FALSE(kept("image_6_1.png"));
    EXPECT_FALSE(WaitingSheetRows::anyWaiting());
}

TEST_F(KeptRows, ARowKeptBeforeItsSheetStandsWhenItCannotBeRewritten) {
    // As a save leaves it on a full disk: the row kept before the picture,
    // the picture written, and then not even the kept row's rewrite fits.
    keep("image_6_3.png", textbookRow("pass-seven"));
    const std::string sidecar = SheetRow::sidecarPath(dir_.file("image_6_3.png"));
    const auto readFile = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = readFile(sidecar);
    SheetRow inserted = textbookRow("pass-seven");
    inserted.record.id = 41;
    {
        FileSizeLimit limit(16);
        EXPECT_TRUE(WaitingSheetRows::keep(inserted, dir_.file("image_6_3.png"), false));
    }
    EXPECT_EQ(readFile(sidecar), before);
    EXPECT_TRUE(WaitingSheetRows::anyWaiting());
    // Nothing is held in memory besides: the row goes in and is answered once.
    EXPECT_EQ(retry().recorded, std::vector<std::string>{"image_6_3.png"});
    EXPECT_EQ(rows("select count(*) from t_font_game560"), "1");
    EXPECT_EQ(answers_.size(), 1u);
    EXPECT_FALSE(fs::exists(sidecar));
}

TEST_F(KeptRows, ARowHeldInMemoryGoesInAtTheNextRound) {
    const std::string sheet = dir_.file("image_6_2.png");
    dir_.write("image_6_2.png", "\x89PNG sheet");
    fs::create_directory(SheetRow::sidecarPath(sheet));
    EXPECT_FALSE(WaitingSheetRows::keep(textbookRow("pass-six"), sheet, false));
    EXPECT_EQ(retry().recorded, std::vector<std::string>{"image_6_2.png"});
    EXPECT_EQ(db_.getSheetStars(sheet), 3);
    EXPECT_EQ(answers_.size(), 1u);
    EXPECT_TRUE(retry().recorded.empty());
}

TEST_F(KeptRows, ARowHeldInMemoryGoesOnlyIntoItsOwnFoldersRecords) {
    // Another child's sheet, whose row waits in memory, while this child's
    // records are open: it stays out of them until its own folder's round.
    TemporaryFolder other{"kept-rows-other"};
    const std::string sheet = other.file("image_6_4.png");
    other.write("image_6_4.png", "\x89PNG sheet");
    fs::create_directory(SheetRow::sidecarPath(sheet));
    EXPECT_FALSE(WaitingSheetRows::keep(searchRow(), sheet, false));
    EXPECT_TRUE(retry().recorded.empty());
    EXPECT_EQ(rows("select count(*) from t_writefont_game626"), "0");
    EXPECT_TRUE(WaitingSheetRows::anyWaiting());

    SqliteManager theirs(other.path());
    ASSERT_TRUE(theirs.openOrCreateSqliteDatebase());
    ASSERT_TRUE(theirs.createTable_writefont_game626());
    EXPECT_EQ(WaitingSheetRows::recordAll(other.path(), theirs, {}).recorded,
              std::vector<std::string>{"image_6_4.png"});
    EXPECT_EQ(theirs.searchData("select * from t_writefont_game626").size(), 1u);
    EXPECT_FALSE(WaitingSheetRows::anyWaiting());
}

} // namespace
