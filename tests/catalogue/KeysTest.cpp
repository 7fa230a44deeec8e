/*
 * Pins the texts that Keys composes from numbers to literal strings, so that a change in the key
 * format fails here. One table pairs each call with the text it must give, covering counts, names,
 * entries, positions, titles and file paths, and one loop compares them. A last check ties the two
 * ways of building a character key to each other.
 */
#include "catalogue/Keys.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using catalogue::Keys;

TEST(CatalogueKeys, CompositionWithoutLeadingZeros) {
    using F = catalogue::Field;
    // Table type 1 gives szb and type 2 gives xzb, and numbers keep their plain decimal form, so
    // book 12 of type 2 starts with b12_xzb. A table title for type 3 is an empty text, not an
    // error. A stroke path whose text is empty or not valid UTF-8 keeps its folder and ending but
    // has no code point between them.
    const std::pair<std::string, std::string> cases[] = {
        {Keys::lessonCountKey(1, 1), "b1_szb_catalog_num"},
        {Keys::lessonCountKey(12, 2), "b12_xzb_catalog_num"},
        {Keys::lessonKey(2, 2, 10), "b2_xzb_catalog_10"},
        {Keys::characterCountKey(1, 1, 3), "b1_szb_catalog_3_num"},
        {Keys::lessonNameKey(1, 1, 3), "b1_szb_catalog_3_name"},
        {Keys::lessonNameKey(2, 2, 10), "b2_xzb_catalog_10_name"},
        {Keys::entryKey(F::Character, 1, 1, 3, 12), "b1_szb_cn_3_12"},
        {Keys::entryKey(F::Character, 1, 2, 3, 12), "b1_xzb_cn_3_12"},
        {Keys::entryKey(F::Character, 2, 2, 10, 1), "b2_xzb_cn_10_1"},
        {Keys::entryKey(F::Pinyin, 1, 1, 3, 12), "b1_szb_py_3_12"},
        {Keys::entryKey(F::Radical, 1, 1, 3, 12), "b1_szb_bs_3_12"},
        {Keys::entryKey(F::Strokes, 1, 1, 3, 12), "b1_szb_bh_3_12"},
        {Keys::entryKey(F::Words, 11, 2, 100, 20), "b11_xzb_ci_100_20"},
        {Keys::positionKey(1, 1, 3, 12), "b1_szb_3_12"},
        {Keys::positionKey(12, 2, 1, 1), "b12_xzb_1_1"},
        {Keys::favouriteCharacterKey("1", "2", "3", "12"), "b1_xzb_cn_3_12"},
        {Keys::favouriteCharacterKey("1", "1", "3", "12"), "b1_szb_cn_3_12"},
        {Keys::bookNameKey(10), "book10_name"},
        {Keys::tableTitleKey(1), "shizibiao"},
        {Keys::tableTitleKey(2), "xiezibiao"},
        {Keys::tableTitleKey(3), ""},
        {Keys::pronunciationPath(1, 1, 3, 12), "fayin/b1_szb3_12.mp3"},
        {Keys::pronunciationPath(2, 2, 10, 1), "fayin/b2_xzb10_1.mp3"},
        {Keys::pronunciationFileName(1, 2, 1, 1), "b1_xzb1_1.mp3"},
        {Keys::strokeGifPath("\xE5\xAD\x97"), "bihua/5B57.gif"},
        {Keys::strokeGifPath("\xE4\xB8\x80\xE4\xBA\x8C"), "bihua/4E00.gif"}, // the first character names it
        // Beyond the basic plane the whole code point, not its low 16 bits
        // (which would name another character's animation).
        {Keys::strokeGifPath("\xF0\xA0\x80\x80"), "bihua/20000.gif"},
        {Keys::strokeGifPath(""), "bihua/.gif"},
        {Keys::strokeGifPath("\xFF"), "bihua/.gif"},
    };
    // Both halves of a pair are finished strings, so a mismatch prints the composed and the
    // expected text.
    for (const auto& [composed, expected] : cases) EXPECT_EQ(composed, expected);
    // A favourite row's texts compose the same key as the integers.
    EXPECT_EQ(Keys::favouriteCharacterKey("1", "2", "3", "12"), Keys::entryKey(F::Character, 1, 2, 3, 12));
}

} // namespace
