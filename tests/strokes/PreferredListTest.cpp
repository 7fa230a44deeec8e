/*
 * Builds a two-book catalogue and a few lines of Unihan data in memory and checks the list made
 * from them. The catalogue's characters come first, each once and in book order, followed by
 * first-level characters of the standard that the catalogue lacks. A catalogue position that does
 * not hold exactly one character must raise an error that names both the file and the key.
 */
#include "tools/preferred/PreferredList.h"

#include "tools/contentlib/ContentError.h"
#include "tools/contentlib/TextFile.h"

#include <gtest/gtest.h>

namespace {

using content::FlatPlist;
using content::PreferredList;

// Two books: the first with one recognise lesson and one write lesson.
FlatPlist twoBooks() {
    FlatPlist catalogue;
    // Lays out one lesson table under flat keys numbered from 1: b1_xzb with 人 and 口 gets
    // b1_xzb_catalog_num = 1, b1_xzb_catalog_1_num = 2, b1_xzb_cn_1_1 = 人 and b1_xzb_cn_1_2 = 口.
    const auto table = [&](const std::string& prefix, const std::vector<std::string>& characters) {
        catalogue.setInteger(prefix + "_catalog_num", 1);
        catalogue.setInteger(prefix + "_catalog_1_num", static_cast<long long>(characters.size()));
        for (size_t i = 0; i < characters.size(); ++i)
            catalogue.setText(prefix + "_cn_1_" + std::to_string(i + 1), characters[i]);
    };
    table("b1_szb", {"天", "地", "人"});
    table("b1_xzb", {"人", "口"});
    // 天 repeats from book one, as 人 does in that book's second table; both may appear only once in
    // the result.
    table("b2_szb", {"永", "天"});
    // A lesson with a count of 0 and no character keys must be accepted.
    table("b2_xzb", {});
    return catalogue;
}

content::Unihan standard(const std::string& lines) {
    content::Unihan unihan;
    unihan.addFile(content::TextFile::fromText("Unihan_OtherMappings.txt", lines));
    return unihan;
}

TEST(PreferredList, CatalogueInBookOrderThenTheStandardsFirstLevelInItsOrder) {
    // The lines are deliberately out of order. Sorted by position they are 1, 8, 12, 3500 and
    // 3501; 8 is in the catalogue already and 3501 is past the first level, which leaves 一, 大, 小.
    const content::Unihan unihan = standard("U+4E00\tkTGH\t2013:1\n"      // 一
                                            "U+5927\tkTGH\t2013:12\n"     // 大
                                            "U+4EBA\tkTGH\t2013:8\n"      // 人, in the catalogue already
                                            "U+4E28\tkTGH\t2013:3501\n"   // 丨, second level
                                            "U+5C0F\tkTGH\t2013:3500\n"); // 小, the first level's last
    EXPECT_EQ(PreferredList::build(twoBooks(), "books.plist", unihan),
              (std::vector<std::string>{"天", "地", "人", "口", "永", "一", "大", "小"}));
    EXPECT_EQ(PreferredList::text({"天", "地"}), "天\n地\n");
}

TEST(PreferredList, APositionThatIsNotOneCharacterNamesTheCatalogueAndTheKey) {
    for (const char* bad : {"", "天地"}) {
        FlatPlist catalogue = twoBooks();
        // Overwrites the second character of book two's first table, 天, and leaves the rest of the
        // catalogue valid.
        catalogue.setText("b2_szb_cn_1_2", bad);
        try {
            PreferredList::catalogueCharacters(catalogue, "books.plist");
            // Reached only if nothing was thrown.
            ADD_FAILURE() << "accepted \"" << bad << "\"";
        } catch (const content::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("books.plist"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("b2_szb_cn_1_2"), std::string::npos) << e.what();
        }
    }
}

} // namespace
