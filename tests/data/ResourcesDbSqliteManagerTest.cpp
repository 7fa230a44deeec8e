/*
 * Checks how the dictionary is read: opening a copy, looking up words, counting, and what comes
 * back when the copy is missing or damaged. The fixture writes the file through a connection of
 * its own, which is gone before a manager opens the same file. Lookups bind the searched text and
 * return rows keyed by column name, while searchCount turns the first cell into a number. Failures
 * show as no rows, as -1 or through the last result code.
 */
#include "data/ResourcesDbSqliteManager.h"
#include "store/SqliteConnection.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const char* kLookup = ResourcesDbSqliteManager::kSearchLookupSql;

class Dictionary : public testing::Test {
protected:
    void SetUp() override {
        SqliteConnection writer;
        ASSERT_EQ(writer.open(dir_.file("zidian_v3.db3"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE), SQLITE_OK);
        // Two rows share a word to test the order, one row has NULL cells, and '12abc' is there
        // for searchCount. That makes the four rows the later tests count.
        ASSERT_EQ(
            writer.execute("create table WordDictionary(Word text, PinYin_2 text, BuShou text, "
                           "BiHua text, WuBi text, Content text);"
                           "create index WordIndex on WordDictionary(Word);"
                           "insert into WordDictionary values('\xE5\xAD\x97','z\xC3\xAC','\xE5\xAD\x90',"
                           "'6','PBF','letter');"
                           "insert into WordDictionary values('\xE5\xAD\x97','z\xC3\xAC','x','6','x','second');"
                           "insert into WordDictionary values('\xE4\xB8\x80',NULL,'\xE4\xB8\x80','1','GGLL',NULL);"
                           "insert into WordDictionary values('12abc','','','','','');"),
            SQLITE_OK);
    }
    TemporaryFolder dir_;
};

TEST_F(Dictionary, LookupReturnsRowsInOrderWithNullsAsEmpty) {
    ResourcesDbSqliteManager db(dir_.path());
    ASSERT_TRUE(db.openSqliteDatebase("zidian_v3.db3"));
    const ResultRows found = db.searchData(kLookup, {"\xE5\xAD\x97"});
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].at("PinYin_2"), "z\xC3\xAC");
    EXPECT_EQ(found[0].at("BiHua"), "6");
    EXPECT_EQ(found[0].at("Content"), "letter");

    const ResultRows nulls = db.searchData(kLookup, {"\xE4\xB8\x80"});
    ASSERT_EQ(nulls.size(), 1u);
    // The row is found, but its NULL cells arrive as empty text, so a caller cannot tell NULL from
    // an empty string.
    EXPECT_EQ(nulls[0].at("PinYin_2"), "");
    EXPECT_EQ(nulls[0].at("Content"), "");
    EXPECT_EQ(nulls[0].at("WuBi"), "GGLL");

    EXPECT_TRUE(db.searchData(kLookup, {"\xE4\xBA\x8C"}).empty());

    const ResultRows study = db.searchData(ResourcesDbSqliteManager::kStudyLookupSql, {"\xE5\xAD\x97"});
    ASSERT_EQ(study.size(), 2u);
    // The study query does not select this column, so its key is absent, not empty.
    EXPECT_EQ(study[0].count("PinYin_2"), 0u);
    EXPECT_EQ(study[0].at("BuShou"), "\xE5\xAD\x90");
    db.closeDataBase();
}

TEST_F(Dictionary, HostileSearchTextFindsNothingAndChangesNothing) {
    ResourcesDbSqliteManager db(dir_.path());
    ASSERT_TRUE(db.openSqliteDatebase("zidian_v3.db3"));
    // Each text is bound as a value and compared as it stands. Joined into the SQL, the second
    // would match every row and the third would delete them; used as a pattern, the percent sign
    // would match them all.
    for (const char* text : {"'", "' or '1'='1", "'; delete from WordDictionary; --", "%", "\\"}) {
        EXPECT_TRUE(db.searchData(kLookup, {text}).empty()) << text;
    }
    EXPECT_EQ(db.searchCount("select count(*) from WordDictionary"), 4);
}

TEST_F(Dictionary, OpenedReadOnly) {
    ResourcesDbSqliteManager db(dir_.path());
    ASSERT_TRUE(db.openSqliteDatebase("zidian_v3.db3"));
    // searchData passes on whatever statement it gets, so the delete does reach SQLite; it is the
    // read-only connection that refuses it.
    db.searchData("delete from WordDictionary");
    EXPECT_EQ(db.getLastResultCode(), SQLITE_READONLY);
    EXPECT_EQ(db.searchCount("select count(*) from WordDictionary"), 4);
}

TEST_F(Dictionary, SearchCountReadsTheFirstCell) {
    ResourcesDbSqliteManager db(dir_.path());
    ASSERT_TRUE(db.openSqliteDatebase("zidian_v3.db3"));
    // 0 has several meanings: a count of zero, a cell without leading digits, NULL or no row. Only
    // a statement that cannot run gives -1.
    const std::pair<const char*, int> cases[] = {
        {"select count(*) from WordDictionary where Word='\xE5\xAD\x97'", 2},
        {"select Word from WordDictionary where Word='12abc'", 12},          // leading digits
        {"select Content from WordDictionary where Word='\xE5\xAD\x97'", 0}, // no digits
        {"select Content from WordDictionary where Word='\xE4\xB8\x80'", 0}, // NULL cell
        {"select 1 from WordDictionary where 0", 0},                         // no row
        {"select nothing from nowhere", -1},
    };
    for (const auto& [sql, expected] : cases) EXPECT_EQ(db.searchCount(sql), expected) << sql;
    db.closeDataBase();
    // After closing, calls are still allowed and give the same answers as a failed query.
    EXPECT_EQ(db.searchCount("select 1"), -1);
    EXPECT_TRUE(db.searchData(kLookup, {"\xE5\xAD\x97"}).empty());
}

TEST(DictionaryCopy, MissingCopyFailsToOpenAndCreatesNoFile) {
    TemporaryFolder dir;
    ResourcesDbSqliteManager db(dir.path());
    EXPECT_FALSE(db.openSqliteDatebase("zidian_v3.db3"));
    EXPECT_NE(db.getLastResultCode(), SQLITE_OK);
    EXPECT_TRUE(db.searchData(kLookup, {"\xE5\xAD\x97"}).empty());
    EXPECT_FALSE(std::filesystem::exists(dir.file("zidian_v3.db3")));
}

TEST(DictionaryCopy, PartialOrForeignCopyFindsNoRow) {
    TemporaryFolder dir;
    for (const std::string& content : {std::string("SQLite format 3"), std::string(3000, 'z')}) {
        dir.write("zidian_v3.db3", content);
        ResourcesDbSqliteManager db(dir.path());
        // The result is not checked, because SQLite may open a file without reading it and report
        // a foreign one only at the first statement. What matters is that the queries then find
        // nothing.
        db.openSqliteDatebase("zidian_v3.db3");
        EXPECT_TRUE(db.searchData(kLookup, {"\xE5\xAD\x97"}).empty());
        EXPECT_EQ(db.searchCount("select count(*) from WordDictionary"), -1);
    }
}

} // namespace
