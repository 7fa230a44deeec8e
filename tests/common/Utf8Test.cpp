/*
 * Feeds hand-written byte strings to the common::Utf8 functions and checks both what they accept
 * and what they refuse. A table of well-formed and malformed sequences drives one parameterized
 * test, in which decode, length, encode and characters must agree about the same bytes. The plain
 * tests after it cover reading at a byte position, splitting, encoding at the range limits,
 * finding a Chinese character and shortening text for display. The tests share nothing but the
 * constant table, so they can run in any order.
 */
#include "common/Utf8.h"

#include <gtest/gtest.h>

#include <cctype>

namespace {

using common::Utf8;

// The bytes are a std::string, not a C string, so that a zero byte can stand inside them.
struct Utf8Case {
    const char* name;
    std::string bytes;
    bool wellFormed;
    std::u32string codePoints; // when well-formed
};

// Rows sit on both sides of the length limits: E0 A0 80 is U+0800 and accepted, while E0 9F BF
// would be 0x7FF, which fits in two bytes, and is refused. A zero byte needs the explicit length
// 3, or the string would end at it. "\xE5" and "a\xAD" are separate literals because a hex escape
// would take the letter a as another digit.
const Utf8Case kCases[] = {
    {"empty", "", true, U""},
    {"ascii", "Az0", true, U"Az0"},
    {"nul byte inside", std::string("a\0b", 3), true, std::u32string(U"a\0b", 3)},
    {"two-byte smallest", "\xC2\x80", true, U"\u0080"},
    {"two-byte e acute", "\xC3\xA9", true, U"\u00E9"},
    {"three-byte han", "\xE5\xAD\x97", true, U"\u5B57"},
    {"three-byte smallest", "\xE0\xA0\x80", true, U"\u0800"},
    {"last before surrogates", "\xED\x9F\xBF", true, U"\uD7FF"},
    {"first after surrogates", "\xEE\x80\x80", true, U"\uE000"},
    {"four-byte extension B", "\xF0\xA0\x80\x80", true, U"\U00020000"},
    {"largest scalar", "\xF4\x8F\xBF\xBF", true, U"\U0010FFFF"},
    {"mixed", "a\xE4\xB8\x80\xF0\x9F\x98\x80", true, U"a\u4E00\U0001F600"},

    {"overlong slash in two bytes", "\xC0\xAF", false, {}},
    {"overlong nul", "\xC0\x80", false, {}},
    {"overlong C1 lead", "\xC1\xBF", false, {}},
    {"overlong in three bytes", "\xE0\x80\xAF", false, {}},
    {"overlong 0x7FF in three", "\xE0\x9F\xBF", false, {}},
    {"overlong in four bytes", "\xF0\x80\x80\xAF", false, {}},
    {"overlong 0xFFFF in four", "\xF0\x8F\xBF\xBF", false, {}},
    {"high surrogate", "\xED\xA0\x80", false, {}},
    {"low surrogate", "\xED\xBF\xBF", false, {}},
    {"surrogate pair as CESU", "\xED\xA0\xBD\xED\xB8\x80", false, {}},
    {"above U+10FFFF", "\xF4\x90\x80\x80", false, {}},
    {"F5 lead", "\xF5\x80\x80\x80", false, {}},
    {"five-byte lead", "\xF8\x88\x80\x80\x80", false, {}},
    {"FF byte", "\xFF", false, {}},
    {"lone continuation", "\x80", false, {}},
    {"continuation after ascii", "a\xBF", false, {}},
    {"truncated two-byte", "\xC3", false, {}},
    {"truncated three-byte", "\xE5\xAD", false, {}},
    {"truncated four-byte", "\xF0\xA0\x80", false, {}},
    {"ascii where continuation expected",
     "\xE5"
     "a\xAD",
     false,
     {}},
    {"lead where continuation expected", "\xE5\xE5\xAD\x97", false, {}},
    {"good text then a fault", "\xE5\xAD\x97\xC0\x80", false, {}},
};

class Utf8Decoding : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decoding, AcceptsExactlyTheShortestFormsOfScalarValues) {
    const Utf8Case& c = GetParam();
    std::u32string decoded;
    // A wrong verdict ends this row here, so the checks below never compare output from a failed
    // decode.
    ASSERT_EQ(Utf8::decode(c.bytes, decoded), c.wellFormed);
    if (c.wellFormed) {
        EXPECT_EQ(decoded, c.codePoints);
        // Length counts code points, not bytes: the "mixed" row has 1 + 3 + 4 = 8 bytes and length
        // 3.
        EXPECT_EQ(Utf8::length(c.bytes), static_cast<long>(c.codePoints.size()));
        // What was decoded encodes back to the very same bytes.
        std::string encoded;
        // The round trip holds only if overlong forms are refused: C0 AF read as a slash would
        // come back as the single byte 2F.
        for (const char32_t cp : decoded) encoded += Utf8::encode(cp);
        EXPECT_EQ(encoded, c.bytes);
    } else {
        // Malformed text gives -1, which keeps it apart from the empty string with length 0. One
        // fault voids the whole text, so even a good first character is not returned by
        // characters().
        EXPECT_EQ(Utf8::length(c.bytes), -1);
        EXPECT_TRUE(Utf8::characters(c.bytes).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Utf8Decoding, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Utf8Case>& tested) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, and they must be unique, so two rows may not differ in
                             // punctuation alone.
                             std::string name = tested.param.name;
                             for (char& ch : name) {
                                 // Without the cast a negative char would be undefined behaviour
                                 // in isalnum.
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return name;
                         });

TEST(Utf8, DecodeAtReadsOneCharacterAndItsLength) {
    const std::string text = "a\xE5\xAD\x97\xF0\xA0\x80\x80";
    const struct {
        size_t position;
        char32_t codePoint;
        size_t length;
    } steps[] = {{0, U'a', 1}, {1, 0x5B57, 3}, {4, 0x20000, 4}};
    // Each position is the one before plus its length: 0 + 1 = 1, then 1 + 3 = 4.
    for (const auto& step : steps) {
        const auto character = Utf8::decodeAt(text, step.position);
        // Must be an ASSERT, since the next lines dereference the result.
        ASSERT_TRUE(character) << step.position;
        EXPECT_EQ(character->codePoint, step.codePoint);
        EXPECT_EQ(character->length, step.length);
    }
    // Byte 2 is AD, a continuation byte, which cannot begin a character.
    EXPECT_FALSE(Utf8::decodeAt(text, 2)) << "inside a character";
    EXPECT_FALSE(Utf8::decodeAt(text, text.size())) << "at the end";
    // A sequence cut off by the end of the view is malformed, even when the
    // bytes behind the view would complete it.
    EXPECT_FALSE(Utf8::decodeAt(std::string_view(text).substr(0, 3), 1));
}

TEST(Utf8, CharactersSplitsWholeCharacters) {
    const std::vector<std::string> expected = {"a", "\xE7\xBB\xBF", "\xF0\xA0\x80\x80"};
    EXPECT_EQ(Utf8::characters("a\xE7\xBB\xBF\xF0\xA0\x80\x80"), expected);
}

// Refusal is an empty string. D800 and DFFF are the ends of the surrogate range and 110000 is one
// past the last code point; 7F, 7FF and FFFF are the largest values of the one-, two- and
// three-byte forms.
TEST(Utf8, EncodeRefusesWhatIsNoCharacter) {
    EXPECT_EQ(Utf8::encode(0xD800), "");
    EXPECT_EQ(Utf8::encode(0xDFFF), "");
    EXPECT_EQ(Utf8::encode(0x110000), "");
    EXPECT_EQ(Utf8::encode(0x7F), "\x7F");
    EXPECT_EQ(Utf8::encode(0x7FF), "\xDF\xBF");
    EXPECT_EQ(Utf8::encode(0xFFFF), "\xEF\xBF\xBF");
}

} // namespace

