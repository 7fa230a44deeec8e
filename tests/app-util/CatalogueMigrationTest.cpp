/*
 * Checks that stored textbook positions follow their characters when the lesson catalogue changes
 * edition. The old fixture edition reaches the migration as parsed text through an edition source,
 * the new one as a Reader over LessonEntries. Most migration tests fill a temporary SQLite file
 * with favourites, sheets or review cards, migrate it by path, then read the rows back as joined
 * text over a separate read-only connection. The database's user_version marks its edition: 0
 * before a migration here, 2 after a successful one. The remaining tests cover a fresh database,
 * edition files, remembered lessons and the edition parser.
 */
#include "app/CatalogueMigration.h"
#include "app/TextbookProgress.h"
#include "data/SqliteManager.h"
#include "review/ReviewDeck.h"
#include "store/SqliteConnection.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Outcome = CatalogueMigration::Outcome;

// Edition 1 of a small catalogue, in the package's edition form.
constexpr const char* kEditionOne = "# two books\n"
                                    "1 szb 1 天地人你\n"
                                    "1 szb 2 我旧\n"
                                    "1 xzb 1 天地\n"
                                    "\n"
                                    "2 szb 1 鸟\n"
                                    "2 szb 2 人\n";

// Edition 2: lessons reordered, 地 left book 1's write table, 旧 is gone,
// 天 is written in book 2 now.
constexpr const char* kEditionTwo = "1 szb 1 我你\n"
                                    "1 szb 2 人地天\n"
                                    "1 xzb 1 人\n"
                                    "2 szb 1 鸟\n"
                                    "2 xzb 1 天\n";

// A catalogue built straight from lesson lines, independent of the edition reader.
class LessonEntries : public catalogue::Entries {
public:
    // Takes fields in groups of four until the text runs out, so an empty string gives a catalogue
    // without keys. Comment lines are not recognised: the "#" line of kEditionOne would be read as
    // fields, and std::stoll would throw on "books".
    explicit LessonEntries(const std::string& lines) {
        std::istringstream in(lines);
        std::string book, tag, lesson, characters;
        while (in >> book >> tag >> lesson >> characters) {
            const std::string table = "b" + book + "_" + tag;
            // Keeps the highest lesson number met, whatever the order of the lines; operator[]
            // starts a new table at 0. For kEditionTwo, b1_szb_catalog_num ends as 2 and
            // b1_xzb_catalog_num as 1.
            numbers_[table + "_catalog_num"] = std::max(numbers_[table + "_catalog_num"], std::stoll(lesson));
            long long font = 0;
            for (std::size_t at = 0; at < characters.size(); at += 3) // the fixture's characters are 3 bytes each
                texts_[table + "_cn_" + lesson + "_" + std::to_string(++font)] = characters.substr(at, 3);
            // Positions count from 1, so font is now the number of characters: "1 szb 2 人地天"
            // stores b1_szb_cn_2_1 to b1_szb_cn_2_3 and sets b1_szb_catalog_2_num to 3.
            numbers_[table + "_catalog_" + lesson + "_num"] = font;
        }
    }
    bool has(const std::string& key) const override { return numbers_.count(key) || texts_.count(key); }
    std::optional<long long> number(const std::string& key) const override {
        const auto found = numbers_.find(key);
        return found == numbers_.end() ? std::nullopt : std::optional<long long>(found->second);
    }
    std::string text(const std::string& key) const override {
        const auto found = texts_.find(key);
        return found == texts_.end() ? std::string() : found->second;
    }

private:
    std::map<std::string, long long> numbers_;
    std::map<std::string, std::string> texts_;
};

// Supplies edition 1 alone; a migration asking for another edition gets an error instead of a
// table.
CatalogueMigration::EditionSource editionOne() {
    return [](int edition, std::string& error) -> std::optional<catalogue::EditionTable> {
        if (edition != 1) {
            error = "no such edition";
            return std::nullopt;
        }
        return catalogue::EditionTable::parse(kEditionOne, error);
    };
}

