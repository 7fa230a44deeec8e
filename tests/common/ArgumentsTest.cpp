/*
 * Checks two ways of reading a command line. parseAny accepts any option name and lets a repeat
 * replace the earlier value, while parseKnown takes only listed names, once each, and also the
 * form joined by an equals sign. A refused line gives no result and an error text naming the
 * option.
 */
#include "common/Arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using common::Arguments;
using Args = std::vector<std::string>;

TEST(Arguments, AnyNameIsAnOptionAndTheLastOneCounts) {
    std::string error;
    // An option takes the next argument as its value, so neither 4 nor 2 becomes positional. A
    // lone "--" does here, but parseKnown refuses it.
    const auto parsed = Arguments::parseAny({"check", "--threads", "4", "dir", "--", "--threads", "2"}, error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->value("--threads"), "2");
    EXPECT_EQ(parsed->positional(), (Args{"check", "dir", "--"}));
    EXPECT_FALSE(parsed->has("--out"));
    EXPECT_EQ(parsed->value("--out", "fallback"), "fallback");
    EXPECT_EQ(parsed->find("--out"), nullptr);

    EXPECT_FALSE(Arguments::parseAny({"check", "--out"}, error));
    EXPECT_EQ(error, "option --out needs a value");
}

TEST(Arguments, OnlyKnownNamesEachOnceWithTheirValue) {
    const Args known = {"--book", "--out"};
    std::string error;
    const auto parsed = Arguments::parseKnown({"lesson", "--book", "3", "--out", "--x.pdf"}, known, error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->value("--book"), "3");
    EXPECT_EQ(parsed->value("--out"), "--x.pdf"); // a value may look like an option
    // Only the first equals sign splits the argument, so --out=a=b keeps a=b as its value.
    const auto joined = Arguments::parseKnown({"--book=3", "--out=a=b"}, known, error);
    ASSERT_TRUE(joined) << error;
    EXPECT_EQ(joined->value("--book"), "3");
    EXPECT_EQ(joined->value("--out"), "a=b");
    EXPECT_EQ(parsed->positional(), Args{"lesson"});

    const struct {
        Args args;
        const char* error;
    } refused[] = {
        {{"lesson", "--table", "szb"}, "unknown or repeated option --table"},
        {{"--book", "1", "--book", "2"}, "unknown or repeated option --book"},
        {{"--book=1", "--book", "2"}, "unknown or repeated option --book"},
        {{"--table=szb"}, "unknown or repeated option --table=szb"},
        {{"lesson", "--book"}, "option --book needs a value"},
        {{"--"}, "unknown or repeated option --"},
    };
    // Joined and separate forms count as the same option when looking for repeats. An unknown
    // joined option is reported with its value still attached.
    for (const auto& r : refused) {
        EXPECT_FALSE(Arguments::parseKnown(r.args, known, error)) << r.error;
        EXPECT_EQ(error, r.error);
    }
    // With no known names every option is refused.
    EXPECT_FALSE(Arguments::parseKnown({"records", "--data", "d"}, {}, error));
    EXPECT_TRUE(Arguments::parseKnown({"records", "plain"}, {}, error));
}

} // namespace
