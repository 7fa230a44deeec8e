/*
 * Checks that a command line is either turned into options or refused with a message. Argument
 * lists go through a helper that adds the program name and returns an optional, which is empty
 * when the line is refused. The size parser is also called directly, to see what it does to its
 * output numbers.
 */
#include "engine/platform/CommandLineOptions.h"

#include <gtest/gtest.h>

using engine::CommandLineOptions;

namespace {

std::optional<CommandLineOptions> parse(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), "quillora");
    return CommandLineOptions::parse(args, error);
}

TEST(CommandLineOptionsTest, ReadsEveryOption) {
    std::string error;
    // Mixes the "--name value" and "--name=value" forms. It also covers a lone "-" as a value, a
    // leap day that exists and a profile name outside ASCII.
    auto options =
        parse({"--headless", "--package", "pkg", "--data=d", "--size", "640x360", "--script", "-", "--shots", "out",
               "--fullscreen", "--feedback-url=http://127.0.0.1:8080", "--today", "2028-02-29", "--profile", "小红"},
              error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_TRUE(options->fullscreen);
    EXPECT_EQ(options->packageDir, "pkg");
    EXPECT_EQ(options->dataDir, "d");
    EXPECT_EQ(options->scriptPath, "-");
    EXPECT_EQ(options->shotsDir, "out");
    EXPECT_EQ(options->feedbackUrl, "http://127.0.0.1:8080");
    EXPECT_EQ(options->today, "2028-02-29");
    EXPECT_EQ(options->profile, "小红");
    EXPECT_EQ(options->width, 640);
    EXPECT_EQ(options->height, 360);

    auto plain = parse({}, error);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->headless);
    // Zero stands for "no size given", which is why "0x480" is refused below.
    EXPECT_EQ(plain->width, 0);
    EXPECT_TRUE(parse({"--help"}, error)->help);
    EXPECT_TRUE(parse({"--version"}, error)->version);
}

TEST(CommandLineOptionsTest, BadCommandLinesAreRefused) {
    // Some cases are wrong only in meaning: 2026 is no leap year, so it has no 29 February, and
    // --headless is a switch that takes no value.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--package"},
        {"--data="},
        {"--profile"},
        {"--size", "800"},
        {"--size", "0x480"},
        {"--size", "800x"},
        {"--size", "99999x10"},
        {"--size", "-8x10"},
        {"--size", "8x10x2"},
        {"--headless=yes"},
        {"stray"},
        {"--today", "2026-02-29"},
        {"--today", "2026-13-01"},
        {"--today=26-03-05"},
        {"--today", "2026-3-5"},
    };
    for (const auto& args : cases) {
        // Fresh for each case, so a message left by an earlier one cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(parse(args, error)) << args.front();
        EXPECT_FALSE(error.empty()) << args.front();
    }
}

TEST(CommandLineOptionsTest, SizeAcceptsEitherCross) {
    int w = 0;
    int h = 0;
    EXPECT_TRUE(CommandLineOptions::parseSize("1000X600", w, h));
    EXPECT_EQ(w, 1000);
    EXPECT_EQ(h, 600);
    EXPECT_FALSE(CommandLineOptions::parseSize("x", w, h));
    // A refused size leaves the width from the earlier call untouched.
    EXPECT_EQ(w, 1000);
}

} // namespace