// Every row of a query as "a|b|c", rows joined with ",".
std::string rows(const std::string& database, const std::string& sql) {
    SqliteConnection db;
    EXPECT_EQ(db.open(database, SQLITE_OPEN_READONLY), SQLITE_OK);
    int rc = SQLITE_OK;
    std::string out;
    std::vector<std::string> columns;
    for (const ResultRow& row : db.query(sql, {}, rc)) {
        std::string line;
        // Values are joined in the order the row yields them. Queries with a fixed expected text
        // alias their columns a, b, c, so that select order and name order agree.
        for (const auto& [name, value] : row) line += (line.empty() ? "" : "|") + value;
        out += (out.empty() ? "" : ",") + line;
    }
    // Checked because a failed query could otherwise pass for one that found nothing: both give an
    // empty string, which the favourites test expects for a merged row.
    EXPECT_EQ(rc, SQLITE_OK) << sql;
    return out;
}

class CatalogueMigrationTest : public testing::Test {
protected:
    // Leaves empty tables and a user_version of 0. The migration takes that for edition 1, the one
    // edition that editionOne() can supply.
    void SetUp() override {
        SqliteManager records(folder_.path());
        ASSERT_TRUE(records.openOrCreateSqliteDatebase());
        ASSERT_TRUE(records.createTable_record_game560() && records.createTable_font_game560() &&
                    records.createTable_likefont_game560());
    }
    std::string database() const { return folder_.path() + SqliteManager::kFileName; }
    Outcome migrate(CatalogueMigration::Counts* counts = nullptr) {
        return CatalogueMigration::migrate(database(), 2, editionOne(), current_, counts);
    }
    // A failed ASSERT returns from this helper only, so the calling test carries on after a
    // statement that did not run.
    void run(const std::string& sql) {
        SqliteConnection db;
        ASSERT_EQ(db.open(database(), SQLITE_OPEN_READWRITE), SQLITE_OK);
        ASSERT_EQ(db.execute(sql), SQLITE_OK) << sql << ": " << db.errorMessage();
    }
    int userVersion() { return std::stoi(rows(database(), "pragma user_version")); }

    TemporaryFolder folder_{"catalogue-migration"};
    catalogue::Reader current_{std::make_shared<LessonEntries>(kEditionTwo)};
};

TEST_F(CatalogueMigrationTest, FavouritesFollowTheirCharacters) {
    struct Case {
        const char* what;
        int book, type, catalog, font;
        const char* after; // "book|type|catalog|font", or empty when merged away
    };
    // Together the cases fix the order in which a new place is chosen: the same table of the same
    // book, then the same kind of table in another book, then the other kind. The written 天 shows
    // the second step, going to 2|2|1|1 although book 1 still has it to read at 1|1|2|3. The
    // written 地 is in no write table now, so it falls to the third step.
    const Case cases[] = {
        {"天 moved within book 1", 1, 1, 1, 1, "1|1|2|3"},
        {"我 moved to another lesson", 1, 1, 2, 1, "1|1|1|1"},
        {"地 no longer written in book 1: read in book 1", 1, 2, 1, 2, "1|1|2|2"},
        {"天 written in book 2 now", 1, 2, 1, 1, "2|2|1|1"},
        {"旧 gone: kept where it was", 1, 1, 2, 2, "1|1|2|2"},
        {"人 of book 2, read in book 1 now", 2, 1, 2, 1, "1|1|2|1"},
        {"人 again, from book 1: one heart", 1, 1, 1, 3, ""},
        {"a position edition 1 never had: left", 1, 1, 9, 9, "1|1|9|9"},
    };
    for (const Case& c : cases) {
        run("insert into t_likefont_game560 values(NULL," + std::to_string(c.book) + "," + std::to_string(c.type) +
            "," + std::to_string(c.catalog) + "," + std::to_string(c.font) + ")");
    }
    CatalogueMigration::Counts counts;
    ASSERT_EQ(migrate(&counts), Outcome::Migrated);
    // The rows went into an empty table with a NULL id, so SQLite numbered them 1 to 8 in the
    // order of the cases and case i has id i + 1. Ids must survive the move for this lookup to
    // work.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string where = " from t_likefont_game560 where id=" + std::to_string(i + 1);
        EXPECT_EQ(
            rows(database(), "select book_no as a, book_type as b, book_calalog_index as c, font_index as d" + where),
            cases[i].after)
            << cases[i].what;
    }
    EXPECT_EQ(rows(database(), "select kept_table as a, row_id as b, font as c from t_edition_kept"),
              "t_likefont_game560|5|旧");
    // Both 人 rows arrive at 1|1|2|1; row 6 stays and row 7 is removed.
    EXPECT_EQ(counts.favouritesMerged, 1);
    // Only 旧 counts as kept. The row at 9|9 stays too, but edition 1 has no character there, so
    // there is nothing to note in t_edition_kept.
    EXPECT_EQ(counts.kept, 1);
    EXPECT_EQ(userVersion(), 2);

    // The kept 旧 is not taken for the favourite of 地, which sits at its old place now.
    SqliteManager records(folder_.path());
    ASSERT_TRUE(records.openOrCreateSqliteDatebase());
    // Rows 3 (地) and 5 (旧) now hold the same four numbers. The search must answer 3, and once that
    // row is deleted it must answer 0, not 5.
    EXPECT_EQ(records.getLikefontIdBySearch_game560(1, 1, 2, 2), 3);
    ASSERT_TRUE(records.delete_Likefont_game560(3));
    EXPECT_EQ(records.getLikefontIdBySearch_game560(1, 1, 2, 2), 0);
    // Six rows are left in the table (1, 2, 4, 5, 6 and 8), yet the query for shown favourites
    // returns five.
    EXPECT_EQ(records.searchData(records.shownFavouritesSql()).size(), 5u);
}