TEST(Utf8, FirstChineseCharacterSkipsLettersDigitsPunctuationAndEmoji) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // The result is the character's own bytes, or an empty string when the text has none or is cut
    // short.
    const Case cases[] = {
        {"字", "字"},
        {"a", ""},
        {"Z9", ""},
        {"。", ""},               // ideographic full stop: punctuation, not a character
        {"ａ", ""},               // full-width Latin letter from a Chinese keyboard
        {"\xF0\x9F\x98\x80", ""}, // an emoji
        {"ㄅ", ""},               // a zhuyin letter
        {"a大b", "大"},
        {"\xE3\x90\x80", "\xE3\x90\x80"},         // U+3400, extension A's first
        {"\xF0\xA0\x80\x80", "\xF0\xA0\x80\x80"}, // U+20000, extension B's first
        {"\xEF\xA4\x80", "\xEF\xA4\x80"},         // U+F900, a compatibility ideograph
        {"\xE4\xB8", ""},                         // truncated: malformed
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(common::Utf8::firstChineseCharacter(c.text), c.expected) << c.text;
}

TEST(Utf8, PrintableShowsAnythingWithoutBreakingTheText) {
    const struct {
        std::string text;
        size_t most;
        std::string shown;
    } cases[] = {
        {"小明", 8, "小明"},
        {"小明的备份", 2, "小明…"},
        {"a\nb\tc", 8, "a b c"},
        {std::string("ab\xff", 3), 8, "ab\xEF\xBF\xBD"},
        {std::string("\xe5\xb0", 2), 8, "\xEF\xBF\xBD\xEF\xBF\xBD"}, // a character cut short
        {"", 3, ""},
    };
    // The limit counts characters and leaves out the ellipsis, so 2 gives 小明… with three. A line
    // break or tab becomes one space, and each byte of a cut-off character becomes its own U+FFFD.
    for (const auto& c : cases) {
        const std::string shown = common::Utf8::printable(c.text, c.most);
        EXPECT_EQ(shown, c.shown);
        EXPECT_GE(common::Utf8::length(shown), 0) << "well-formed";
    }
}
