/*
 * Checks how Reader turns flat catalogue keys into lessons, characters and steps between them.
 * Every test reads the same small table, built by one helper, so its counts and gaps explain the
 * expected values. The tests go from single lookups to whole lists and then to moving forwards and
 * backwards.
 */
#include "catalogue/Reader.h"
#include "tests/catalogue/MapEntries.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using catalogue::Reader;
using Pos = Reader::Position;

// In book 1, table 1 declares three lessons of 2, 0 and 3 characters. Lesson 3 has texts only for
// characters 1 and 3, which leaves a gap at 2. Table 2 has a single lesson whose text differs from
// table 1's, so mixing up the two tables would show.
std::shared_ptr<const MapEntries> smallDict() {
    return std::make_shared<const MapEntries>(MapEntries{
        {"b1_szb_catalog_num", 3LL},
        {"b1_szb_catalog_1_num", 2LL},
        {"b1_szb_catalog_1_name", std::string("one")},
        {"b1_szb_catalog_2_num", 0LL},
        {"b1_szb_catalog_2_name", std::string("empty")},
        {"b1_szb_catalog_3_num", 3LL},
        {"b1_szb_catalog_3_name", std::string("three")},
        {"b1_szb_cn_1_1", std::string("a")},
        {"b1_szb_cn_1_2", std::string("b")},
        {"b1_szb_cn_3_1", std::string("c")},
        {"b1_szb_cn_3_3", std::string("e")},
        {"b1_szb_py_3_1", std::string("pin")},
        {"b1_xzb_catalog_num", 1LL},
        {"b1_xzb_catalog_1_num", 1LL},
        {"b1_xzb_cn_1_1", std::string("x")},
    });
}

TEST(CatalogueRead, AbsentKeysReadAsZeroOrEmpty) {
    const Reader c(smallDict());
    EXPECT_EQ(c.lessonCount(1, 1), 3);
    // Book 2 has no keys at all, and lesson 9 below lies past the three declared; neither is an
    // error.
    EXPECT_EQ(c.lessonCount(2, 1), 0);
    EXPECT_EQ(c.characterCount(1, 1, 9), 0);
    EXPECT_EQ(c.lessonName(1, 1, 9), "");
    EXPECT_EQ(c.entry(catalogue::Field::Pinyin, 1, 1, 3, 1), "pin");
    EXPECT_EQ(c.entry(catalogue::Field::Pinyin, 1, 1, 3, 2), "");
    // The two tables are independent lists.
    EXPECT_EQ(c.character(1, 1, 1, 1), "a");
    EXPECT_EQ(c.character(1, 2, 1, 1), "x");
}

TEST(CatalogueRead, EnumeratesTablesAndLessonsInOrder) {
    const Reader c(smallDict());
    const auto lessons = c.lessons(1, 1);
    ASSERT_EQ(lessons.size(), 3u);
    EXPECT_EQ(lessons[0].catalog, 1);
    EXPECT_EQ(lessons[0].name, "one");
    EXPECT_EQ(lessons[2].catalog, 3);
    EXPECT_EQ(lessons[2].name, "three");

    // The length of the list follows the lesson's count, not the texts found: 0 gives no elements,
    // and 3 gives three although one text is absent.
    EXPECT_TRUE(c.characters(1, 1, 2).empty());
    const auto chars = c.characters(1, 1, 3);
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_EQ(chars[0].text, "c");
    EXPECT_EQ(chars[1].font, 2);
    EXPECT_EQ(chars[1].text, ""); // an absent entry stays in its place, empty
    EXPECT_EQ(chars[2].text, "e");
}

TEST(CatalogueRead, SteppingWrapsAcrossLessonsAndWithin) {
    const Reader c(smallDict());
    struct Step {
        Pos from;
        // When true, a step past either end of a lesson goes to the neighbouring lesson; when
        // false it wraps inside the same one. From {3, 3}, next gives {1, 1} in the first case and
        // {3, 1} in the second.
        bool cross;
        Pos next, previous;
    };
    // Lesson 1 has 2 characters, lesson 2 none, lesson 3 three; 3 lessons.
    const Step steps[] = {
        {{1, 1}, true, {1, 2}, {3, 3}},                                  // before the first: the last lesson's own last
        {{1, 2}, true, {2, 1}, {1, 1}},  {{3, 3}, true, {1, 1}, {3, 2}}, // after the last lesson: lesson 1
        {{3, 1}, true, {3, 2}, {2, 1}},  // an empty previous lesson has no last character
        {{1, 2}, false, {1, 1}, {1, 1}}, // wrap within the lesson
        {{1, 1}, false, {1, 2}, {1, 2}}, {{3, 3}, false, {3, 1}, {3, 2}},
    };
    // Crossing does not skip an empty lesson: next from {1, 2} lands on {2, 1} although lesson 2
    // has no characters.
    for (const Step& s : steps) {
        EXPECT_EQ(c.next(1, 1, s.from, s.cross), s.next) << s.from.catalog << "," << s.from.font;
        EXPECT_EQ(c.previous(1, 1, s.from, s.cross), s.previous) << s.from.catalog << "," << s.from.font;
    }
    EXPECT_EQ(c.nextLesson(1, 1, 3), 1);
    EXPECT_EQ(c.nextLesson(1, 1, 1), 2);
    EXPECT_EQ(c.previousLesson(1, 1, 1), 3);
    // An empty table stays on lesson 1 character 1.
    EXPECT_EQ(c.previous(5, 1, {1, 1}, true), (Pos{1, 1}));
    EXPECT_EQ(c.next(5, 1, {1, 1}, true), (Pos{1, 1}));
}

} // namespace