TEST_F(CatalogueMigrationTest, ARecordSplitsAcrossLessonsKeepingItsNameAndOrder) {
    SqliteManager records(folder_.path());
    ASSERT_TRUE(records.openOrCreateSqliteDatebase());
    const int id = records.insertRecordReturningId_game560("一年级上册-识字表-第1课", 1, 1, 1);
    ASSERT_GT(id, 0);
    // Sheets of 天 地 人 你 at positions 1-4, then one whose grade says 我
    // (the grade names the character written and wins over its position).
    for (int font : {1, 2, 3, 4})
        ASSERT_TRUE(records.insertFont_game560(id, font, "/d/s" + std::to_string(font) + ".png"));
    // By position alone this sheet would be 天 and go to lesson 2, position 3. Its grade makes it
    // 我, which belongs in lesson 1, position 1.
    ASSERT_TRUE(records.insertFontGraded_game560(id, 1, "/d/s5.png", {"我", 3, "[]"}));
    const int other = records.insertRecordReturningId_game560("一年级上册-识字表-第2课", 1, 1, 2);
    ASSERT_TRUE(records.insertFont_game560(other, 2, "/d/gone.png")); // 旧
    records.closeDataBase();

    CatalogueMigration::Counts counts;
    ASSERT_EQ(migrate(&counts), Outcome::Migrated);
    // 天, 地 and 人 are all in lesson 2 now, so record 1 moves there with them. 你 and 我 are in lesson
    // 1 and need a record of their own: number 3, under the same name. Record 2 holds only the
    // vanished 旧 and stays as it was.
    EXPECT_EQ(
        rows(database(), "select id as a, record_name as b, book_calalog_index as c from t_record_game560 order by id"),
        "1|一年级上册-识字表-第1课|2,2|一年级上册-识字表-第2课|2,3|一年级上册-识字表-第1课|1");
    // Sheets keep their ids, and so their order; only record and position change. Sheet 4 (你), for
    // example, goes from record 1, position 4 to record 3, position 2.
    EXPECT_EQ(rows(database(), "select id as a, record_id as b, font_index as c from t_font_game560 order by id"),
              "1|1|3,2|1|2,3|1|1,4|3|2,5|3|1,6|2|2");
    EXPECT_EQ(counts.recordsSplit, 1);
    EXPECT_EQ(counts.kept, 1);
    EXPECT_EQ(rows(database(), "select row_id as a, font as b from t_edition_kept where kept_table='t_font_game560'"),
              "6|旧");
}

