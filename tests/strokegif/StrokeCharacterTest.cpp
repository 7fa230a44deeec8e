/*
 * Checks the reader of stroke data, which pairs each outline string with the list of median points
 * at the same place in the JSON. A good text is read back value by value; a table of broken ones
 * checks that the reader returns nothing and reports the problem through the error string. The
 * name passed along with the text serves only the messages, so these cases need no file on disk.
 */
#include "tools/strokegif/StrokeCharacter.h"

#include <gtest/gtest.h>

using strokegif::StrokeCharacter;

namespace {

TEST(StrokeCharacter, ReadsStrokesAndMediansInOrder) {
    std::string error;
    const std::optional<StrokeCharacter> c = StrokeCharacter::fromJson(
        R"({"strokes": ["M 0 0 L 10 0 L 10 10 Z", "M 5 5 Q 6 6 7 5 Z"],
            "medians": [[[1, 2], [3, 4]], [[5, 6]]]})",
        "x.json", error);
    ASSERT_TRUE(c) << error;
    ASSERT_EQ(c->strokes().size(), 2u);
    // Each command counts as a segment, the opening move and the closing Z included: M, L, L, Z
    // make 4.
    EXPECT_EQ(c->strokes()[0].outline.segments().size(), 4u);
    ASSERT_EQ(c->strokes()[0].median.size(), 2u);
    EXPECT_DOUBLE_EQ(c->strokes()[0].median[1].x, 3);
    EXPECT_DOUBLE_EQ(c->strokes()[0].median[1].y, 4);
    ASSERT_EQ(c->strokes()[1].median.size(), 1u);
    EXPECT_DOUBLE_EQ(c->strokes()[1].median[0].y, 6);
}

struct BadFile {
    const char* name;
    const char* json;
    // A fragment the error has to contain, not the whole text.
    const char* message;
};

class StrokeCharacterBad : public testing::TestWithParam<BadFile> {};

TEST_P(StrokeCharacterBad, IsRejectedNamingTheFileAndTheProblem) {
    std::string error;
    EXPECT_FALSE(StrokeCharacter::fromJson(GetParam().json, "data/永.json", error));
    // `rfind` from position 0 can only match at the very start, so this is a test for the prefix.
    EXPECT_EQ(error.rfind("data/永.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// Strokes are numbered from 1 in the messages: the broken outline is the second in its list and is
// reported as stroke 2.
INSTANTIATE_TEST_SUITE_P(
    Table, StrokeCharacterBad,
    testing::Values(
        BadFile{"NotJson", "{\"strokes\": [", "not valid JSON"}, BadFile{"NotAnObject", "[1, 2]", "expected an object"},
        BadFile{"NoMedians", R"({"strokes": ["M 0 0 Z"]})", "expected an object"},
        BadFile{"NoStrokes", R"({"strokes": [], "medians": []})", "at least one stroke"},
        BadFile{"StrokesNotAList", R"({"strokes": "M 0 0 Z", "medians": []})", "must be lists"},
        BadFile{"CountsDiffer", R"({"strokes": ["M 0 0 L 1 1 Z"], "medians": []})", "1 strokes but 0 medians"},
        BadFile{"OutlineNotText", R"({"strokes": [5], "medians": [[[0, 0]]]})", "stroke 1: outline is not a string"},
        BadFile{"BrokenOutline", R"({"strokes": ["M 0 0 Z", "M 0 0 L 1"], "medians": [[[0, 0]], [[0, 0]]]})",
                "stroke 2: outline: missing or malformed number"},
        BadFile{"EmptyMedian", R"({"strokes": ["M 0 0 Z"], "medians": [[]]})", "median is not a non-empty list"},
        BadFile{"MedianPointTooShort", R"({"strokes": ["M 0 0 Z"], "medians": [[[1]]]})", "not a pair of numbers"},
        BadFile{"MedianPointNotNumbers", R"({"strokes": ["M 0 0 Z"], "medians": [[["a", 1]]]})",
                "not a pair of numbers"}),
    [](const testing::TestParamInfo<BadFile>& testCase) { return std::string(testCase.param.name); });

TEST(StrokeCharacter, AMissingFileIsNamed) {
    std::string error;
    EXPECT_FALSE(StrokeCharacter::load("/nonexistent/一.json", error));
    // The whole message is compared here, so a change of wording breaks this test.
    EXPECT_EQ(error, "/nonexistent/一.json: cannot open");
}

} // namespace
