/*
 * Holds the text helpers of GameUtil and the y flip of GYPoint to fixed results. One table of
 * UTF-8 inputs drives both getFontUnicode16Str, which gives the hex code of the first character,
 * and Utf8ToUnicode, which writes 16-bit units into a raw buffer, so both must agree on what
 * malformed text is. The text lookup goes through the shared Configuration instance, which its
 * test clears before and after use.
 */
#include "app/GameUtil.h"
#include "app/GYPoint.h"
#include "engine/services/Configuration.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Utf8Case {
    const char* name;
    std::string input;
    std::string code;              // getFontUnicode16Str
    // Counts bytes, not units, and leaves out the terminator: "A" gives 2. Malformed input gives
    // -1, even after units were already written.
    int written;                   // Utf8ToUnicode result
    std::vector<unsigned char> le; // bytes written before the terminator
};

// Worked case: E5 AD 97 carries the bits 0101 101101 010111, which is 5B57, stored low byte first
// as 57 5B. The literal split before "A" keeps that letter from being read as another hex digit of
// the escape.
const Utf8Case kUtf8Cases[] = {
    {"ascii", "A", "0041", 2, {0x41, 0x00}},
    {"two_byte", "\xC3\xA9", "00E9", 2, {0xE9, 0x00}},
    {"three_byte", "\xE5\xAD\x97", "5B57", 2, {0x57, 0x5B}},
    {"zero_low_byte", "\xE4\xB8\x80", "4E00", 2, {0x00, 0x4E}},
    {"only_first_character_named",
     "\xE5\xAD\x97"
     "A",
     "5B57",
     4,
     {0x57, 0x5B, 0x41, 0x00}},
    {"empty", "", "", 0, {}},
    {"continuation_as_lead", "\x80", "", -1, {}},
    {"four_byte_lead", "\xF0\x9F\x98\x80", "", -1, {}},
    {"bad_continuation", "\xE5\x41\x97", "", -1, {}},
    {"truncated_two_byte", "\xC3", "", -1, {}},
    {"truncated_three_byte", "\xE5\xAD", "", -1, {}},
    {"malformed_after_good", "A\xFF", "0041", -1, {0x41, 0x00}},
    {"lead_0xFF", "\xFF", "", -1, {}},
    // Overlong forms and lone surrogates are malformed too: they must not
    // name a stroke GIF or reach the UTF-16 buffer.
    {"overlong_ascii", "\xC1\x81", "", -1, {}},
    {"overlong_three_byte", "\xE0\x81\x81", "", -1, {}},
    {"surrogate", "\xED\xA0\x80", "", -1, {}},
};

class Utf8Rules : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Rules, CodeTextAndLittleEndianUnits) {
    const Utf8Case& c = GetParam();
    EXPECT_EQ(GameUtil::getFontUnicode16Str(c.input), c.code);

    // No input byte yields more than one 16-bit unit, so two bytes for each plus two for the
    // terminator is enough. The 0xAA fill shows which bytes were left untouched.
    std::vector<unsigned char> dst(2 * c.input.size() + 2, 0xAA);
    const int n = GameUtil::Utf8ToUnicode(c.input.c_str(), dst.data());
    EXPECT_EQ(n, c.written);
    ASSERT_LE(c.le.size(), dst.size());
    EXPECT_EQ(std::vector<unsigned char>(dst.begin(), dst.begin() + c.le.size()), c.le);
    if (n >= 0) {
        // Terminated by a 16-bit zero right after the units.
        EXPECT_EQ(dst[n], 0);
        EXPECT_EQ(dst[n + 1], 0);
    } else if (c.le.size() < dst.size()) {
        // A malformed text leaves no terminator behind the units it wrote.
        EXPECT_EQ(dst[c.le.size()], 0xAA);
    }
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(GameUtil, Utf8Rules, testing::ValuesIn(kUtf8Cases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(GameUtil, ToTheHexIsUpperCaseTwoDigitsPerUnsignedByte) {
    EXPECT_EQ(GameUtil::toTheHex(""), "");
    // The length is given because the text starts with a zero byte, which would otherwise end it
    // at once.
    EXPECT_EQ(GameUtil::toTheHex(std::string("\x00\x0f\xab\xff", 4)), "000FABFF");
}

TEST(GameUtil, TextLookupGivesConfigurationTextOrEmpty) {
    auto& config = engine::Configuration::instance();
    config.clear();
    config.setValue("loading", engine::Value("\xE5\x8A\xA0\xE8\xBD\xBD"));
    config.setValue("count", engine::Value(3));
    EXPECT_EQ(GameUtil::getText("loading"), "\xE5\x8A\xA0\xE8\xBD\xBD");
    EXPECT_EQ(GameUtil::getText("count"), "3");
    EXPECT_EQ(GameUtil::getText("missing"), "");
    config.clear();
}

TEST(GameUtil, SwitchesStartOn) {
    EXPECT_TRUE(GameUtil::isSoundOpen);
    EXPECT_TRUE(GameUtil::isEffectOpen);
}

TEST(GYPoint, FlipsYOnTheDesignHeight) {
    const GYPoint p(12, 100);
    EXPECT_EQ(p.getGl_X(), 12);
    // 480 - 100 = 380.
    EXPECT_EQ(p.getGl_Y(), 380);
    EXPECT_EQ(GYPoint(0, 480).getGl_Y(), 0);
}

} // namespace
