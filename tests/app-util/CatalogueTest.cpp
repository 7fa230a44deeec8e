#include "app/Catalogue.h"
#include "app/GameUtil.h"
#include "engine/services/Files.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using engine::Value;
using engine::ValueMap;
using Pos = Catalogue::Position;

std::string plist(const std::string& dictBody) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + dictBody + "</dict></plist>\n";
}

std::string entry(const std::string& key, const std::string& valueXml) {
    return "<key>" + key + "</key>" + valueXml;
}

// Book 1's recognise table: lesson 1 with two characters, lesson 2 with three.
const std::string kSmallCatalogue = plist(entry(
    "dict",
    "<dict>" + entry("b1_szb_catalog_num", "<integer>2</integer>") +
        entry("b1_szb_catalog_1_num", "<integer>2</integer>") +
        entry("b1_szb_catalog_1_name", "<string>\xE5\xAD\x97 &amp; \"1\"</string>") +
        entry("b1_szb_catalog_2_num", "<integer>3</integer>") + entry("b1_szb_catalog_2_name", "<string>two</string>") +
        entry("b1_szb_cn_1_1", "<string>\xE4\xB8\x80</string>") +
        entry("b1_szb_cn_1_2", "<string>\xE4\xBA\x8C</string>") + entry("b1_szb_py_1_1", "<string>y\xC4\xAB</string>") +
        entry("b1_xzb_cn_1_1", "<string>\xE5\xAD\x97</string>") + "</dict>"));

class CatalogueCache : public testing::Test {
protected:
    void SetUp() override {
        GameUtil::bookDict.clear();
        engine::Files::instance().setPackageDirectory(dir_.path());
    }
    void TearDown() override { GameUtil::bookDict.clear(); }
    TemporaryFolder dir_;
};

TEST_F(CatalogueCache, ReadsBooksPlistOncePerProcess) {
    dir_.write("books.plist", kSmallCatalogue);
    const ValueMap first = GameUtil::getBookDictInstance();
    EXPECT_EQ(first.at("b1_szb_catalog_num").asInt(), 2);
    // Later changes to the file are not seen: the cache is not re-read.
    dir_.write("books.plist", plist(entry("dict", "<dict>" + entry("x", "<integer>1</integer>") + "</dict>")));
    EXPECT_EQ(GameUtil::getBookDictInstance(), first);
    // A scene's copy is its own.
    ValueMap copy = GameUtil::getBookDictInstance();
    copy.clear();
    EXPECT_EQ(GameUtil::bookDict.size(), first.size());
}

TEST_F(CatalogueCache, EmptyOrMissingDictLeavesCacheEmptyAndRetries) {
    const std::pair<const char*, std::string> emptyForms[] = {
        {"empty dict", plist(entry("dict", "<dict/>"))},
        {"no dict key", plist(entry("other", "<integer>1</integer>"))},
        {"dict not a dictionary", plist(entry("dict", "<string>no</string>"))},
        {"not a plist", "garbage"},
    };
    for (const auto& [label, content] : emptyForms) {
        dir_.write("books.plist", content);
        EXPECT_TRUE(GameUtil::getBookDictInstance().empty()) << label;
        const Catalogue catalogue = Catalogue::fromCache();
        EXPECT_EQ(catalogue.lessonCount(1, 1), 0) << label;
        EXPECT_TRUE(catalogue.lessons(1, 1).empty()) << label;
    }
    // Nothing was cached, so a fixed file is read on the next call.
    dir_.write("books.plist", kSmallCatalogue);
    EXPECT_EQ(Catalogue::fromCache().lessonCount(1, 1), 2);
}

TEST_F(CatalogueCache, MissingFileGivesEmptyCatalogue) {
    EXPECT_TRUE(GameUtil::getBookDictInstance().empty());
    EXPECT_EQ(Catalogue::fromCache().character(1, 1, 1, 1), "");
}