TEST_F(CatalogueMigrationTest, ReviewCardsAndSecondRunsChangeNothingMore) {
    std::string error;
    // The deck stays open during both migrations; an open connection without a transaction does
    // not make them Busy.
    auto deck = review::ReviewDeck::open(database(), error);
    ASSERT_TRUE(deck) << error;
    ASSERT_TRUE(deck->noteWritten("天", {1, 2, 1, 1}, 3, review::ReviewDay{100}));
    ASSERT_TRUE(deck->noteStudied("旧", {1, 1, 2, 2}, review::ReviewDay{100}));
    run("insert into t_likefont_game560 values(NULL,1,1,1,1)");
    ASSERT_EQ(migrate(), Outcome::Migrated);
    const std::string cards =
        "select character as a, book_no as b, book_type as c, catalog_index as d, font_index as e, "
        "reps as f from t_review_card order by id";
    // The card of 天 moves to book 2's write table with its reps of 1 intact. 旧 has no new place,
    // so its card keeps the old position.
    EXPECT_EQ(rows(database(), cards), "天|2|2|1|1|1,旧|1|1|2|2|0");
    const std::string favourites = rows(database(), "select * from t_likefont_game560");

    // The edition mark has to stop this run. Positions already moved would otherwise be read
    // against edition 1 again: 我, now at 1|1|1|1, would be taken for 天 and sent to 1|1|2|3.
    EXPECT_EQ(migrate(), Outcome::UpToDate);
    EXPECT_EQ(rows(database(), cards), "天|2|2|1|1|1,旧|1|1|2|2|0");
    EXPECT_EQ(rows(database(), "select * from t_likefont_game560"), favourites);
}

TEST_F(CatalogueMigrationTest, AFailureOrABusyDatabaseLeavesTheOldEdition) {
    run("insert into t_likefont_game560 values(NULL,1,1,1,1)");
    SqliteManager records(folder_.path());
    ASSERT_TRUE(records.openOrCreateSqliteDatebase());
    const int id = records.insertRecordReturningId_game560("r", 1, 1, 1);
    ASSERT_TRUE(records.insertFont_game560(id, 4, "/d/a.png"));
    records.closeDataBase();
    const std::string before =
        rows(database(), "select * from t_likefont_game560") + "/" + rows(database(), "select * from t_font_game560");
    const auto unchanged = [&] {
        EXPECT_EQ(rows(database(), "select * from t_likefont_game560") + "/" +
                      rows(database(), "select * from t_font_game560"),
                  before);
        EXPECT_EQ(userVersion(), 0);
    };
    // Stopped half way (the favourites were moved already, the sheets not).
    run("create trigger stop before update on t_font_game560 begin select raise(abort, 'stopped'); end");
    // All tables must change in one transaction. If the favourites were committed on their own,
    // the row at 1|1|1|1 would already read 1|1|2|3 here.
    EXPECT_EQ(migrate(), Outcome::Failed);
    unchanged();
    run("drop trigger stop");

    // Another program writes, or reads (a backup's snapshot), the whole time:
    // the commit cannot have the file within the busy timeout.
    for (const char* hold : {"begin immediate", "begin; select count(*) from t_likefont_game560"}) {
        SqliteConnection other;
        ASSERT_EQ(other.open(database(), SQLITE_OPEN_READWRITE), SQLITE_OK);
        ASSERT_EQ(other.execute(hold), SQLITE_OK);
        EXPECT_EQ(migrate(), Outcome::Busy) << hold;
        other.execute("rollback");
        unchanged();
    }

    const auto noTable = [](int, std::string& error) -> std::optional<catalogue::EditionTable> {
        error = "missing";
        return std::nullopt;
    };
    EXPECT_EQ(CatalogueMigration::migrate(database(), 2, noTable, current_), Outcome::Failed);
    unchanged();
    // A catalogue without lessons must be refused: otherwise each stored character would look as
    // if it had left the textbooks.
    const catalogue::Reader empty(std::make_shared<LessonEntries>(""));
    EXPECT_EQ(CatalogueMigration::migrate(database(), 2, editionOne(), empty), Outcome::Failed);
    unchanged();

    // None of the failures above may block a later attempt. The one sheet is 你, which goes from
    // position 4 to position 2 of lesson 1.
    EXPECT_EQ(migrate(), Outcome::Migrated);
    EXPECT_EQ(rows(database(), "select font_index from t_font_game560"), "2");
}

TEST(CatalogueMigrationStart, AFreshDatabaseIsMarkedWithTheCurrentEdition) {
    TemporaryFolder folder("catalogue-migration");
    const std::string path = folder.path() + SqliteManager::kFileName;
    const catalogue::Reader current(std::make_shared<LessonEntries>(kEditionTwo));
    // The folder is new, so there is no database file yet and nothing to move. The run still has
    // to write the edition, or records added later would be taken for edition 1.
    EXPECT_EQ(CatalogueMigration::migrate(path, 2, editionOne(), current), Outcome::UpToDate);
    EXPECT_EQ(CatalogueMigration::databaseEdition(path), 2);
    EXPECT_EQ(CatalogueMigration::migrate(path, 2, editionOne(), current), Outcome::UpToDate);
}

