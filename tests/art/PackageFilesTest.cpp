// The generated package: every image and sound of the entry scenes exists,
// decodes, and is drawn at the size its scene shows it.

#include "tests/art/Mp3Probe.h"
#include "tests/art/PngProbe.h"
#include "tools/art/StringsConverter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace {

const std::filesystem::path kSources = std::filesystem::path(QUILLORA_SOURCE_DIR) / "package";
const std::filesystem::path kPackage = QUILLORA_PACKAGE_DIR;

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Output names of this pipeline: the images of the manifest and one mp3 per recipe.
std::set<std::string> pipelineImages()
{
    std::set<std::string> names;
    std::istringstream manifest(readFile(kSources / "art" / "images.txt"));
    std::string line;
    while (std::getline(manifest, line)) {
        std::istringstream fields(line);
        std::string png;
        if (fields >> png && png[0] != '#')
            names.insert(png);
    }
    return names;
}

std::set<std::string> pipelineSounds()
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kSources / "sound")) {
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() == ".sh" && stem[0] != '_')
            names.insert(stem + ".mp3");
    }
    return names;
}

std::vector<std::string> requiredFiles()
{
    std::vector<std::string> files;
    std::istringstream list(readFile(kSources / "required-files.txt"));
    std::string line;
    while (std::getline(list, line))
        if (!line.empty())
            files.push_back(line);
    return files;
}

PngInfo probe(const std::string& name)
{
    return PngProbe::inspect((kPackage / name).string());
}

} // namespace

TEST(PackageFiles, RequiredFilesOfThisPipelineExist)
{
    const std::set<std::string> images = pipelineImages();
    const std::set<std::string> sounds = pipelineSounds();
    for (const std::string& file : requiredFiles()) {
        if (!images.count(file) && !sounds.count(file) && file != "strings.plist")
            continue;
        SCOPED_TRACE(file);
        EXPECT_TRUE(std::filesystem::is_regular_file(kPackage / file)) << "not generated into " << kPackage;
    }
}

TEST(PackageFiles, EveryImageIsADecodableRgbaPngWithContent)
{
    for (const std::string& name : pipelineImages()) {
        SCOPED_TRACE(name);
        const PngInfo info = probe(name);
        ASSERT_TRUE(info.ok) << info.error;
        EXPECT_EQ(info.colourType, 6) << "expected 8-bit RGBA";
        EXPECT_GE(info.width, 16);
        EXPECT_GE(info.height, 16);
        EXPECT_LE(info.width, 1024);
        EXPECT_LE(info.height, 1024);
        EXPECT_GT(info.visibleFraction, 0.05) << "almost nothing drawn";
        // Flat one-colour rectangles are what placeholders look like.
        EXPECT_GE(info.distinctColours, 16) << "too few colours for finished art";
        EXPECT_GE(std::filesystem::file_size(kPackage / name), 400u);
    }
}

TEST(PackageFiles, FullScreenImagesFitTheDesignCanvas)
{
    struct Screen {
        const char* name;
        bool opaque;
    };
    const std::vector<Screen> screens = {
        {"menubg.png", true}, {"gatebg.png", true}, {"comment_bg.png", true}, {"yszc_blackbg.png", false},
        {"resultbg.png", false}};
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        const PngInfo info = probe(s.name);
        ASSERT_TRUE(info.ok) << info.error;
        EXPECT_EQ(info.width, 800);
        EXPECT_EQ(info.height, 480);
        if (s.opaque) {
            EXPECT_EQ(info.minAlpha, 255) << "a background must cover the window";
        } else {
            // A shade dims what is behind it but never hides it or leaves a hole.
            EXPECT_GE(info.minAlpha, 60);
            EXPECT_LE(info.maxAlpha, 220);
        }
    }
}

