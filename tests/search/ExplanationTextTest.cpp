/*
 * Checks two static text helpers, one that turns `<br>` into indented lines and one that replaces
 * substrings in place.
 */
#include "scenes/search/Game626GameSence.h"

#include <gtest/gtest.h>

TEST(ExplanationTextTest, EveryParagraphStartsOnAnIndentedLine) {
    EXPECT_EQ(Game626GameSence::explanationText("a<br>b"), "\n    a\n    b");
    EXPECT_EQ(Game626GameSence::explanationText(""), "\n    ");
    EXPECT_EQ(Game626GameSence::explanationText("<br><br>"), "\n    \n    \n    ");
}

TEST(ExplanationTextTest, ReplacementDoesNotRescanWhatItInserted) {
    std::string text = "xax";
    Game626GameSence::string_replace(text, "x", "xx");
    EXPECT_EQ(text, "xxaxx");
    // An empty search string matches nothing, so the text stays as it was.
    Game626GameSence::string_replace(text, "", "y");
    EXPECT_EQ(text, "xxaxx");
}