TEST(CatalogueMigrationStart, PackageEditionFiles) {
    TemporaryFolder package("catalogue-migration");
    // No file means edition 1, while a file that does not hold a number gives 0, so the two can be
    // told apart.
    EXPECT_EQ(CatalogueMigration::packageEdition(package.path()), 1);
    package.write("editions/edition.txt", " 3\n");
    EXPECT_EQ(CatalogueMigration::packageEdition(package.path()), 3);
    package.write("editions/edition.txt", "three");
    EXPECT_EQ(CatalogueMigration::packageEdition(package.path()), 0);
    package.write("editions/edition-2-keys.txt", "1 szb 1 天地\n");
    std::string error;
    const auto table = CatalogueMigration::packageEditions(package.path())(2, error);
    ASSERT_TRUE(table) << error;
    EXPECT_EQ(table->character(1, 1, 1, 2), "地");
    // Edition 1 has no keys file in this folder, so the source returns no table.
    EXPECT_FALSE(CatalogueMigration::packageEditions(package.path())(1, error));
}

TEST(CatalogueMigrationStart, RememberedLessonsFollowTheirFirstCharacter) {
    const catalogue::Reader current(std::make_shared<LessonEntries>(kEditionTwo));
    std::string error;
    const auto old = catalogue::EditionTable::parse(kEditionOne, error);
    ASSERT_TRUE(old) << error;
    std::map<std::string, int> settings = {
        {TextbookProgress::lessonKey(1, 1), 1}, // 天地人你: 天 is in lesson 2 now
        {TextbookProgress::lessonKey(1, 2), 1}, // 天地: 天 left the table, lesson 1 stays
        {TextbookProgress::lessonKey(2, 1), 2}, // 人 left the book: past the end, so lesson 1
        {TextbookProgress::lessonKey(3, 1), 4}, // a book with no table now
    };
    // The reader checks count() first because settings[key] would insert a 0 for each absent key
    // asked about, and the size check below would fail.
    CatalogueMigration::moveRememberedLessons(
        *old, current, [&](const std::string& key) { return settings.count(key) ? settings[key] : 0; },
        [&](const std::string& key, int lesson) { settings[key] = lesson; });
    EXPECT_EQ(settings[TextbookProgress::lessonKey(1, 1)], 2);
    EXPECT_EQ(settings[TextbookProgress::lessonKey(1, 2)], 1);
    EXPECT_EQ(settings[TextbookProgress::lessonKey(2, 1)], 1);
    EXPECT_EQ(settings[TextbookProgress::lessonKey(3, 1)], 1);
    // Books without a remembered lesson must not gain one.
    EXPECT_EQ(settings.size(), 4u);
}

TEST(EditionTable, MalformedLinesAreNamed) {
    // Each text breaks one rule: a missing field, an unknown table tag, book 0, a lesson that is
    // no number, a fifth field, a byte that is not UTF-8, and a lesson given twice.
    const char* const bad[] = {"1 szb 1\n",
                               "1 abc 1 天\n",
                               "0 szb 1 天\n",
                               "1 szb x 天\n",
                               "1 szb 1 天 地\n",
                               "1 szb 1 \xff\n",
                               "1 szb 1 天\n1 szb 1 地\n"};
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(catalogue::EditionTable::parse(text, error)) << text;
        EXPECT_NE(error.find("line "), std::string::npos) << text;
    }
    std::string error;
    const auto table = catalogue::EditionTable::parse(kEditionOne, error);
    ASSERT_TRUE(table) << error;
    // 4 + 2 + 2 + 1 + 1 characters; the comment and the blank line add nothing.
    EXPECT_EQ(table->size(), 10u);
    EXPECT_EQ(table->character(2, 1, 2, 1), "人");
    // Lesson 1 of this table has two characters, so position 3 gives empty text, not an error.
    EXPECT_EQ(table->character(1, 2, 1, 3), "");
}

} // namespace
