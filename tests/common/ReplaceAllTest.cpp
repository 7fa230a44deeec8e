#include "common/ReplaceAll.h"

#include <gtest/gtest.h>

namespace {

TEST(ReplaceAll, LeftToRightWithoutSearchingWhatItPutIn) {
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* result;
    };
    const Case cases[] = {
        {"xax", "x", "xx", "xxaxx"}, // what was put in holds `from`: no loop
        {"aaa", "aa", "b", "ba"},    // left to right, not overlapping
        {"a<br>b<br>", "<br>", "\n", "a\nb\n"},
        {"人行道 家人", "人", "□", "□行道 家□"},
        {"abc", "", "y", "abc"}, // an empty `from` changes nothing
        {"", "x", "y", ""},
        {"abc", "abc", "", ""},
        {"abc", "d", "e", "abc"},
    };
    for (const Case& c : cases) EXPECT_EQ(common::replaceAll(c.text, c.from, c.to), c.result) << c.text;
}

} // namespace
