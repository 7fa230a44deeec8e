// Pinyin spelling conversions: tone marks, tone numbers, ü as "v".

#include "tools/contentlib/Pinyin.h"

#include <gtest/gtest.h>

namespace {

// Runs one table of spelling pairs through toNumbered and toMarked, so each pair has to hold in
// both directions. The other tests cover dictionary spellings, input answered with an empty string
// instead of an error, and the comparison of two readings.
struct Spelling {
    const char* marked;
    // The numbered form writes ü as v and gives the neutral tone a 5, so the unmarked "de" pairs
    // with "de5".
    const char* numbered;
};

// Mark placement rules: a/e first, then the o of "ou", else the last vowel.
constexpr Spelling kSpellings[] = {
    {"xíng", "xing2"}, {"lǜ", "lv4"},   {"nǚ", "nv3"},   {"de", "de5"},     {"yī", "yi1"},
    {"gǒu", "gou3"},   {"liú", "liu2"}, {"guì", "gui4"}, {"ér", "er2"},     {"zhuāng", "zhuang1"},
    {"xuě", "xue3"},   {"lüè", "lve4"}, {"ā", "a1"},     {"shuǐ", "shui3"}, {"niǎo", "niao3"},
};

TEST(Pinyin, ConvertsBothWays) {
    for (const auto& s : kSpellings) {
        EXPECT_EQ(content::Pinyin::toNumbered(s.marked), s.numbered) << s.marked;
        EXPECT_EQ(content::Pinyin::toMarked(s.numbered), s.marked) << s.numbered;
    }
}

TEST(Pinyin, NormalisesDictionarySyllables) {
    EXPECT_EQ(content::Pinyin::normaliseNumbered("Xing2"), "xing2");
    EXPECT_EQ(content::Pinyin::normaliseNumbered("lu:4"), "lv4");
    EXPECT_EQ(content::Pinyin::normaliseNumbered("r"), "r5");
    EXPECT_EQ(content::Pinyin::toMarked("nu:3"), "nǚ");
}

TEST(Pinyin, RejectsWhatIsNotASyllable) {
    EXPECT_EQ(content::Pinyin::toNumbered(""), "");
    EXPECT_EQ(content::Pinyin::toNumbered("x1ng"), "");
    EXPECT_EQ(content::Pinyin::toNumbered("行"), "");
    EXPECT_EQ(content::Pinyin::toMarked("x-ing2"), "");
}

TEST(Pinyin, NeutralToneCountsAsTheSameReading) {
    // Tone 5 matches tone 3 on the same letters, but two full tones must agree: zhang3 and zhang1
    // below differ.
    EXPECT_TRUE(content::Pinyin::sameReading("zi3", "zi5"));
    EXPECT_TRUE(content::Pinyin::sameReading("xing2", "xing2"));
    EXPECT_FALSE(content::Pinyin::sameReading("xing2", "hang2"));
    EXPECT_FALSE(content::Pinyin::sameReading("zhang3", "zhang1"));
}

} // namespace
