/*
 * Runs the command line tool inside the test process on small folders of character data and checks
 * the exit status, the messages on stderr and the files left behind. ToolRun gives each test its
 * own temporary root; a test writes its input, calls run() and then searches the stderr text that
 * run() kept. Status 0 stands for a completed run, 1 for a problem with the data or the chosen
 * characters, and 2 for a bad command line. Two tables cover the file names and the usage errors.
 */
#include "tools/strokegif/StrokeGifTool.h"
#include "DecodedGif.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using strokegif::StrokeGifTool;

namespace {

// The same single bar is stored under every character's name, because these tests look at names,
// counts and sizes and not at the shape drawn.
const char* const kBar =
    R"({"strokes": ["M 100 400 L 900 400 L 900 500 L 100 500 Z"], "medians": [[[120, 450], [880, 450]]]})";

struct NameCase {
    char32_t codePoint;
    const char* name;
};

class GifName : public testing::TestWithParam<NameCase> {};

TEST_P(GifName, IsFourUpperCaseHexDigits) {
    EXPECT_EQ(StrokeGifTool::gifName(GetParam().codePoint), GetParam().name);
}

// Short values are padded with zeros, so U+00E9 becomes 00E9.gif. U+FFFF is the last value that
// four digits can hold, and U+20000 tries one beyond it.
INSTANTIATE_TEST_SUITE_P(Table, GifName,
                         testing::Values(NameCase{U'字', "5B57.gif"}, NameCase{U'一', "4E00.gif"},
                                         NameCase{U'⺀', "2E80.gif"}, NameCase{0xE9, "00E9.gif"},
                                         NameCase{0xFFFF, "FFFF.gif"}, NameCase{0x20000, ""}));

// A data folder and an output folder of its own for each test.
class ToolRun : public testing::Test {
protected:
    void SetUp() override { fs::create_directories(data()); }

    fs::path data() const { return root_ / "data"; }
    fs::path out() const { return root_ / "bihua"; }

    void write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

    // Extra options follow the standard ones. The status is held in a variable so that the capture
    // can be closed before returning, since gtest allows only one stderr capture at a time.
    int run(std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"--data", data().string(), "--out", out().string(), "--jobs", "2"};
        args.insert(args.end(), extra.begin(), extra.end());
        testing::internal::CaptureStderr();
        const int status = StrokeGifTool().run(args);
        stderr_ = testing::internal::GetCapturedStderr();
        return status;
    }

    TemporaryFolder folder_{"strokegif-tool"};
    // Members are initialised in the order they are declared, so folder_ has to stay above this
    // line.
    const fs::path root_ = folder_.root();
    std::string stderr_;
};

TEST_F(ToolRun, RendersEveryCharacterFileAndClearsStaleOutput) {
    write(data() / "一.json", kBar);
    write(data() / "二.json", kBar);
    // A file whose name is longer than one character and that holds no strokes must neither fail
    // the run nor be counted.
    write(data() / "package.json", R"({"name": "data"})");
    fs::create_directories(out());
    // Two kinds of leftovers: a finished GIF with no matching data, and a partial file with a
    // suffix after .gif. The exact list compared below proves that both are gone.
    write(out() / "9999.gif", "old");
    write(out() / "4E00.gif.Ab12Cd", "half-written");

    ASSERT_EQ(run(), 0) << stderr_;
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(out())) names.push_back(e.path().filename().string());
    // Directory iteration has no defined order, so the names are sorted before comparing.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"4E00.gif", "4E8C.gif"}));
    const DecodedGif gif = DecodedGif::fromFile((out() / "4E00.gif").string());
    EXPECT_EQ(gif.error(), "");
    EXPECT_EQ(gif.width(), strokegif::StrokeGifMaker::kDefaultSize);
    EXPECT_NE(stderr_.find("2 GIFs"), std::string::npos) << stderr_;
}

TEST_F(ToolRun, AMalformedFileFailsTheRunAndIsNamed) {
    write(data() / "一.json", kBar);
    // The L command has only one number of its pair. Strokes are numbered from 1 in the message,
    // so the first entry is reported as stroke 1.
    write(data() / "永.json", R"({"strokes": ["M 0 0 L 5"], "medians": [[[0, 0]]]})");
    EXPECT_EQ(run(), 1);
    EXPECT_NE(stderr_.find((data() / "永.json").string() + ": stroke 1: outline"), std::string::npos) << stderr_;
    EXPECT_NE(stderr_.find("incomplete"), std::string::npos) << stderr_;
}

