/*
 * Checks how the textbook catalogue is loaded from books.plist into GameUtil::bookDict and read
 * back through Catalogue. Each test writes its own plist, or none, into a temporary package
 * folder. The cache is static and is filled by the first successful read, so the fixture clears it
 * before and after each test. An empty cache counts as not loaded, which is why a failed read is
 * tried again.
 */
#include "app/Catalogue.h"
#include "app/GameUtil.h"
#include "engine/services/Files.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using engine::ValueMap;

std::string plist(const std::string& dictBody) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + dictBody + "</dict></plist>\n";
}

// The value goes in as raw XML, so callers pass complete elements with characters such as &
// already escaped.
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
        // A catalogue left by an earlier test would be returned as it is, and this test's own file
        // would never be read.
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
    // Emptying the copy must not reach the shared cache, or later callers would find no books.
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
        // The cache is not cleared between the forms, so each one also shows that the form before
        // it left nothing behind.
        dir_.write("books.plist", content);
        EXPECT_TRUE(GameUtil::getBookDictInstance().empty()) << label;
        const Catalogue catalogue = Catalogue::fromCache();
        EXPECT_EQ(catalogue.lessonCount(1, 1), 0) << label;
        EXPECT_TRUE(catalogue.lessons(1, 1).empty()) << label;
    }
    // Nothing was cached, so a fixed file is read on the next call.
    dir_.write("books.plist", kSmallCatalogue);
    // The count of 2 comes from b1_szb_catalog_num, read without clearing the cache by hand.
    EXPECT_EQ(Catalogue::fromCache().lessonCount(1, 1), 2);
}

TEST_F(CatalogueCache, MissingFileGivesEmptyCatalogue) {
    // No books.plist is written here, so the lookup below must give empty text, not fail.
    EXPECT_TRUE(GameUtil::getBookDictInstance().empty());
    EXPECT_EQ(Catalogue::fromCache().character(1, 1, 1, 1), "");
}

} // namespace
