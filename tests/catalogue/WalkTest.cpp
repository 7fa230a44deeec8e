#include "catalogue/Walk.h"
#include "tests/catalogue/MapEntries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using catalogue::BookRange;

// Book 1: recognise lessons of 2, 0 and 1 characters, write lesson of 1;
// book 2: one recognise lesson of 1 and a write table whose count is a
// text; book 3 has no tables; book 4 has a recognise table again.
const MapEntries kBooks{
    {"b1_szb_catalog_num", 3LL},   {"b1_szb_catalog_1_num", 2LL},  {"b1_szb_catalog_2_num", 0LL},
    {"b1_szb_catalog_3_num", 1LL}, {"b1_xzb_catalog_num", 1LL},    {"b1_xzb_catalog_1_num", 1LL},
    {"b2_szb_catalog_num", 1LL},   {"b2_szb_catalog_1_num", 1LL},  {"b2_xzb_catalog_num", std::string("1")},
    {"b4_szb_catalog_num", 1LL},   {"b4_szb_catalog_1_num", -2LL},
};

// What a walk told, one line an event.
std::vector<std::string> walked(BookRange books, bool reportBadCounts) {
    std::vector<std::string> events;
    catalogue::Walk walk;
    walk.table = [&](int book, int type, long long lessons) {
        events.push_back("table " + catalogue::Keys::tablePrefix(book, type) + " " + std::to_string(lessons));
    };
    walk.lesson = [&](const catalogue::TableLesson& l) {
        events.push_back("lesson " + l.nameKey() + " " + std::to_string(l.characters));
    };
    walk.position = [&](const catalogue::TablePosition& p) { events.push_back(p.key()); };
    if (reportBadCounts) walk.badCount = [&](const std::string& key) { events.push_back("bad " + key); };
    catalogue::forEachPosition(kBooks, books, walk);
    return events;
}

TEST(CatalogueWalk, BooksTablesLessonsAndPositionsInOrder) {
    const std::vector<std::string> bookOne = {
        "table b1_szb 3",
        "lesson b1_szb_catalog_1_name 2",
        "b1_szb_1_1",
        "b1_szb_1_2",
        "lesson b1_szb_catalog_2_name 0",
        "lesson b1_szb_catalog_3_name 1",
        "b1_szb_3_1",
        "table b1_xzb 1",
        "lesson b1_xzb_catalog_1_name 1",
        "b1_xzb_1_1",
    };
    EXPECT_EQ(walked(BookRange::only(1), false), bookOne);

    // Up to the first book without a recognise table: book 4 is not reached.
    // The write table's count that is not a number reads as no lessons.
    std::vector<std::string> untilAbsent = bookOne;
    for (const char* event : {"table b2_szb 1", "lesson b2_szb_catalog_1_name 1", "b2_szb_1_1", "table b2_xzb 0"})
        untilAbsent.push_back(event);
    EXPECT_EQ(walked(BookRange::whilePresent(), false), untilAbsent);

    // A fixed range walks absent books as empty and goes on past them.
    std::vector<std::string> fourBooks = untilAbsent;
    for (const char* event :
         {"table b3_szb 0", "table b3_xzb 0", "table b4_szb 1", "lesson b4_szb_catalog_1_name -2", "table b4_xzb 0"})
        fourBooks.push_back(event);
    EXPECT_EQ(walked(BookRange::upTo(4), false), fourBooks);
}

TEST(CatalogueWalk, BadCountsAreToldAndTheirTableOrLessonSkipped) {
    const std::vector<std::string> expected = {
        "table b1_szb 3",
        "lesson b1_szb_catalog_1_name 2",
        "b1_szb_1_1",
        "b1_szb_1_2",
        "bad b1_szb_catalog_2_num", // no characters
        "lesson b1_szb_catalog_3_name 1",
        "b1_szb_3_1",
        "table b1_xzb 1",
        "lesson b1_xzb_catalog_1_name 1",
        "b1_xzb_1_1",
        "table b2_szb 1",
        "lesson b2_szb_catalog_1_name 1",
        "b2_szb_1_1",
        "bad b2_xzb_catalog_num", // a text, not a number
        "bad b3_szb_catalog_num", // missing
        "bad b3_xzb_catalog_num",
        "table b4_szb 1",
        "bad b4_szb_catalog_1_num", // negative
        "bad b4_xzb_catalog_num",
    };
    EXPECT_EQ(walked(BookRange::upTo(4), true), expected);
}

TEST(CatalogueWalk, PositionsNameTheirEntriesAndRecording) {
    const catalogue::TablePosition p{2, catalogue::kWriteTable, 10, 3};
    EXPECT_EQ(p.key(), "b2_xzb_10_3");
    EXPECT_EQ(p.lessonKey(), "b2_xzb_catalog_10");
    EXPECT_EQ(p.entryKey(catalogue::Field::Words), "b2_xzb_ci_10_3");
    EXPECT_EQ(p.pronunciationPath(), "fayin/b2_xzb10_3.mp3");
    EXPECT_EQ(p.pronunciationFileName(), "b2_xzb10_3.mp3");
}

} // namespace