TEST(CatalogueKeys, CompositionWithoutLeadingZeros) {
    using F = Catalogue::Field;
    const std::pair<std::string, std::string> cases[] = {
        {Catalogue::lessonCountKey(1, 1), "b1_szb_catalog_num"},
        {Catalogue::lessonCountKey(12, 2), "b12_xzb_catalog_num"},
        {Catalogue::characterCountKey(1, 1, 3), "b1_szb_catalog_3_num"},
        {Catalogue::lessonNameKey(1, 1, 3), "b1_szb_catalog_3_name"},
        {Catalogue::lessonNameKey(2, 2, 10), "b2_xzb_catalog_10_name"},
        {Catalogue::entryKey(F::Character, 1, 1, 3, 12), "b1_szb_cn_3_12"},
        {Catalogue::entryKey(F::Character, 1, 2, 3, 12), "b1_xzb_cn_3_12"},
        {Catalogue::entryKey(F::Character, 2, 2, 10, 1), "b2_xzb_cn_10_1"},
        {Catalogue::entryKey(F::Pinyin, 1, 1, 3, 12), "b1_szb_py_3_12"},
        {Catalogue::entryKey(F::Radical, 1, 1, 3, 12), "b1_szb_bs_3_12"},
        {Catalogue::entryKey(F::Strokes, 1, 1, 3, 12), "b1_szb_bh_3_12"},
        {Catalogue::entryKey(F::Words, 11, 2, 100, 20), "b11_xzb_ci_100_20"},
        {Catalogue::favouriteCharacterKey("1", "2", "3", "12"), "b1_xzb_cn_3_12"},
        {Catalogue::favouriteCharacterKey("1", "1", "3", "12"), "b1_szb_cn_3_12"},
        {Catalogue::bookNameKey(10), "book10_name"},
        {Catalogue::tableTitleKey(1), "shizibiao"},
        {Catalogue::tableTitleKey(2), "xiezibiao"},
        {Catalogue::tableTitleKey(3), ""},
        {Catalogue::pronunciationPath(1, 1, 3, 12), "fayin/b1_szb3_12.mp3"},
        {Catalogue::pronunciationPath(2, 2, 10, 1), "fayin/b2_xzb10_1.mp3"},
        {Catalogue::strokeGifPath("\xE5\xAD\x97"), "bihua/5B57.gif"},
        {Catalogue::strokeGifPath(""), "bihua/.gif"},
    };
    for (const auto& [composed, expected] : cases) EXPECT_EQ(composed, expected);
    // A favourite row's texts compose the same key as the integers.
    EXPECT_EQ(Catalogue::favouriteCharacterKey("1", "2", "3", "12"), Catalogue::entryKey(F::Character, 1, 2, 3, 12));
}

ValueMap smallDict() {
    return {
        {"b1_szb_catalog_num", Value(3)},
        {"b1_szb_catalog_1_num", Value(2)},
        {"b1_szb_catalog_1_name", Value("one")},
        {"b1_szb_catalog_2_num", Value(0)},
        {"b1_szb_catalog_2_name", Value("empty")},
        {"b1_szb_catalog_3_num", Value(3)},
        {"b1_szb_catalog_3_name", Value("three")},
        {"b1_szb_cn_1_1", Value("a")},
        {"b1_szb_cn_1_2", Value("b")},
        {"b1_szb_cn_3_1", Value("c")},
        {"b1_szb_cn_3_3", Value("e")},
        {"b1_szb_py_3_1", Value("pin")},
        {"b1_xzb_catalog_num", Value(1)},
        {"b1_xzb_catalog_1_num", Value(1)},
        {"b1_xzb_cn_1_1", Value("x")},
    };
}

TEST(CatalogueRead, AbsentKeysReadAsZeroOrEmpty) {
    const Catalogue c(smallDict());
    EXPECT_EQ(c.lessonCount(1, 1), 3);
    EXPECT_EQ(c.lessonCount(2, 1), 0);
    EXPECT_EQ(c.characterCount(1, 1, 9), 0);
    EXPECT_EQ(c.lessonName(1, 1, 9), "");
    EXPECT_EQ(c.entry(Catalogue::Field::Pinyin, 1, 1, 3, 1), "pin");
    EXPECT_EQ(c.entry(Catalogue::Field::Pinyin, 1, 1, 3, 2), "");
    // The two tables are independent lists.
    EXPECT_EQ(c.character(1, 1, 1, 1), "a");
    EXPECT_EQ(c.character(1, 2, 1, 1), "x");
}

TEST(CatalogueRead, EnumeratesTablesAndLessonsInOrder) {
    const Catalogue c(smallDict());
    const auto lessons = c.lessons(1, 1);
    ASSERT_EQ(lessons.size(), 3u);
    EXPECT_EQ(lessons[0].catalog, 1);
    EXPECT_EQ(lessons[0].name, "one");
    EXPECT_EQ(lessons[2].catalog, 3);
    EXPECT_EQ(lessons[2].name, "three");

    EXPECT_TRUE(c.characters(1, 1, 2).empty());
    const auto chars = c.characters(1, 1, 3);
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_EQ(chars[0].text, "c");
    EXPECT_EQ(chars[1].font, 2);
    EXPECT_EQ(chars[1].text, ""); // an absent entry stays in its place, empty
    EXPECT_EQ(chars[2].text, "e");
}

TEST(CatalogueRead, SteppingWrapsAcrossLessonsAndWithin) {
    const Catalogue c(smallDict());
    struct Step {
        Pos from;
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