TEST_F(ToolRun, AMissingDataFolderIsNamed) {
    // SetUp has already created the folder, so it must be removed to reach this case.
    fs::remove_all(data());
    EXPECT_EQ(run(), 1);
    EXPECT_NE(stderr_.find(data().string() + ": character data folder not found"), std::string::npos) << stderr_;
}

TEST_F(ToolRun, AnEmptyDataFolderIsAnError) {
    EXPECT_EQ(run(), 1);
    EXPECT_NE(stderr_.find("no character files"), std::string::npos) << stderr_;
}

TEST_F(ToolRun, FilesNotNamedAfterOneCharacterAreReportedAndSkipped) {
    write(data() / "一.json", kBar);
    write(data() / "ab.json", kBar);
    ASSERT_EQ(run(), 0) << stderr_;
    EXPECT_NE(stderr_.find("ab.json: not named after one character"), std::string::npos) << stderr_;
    EXPECT_TRUE(fs::exists(out() / "4E00.gif"));
}

TEST_F(ToolRun, ChosenCharactersOnlyAndTheirFramesAsPng) {
    write(data() / "一.json", kBar);
    write(data() / "二.json", kBar);
    // The png folder is not created here, so the run has to make it. The odd size of 48 shows that
    // the option reaches the encoder.
    ASSERT_EQ(run({"--chars", "二", "--png-frames", (root_ / "png").string(), "--size", "48"}), 0) << stderr_;
    EXPECT_TRUE(fs::exists(out() / "4E8C.gif"));
    EXPECT_FALSE(fs::exists(out() / "4E00.gif"));
    EXPECT_TRUE(fs::exists(root_ / "png" / "4E8C-sheet.png"));
    EXPECT_EQ(DecodedGif::fromFile((out() / "4E8C.gif").string()).width(), 48);
}

TEST_F(ToolRun, AChosenCharacterWithoutDataIsAnError) {
    write(data() / "一.json", kBar);
    EXPECT_EQ(run({"--chars", "人"}), 1);
    EXPECT_NE(stderr_.find("人.json: no stroke data"), std::string::npos) << stderr_;
}

TEST_F(ToolRun, AChosenCharacterOutsideTheBmpIsAnError) {
    write(data() / "\U00020000.json", kBar);
    EXPECT_EQ(run({"--chars", "\U00020000"}), 1);
    EXPECT_NE(stderr_.find("U+20000 lies outside the BMP"), std::string::npos) << stderr_;
    // The output folder may be absent or empty. Existence is tested first because is_empty throws
    // for a path that does not exist.
    EXPECT_FALSE(fs::exists(out()) && !fs::is_empty(out()));
}

TEST_F(ToolRun, CharactersOutsideTheBmpAreCountedAndSkippedInAFullRun) {
    write(data() / "一.json", kBar);
    write(data() / "\U00020000.json", kBar);
    ASSERT_EQ(run(), 0) << stderr_;
    // The same character that fails a run when chosen by name is only counted here, and the status
    // stays 0.
    EXPECT_NE(stderr_.find("1 characters outside the BMP"), std::string::npos) << stderr_;
    EXPECT_TRUE(fs::exists(out() / "4E00.gif"));
}

struct UsageCase {
    const char* name;
    std::vector<std::string> args;
};

class Usage : public testing::TestWithParam<UsageCase> {};

TEST_P(Usage, BadCommandLinesExitWithTwo) {
    testing::internal::CaptureStderr();
    // Status 2 instead of 1 shows that the options are judged before the data folder is looked
    // for, so the folders d and o need not exist.
    EXPECT_EQ(StrokeGifTool().run(GetParam().args), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("usage:"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Table, Usage,
                         testing::Values(UsageCase{"Nothing", {}}, UsageCase{"NoOut", {"--data", "d"}},
                                         UsageCase{"ValueMissing", {"--data", "d", "--out"}},
                                         UsageCase{"UnknownOption", {"--data", "d", "--out", "o", "--colour", "red"}},
                                         UsageCase{"JobsNotANumber", {"--data", "d", "--out", "o", "--jobs", "many"}},
                                         UsageCase{"SizeTooSmall", {"--data", "d", "--out", "o", "--size", "2"}}),
                         [](const testing::TestParamInfo<UsageCase>& testCase) {
                             // gtest accepts only letters, digits and underscores in a generated
                             // test name, so the case names are single words.
                             return std::string(testCase.param.name);
                         });

} // namespace