// Each case: an image shown at a scale, and the largest size that keeps it
// clear of its neighbours or the window edge (including any pulse).
TEST(PackageFiles, ControlsFitWhereTheScenesPlaceThem)
{
    struct Fit {
        const char* name;
        double scaleX, scaleY;
        double maxWidth, maxHeight;
    };
    const std::vector<Fit> fits = {
        // Round controls at (6 %, 90 %), (94 %, 90 %), (93 %, 90 %): inside the window.
        {"btn_sound_open.png", 1, 1, 96, 96},
        {"btn_sound_close.png", 1, 1, 96, 96},
        {"btn_exit.png", 1, 1, 96, 96},
        {"btn_fallback4.png", 1, 1, 112, 96},
        // Title tiles 14 % (112 px) apart, swelling to 1.2 x their 0.55 scale.
        {"title_1.png", 0.55 * 1.2, 0.55 * 1.2, 112, 200},
        {"title_6.png", 0.55 * 1.2, 0.55 * 1.2, 112, 200},
        // Side buttons at 5 % / 95 % (40 px from the edge), 10 % apart, pulsing 1.1 x at 0.3.
        {"yszc_showbtn1.png", 0.33, 0.33, 80, 48},
        {"yszc_showbtn2.png", 0.33, 0.33, 80, 48},
        {"comment_showbtn.png", 0.33, 0.33, 80, 48},
        // Module cards in a list 350 high at 0.845.
        {"gate1.png", 0.845, 0.845, 400, 350},
        {"gate2.png", 0.845, 0.845, 400, 350},
        // Dialog buttons 26 % (208 px) apart at 0.5.
        {"yszc_btn_ok.png", 0.5, 0.5, 208, 70},
        {"yszc_btn_cancel.png", 0.5, 0.5, 208, 70},
        {"yszc_btn_second_ok.png", 0.5, 0.5, 208, 70},
        {"yszc_btn_second_exit.png", 0.5, 0.5, 208, 70},
        // Feedback buttons at 10 % under an edit box ending at 78 px, 30 % apart at 0.75.
        {"comment_btn_commit.png", 0.75, 0.75, 240, 60},
        {"comment_btn_cancel.png", 0.75, 0.75, 240, 60},
        // Feedback title at 72 % over the edit box top (306 px) at 0.5.
        {"comment_title.png", 0.5, 0.5, 800, 2 * (345.6 - 306)},
    };
    for (const Fit& f : fits) {
        SCOPED_TRACE(f.name);
        const PngInfo info = probe(f.name);
        ASSERT_TRUE(info.ok) << info.error;
        EXPECT_LE(info.width * f.scaleX, f.maxWidth);
        EXPECT_LE(info.height * f.scaleY, f.maxHeight);
    }
}

TEST(PackageFiles, ConsentPanelHoldsItsTextAndButtons)
{
    const PngInfo panel = probe("yszc_bg.png");
    ASSERT_TRUE(panel.ok) << panel.error;
    const double margin = 10;
    // First dialog: panel at (51 %, 42 %) scaled 0.46 x 0.7 on the 800 x 480 canvas.
    const double left = 408 - panel.width * 0.46 / 2;
    const double right = 408 + panel.width * 0.46 / 2;
    const double top = 201.6 + panel.height * 0.7 / 2;
    const double bottom = 201.6 - panel.height * 0.7 / 2;
    // Body text box 690 x 500 at 0.5, centred at (50 %, 33 %).
    EXPECT_LE(left + margin, 400 - 690 * 0.5 / 2);
    EXPECT_GE(right - margin, 400 + 690 * 0.5 / 2);
    EXPECT_GE(top, 158.4 + 500 * 0.5 / 2);
    // Title at 69 % (size 60 at 0.5) and buttons at 11 % (half their height inside).
    EXPECT_GE(top - margin, 331.2 + 15);
    const PngInfo ok = probe("yszc_btn_ok.png");
    ASSERT_TRUE(ok.ok);
    EXPECT_LE(bottom, 52.8 - ok.height * 0.5 / 4);

    // Second dialog: (51 %, 39 %) at 0.46 x 0.4, title at 53 %, buttons at 25 %.
    const double top2 = 187.2 + panel.height * 0.4 / 2;
    const double bottom2 = 187.2 - panel.height * 0.4 / 2;
    EXPECT_GE(top2 - margin, 254.4 + 15);
    EXPECT_LE(bottom2 + margin, 120 - ok.height * 0.5 / 2);
    EXPECT_LE(left + margin, 400 - 710 * 0.5 / 2);
}

TEST(PackageFiles, SoundsAreWholeMp3sOfTheRightLength)
{
    struct Length {
        const char* name;
        double minSeconds, maxSeconds;
        bool loop;
    };
    const std::vector<Length> sounds = {
        {"bgmusic_menu.mp3", 8, 20, true},
        {"bgmusic_gate.mp3", 8, 20, true},
        {"bgmusic_game560_gate.mp3", 8, 20, true},
        {"ef_btn.mp3", 0.04, 0.5, false},
        {"ef_clock.mp3", 0.04, 0.5, false},
        {"ef_gamebtn.mp3", 0.04, 0.5, false},
        {"ef_wrong.mp3", 0.04, 0.5, false},
    };
    for (const Length& s : sounds) {
        SCOPED_TRACE(s.name);
        const Mp3Info info = Mp3Probe::inspect((kPackage / s.name).string());
        ASSERT_TRUE(info.ok) << info.error;
        EXPECT_EQ(info.sampleRate, 44100);
        EXPECT_GE(info.seconds, s.minSeconds);
        EXPECT_LE(info.seconds, s.maxSeconds);
        if (s.loop) {
            EXPECT_TRUE(info.hasInfoFrame) << "without the encoder delay record the loop clicks";
        }
    }
}

TEST(PackageFiles, StringsPlistIsTheCurrentConversion)
{
    const art::StringsConversion expected =
        art::StringsConverter::convert(readFile(kSources / "strings.json"), "package/strings.json");
    ASSERT_TRUE(expected.ok) << expected.error;
    EXPECT_EQ(readFile(kPackage / "strings.plist"), expected.plist);
}
