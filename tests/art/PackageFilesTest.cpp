// The generated package: every image and sound of the entry scenes exists,
// decodes, and is drawn at the size its scene shows it.

#include "common/Mp3Probe.h"
#include "tests/art/PngProbe.h"
#include "tools/art/StringsConverter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace {

const std::filesystem::path kSources = std::filesystem::path(QUILLORA_SOURCE_DIR) / "package";
const std::filesystem::path kPackage = QUILLORA_PACKAGE_DIR;

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Output names of this pipeline: the images of the manifest and one mp3 per recipe.
std::set<std::string> pipelineImages() {
    std::set<std::string> names;
    std::istringstream manifest(readFile(kSources / "art" / "images.txt"));
    std::string line;
    while (std::getline(manifest, line)) {
        std::istringstream fields(line);
        std::string png;
        if (fields >> png && png[0] != '#') names.insert(png);
    }
    return names;
}

std::set<std::string> pipelineSounds() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kSources / "sound")) {
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() == ".sh" && stem[0] != '_') names.insert(stem + ".mp3");
    }
    return names;
}

std::vector<std::string> requiredFiles() {
    std::vector<std::string> files;
    std::istringstream list(readFile(kSources / "required-files.txt"));
    std::string line;
    while (std::getline(list, line))
        if (!line.empty()) files.push_back(line);
    return files;
}

PngInfo probe(const std::string& name) {
    return PngProbe::inspect((kPackage / name).string());
}

} // namespace

TEST(PackageFiles, RequiredFilesOfThisPipelineExist) {
    const std::set<std::string> images = pipelineImages();
    const std::set<std::string> sounds = pipelineSounds();
    for (const std::string& file : requiredFiles()) {
        if (!images.count(file) && !sounds.count(file) && file != "strings.plist") continue;
        SCOPED_TRACE(file);
        EXPECT_TRUE(std::filesystem::is_regular_file(kPackage / file)) << "not generated into " << kPackage;
    }
}

TEST(PackageFiles, EveryImageIsADecodableRgbaPngWithContent) {
    for (const std::string& name : pipelineImages()) {
        SCOPED_TRACE(name);
        const PngInfo info = probe(name);
        ASSERT_TRUE(info.ok) << info.error;
        EXPECT_EQ(info.colourType, 6) << "expected 8-bit RGBA";
        // Dividers and rules are thin on one side only; an image small both ways is no finished art.
        EXPECT_GE(std::max(info.width, info.height), 16);
        EXPECT_GE(std::min(info.width, info.height), 4);
        EXPECT_LE(info.width, 1024);
        EXPECT_LE(info.height, 1024);
        EXPECT_GT(info.visibleFraction, 0.05) << "almost nothing drawn";
        // Flat one-colour rectangles are what placeholders look like.
        EXPECT_GE(info.distinctColours, 16) << "too few colours for finished art";
        EXPECT_GE(std::filesystem::file_size(kPackage / name), 400u);
    }
}

TEST(PackageFiles, FullScreenImagesFitTheDesignCanvas) {
    struct Screen {
        const char* name;
        bool opaque;
    };
    const std::vector<Screen> screens = {{"menubg.png", true},
                                         {"gatebg.png", true},
                                         {"comment_bg.png", true},
                                         {"yszc_blackbg.png", false},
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
TEST(PackageFiles, ControlsFitWhereTheScenesPlaceThem) {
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
        // Module cards at 0.845: two and the 20 px margin inside the 800 x 350 list.
        {"gate1.png", 0.845, 0.845, 390, 330},
        {"gate2.png", 0.845, 0.845, 390, 330},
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

// Two cards side by side fill the module list: narrower ones leave a gap at
// its right end, wider ones make a list of two scroll.
TEST(PackageFiles, ModuleCardsFillTheListSideBySide) {
    const double scale = 0.845;
    const double listWidth = 800;
    const double margin = 20;
    const PngInfo first = probe("gate1.png");
    ASSERT_TRUE(first.ok) << first.error;
    for (const char* name : {"gate1.png", "gate2.png"}) {
        SCOPED_TRACE(name);
        const PngInfo card = probe(name);
        ASSERT_TRUE(card.ok) << card.error;
        EXPECT_EQ(card.width, first.width) << "cards of one list differ in size";
        EXPECT_EQ(card.height, first.height) << "cards of one list differ in size";
        const double row = 2 * card.width * scale + margin;
        EXPECT_LE(row, listWidth);
        EXPECT_GE(row, listWidth - 10) << "the list shows an empty strip";
    }
}

namespace {

// Where a dialog shows the consent panel: its centre on the 800 x 480 canvas
// (y up, as the scenes place it) and its scale.
struct PanelPlacement {
    double centreX, centreY;
    double scaleX, scaleY;
};

int panelColumn(const PngPixels& panel, const PanelPlacement& at, double x) {
    return static_cast<int>(std::floor(panel.width / 2.0 + (x - at.centreX) / at.scaleX));
}

int panelRow(const PngPixels& panel, const PanelPlacement& at, double y) {
    return static_cast<int>(std::floor(panel.height / 2.0 - (y - at.centreY) / at.scaleY));
}

// Canvas x of the board's outer edges: the fully opaque span of the middle row
// (the shadow around it is translucent).
std::pair<double, double> boardEdges(const PngPixels& panel, const PanelPlacement& at) {
    const int row = panel.height / 2;
    int left = panel.width;
    int right = -1;
    for (int x = 0; x < panel.width; ++x) {
        if (panel.at(x, row)[3] == 255) {
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    const auto canvasX = [&](double column) { return at.centreX + (column - panel.width / 2.0) * at.scaleX; };
    return {canvasX(left), canvasX(right + 1)};
}

// Every panel pixel under the canvas rectangle is paper: opaque pale cream
// (blue 215 and up); the stitching, the rim and the see-through margin are not.
void expectPlainPaper(const PngPixels& panel, const PanelPlacement& at, double left, double right, double top,
                      double bottom) {
    const int x0 = panelColumn(panel, at, left);
    const int x1 = panelColumn(panel, at, right);
    const int y0 = panelRow(panel, at, top);
    const int y1 = panelRow(panel, at, bottom);
    ASSERT_GE(x0, 0);
    ASSERT_LT(x1, panel.width);
    ASSERT_GE(y0, 0);
    ASSERT_LT(y1, panel.height);
    int faults = 0;
    for (int y = y0; y <= y1 && faults < 3; ++y) {
        for (int x = x0; x <= x1 && faults < 3; ++x) {
            const uint8_t* p = panel.at(x, y);
            if (p[3] == 255 && p[2] >= 215) continue;
            ++faults;
            ADD_FAILURE() << "text box at canvas (" << at.centreX + (x - panel.width / 2.0) * at.scaleX << ", "
                          << at.centreY + (panel.height / 2.0 - y) * at.scaleY << ") is not on plain paper (rgba "
                          << int(p[0]) << "," << int(p[1]) << "," << int(p[2]) << "," << int(p[3]) << ")";
        }
    }
}

} // namespace

// The body text of each dialog lies on plain paper, clear of the rim and the
// stitched border, and the board is centred under the text and buttons.
TEST(PackageFiles, ConsentPanelHoldsItsTextAndButtons) {
    const PngPixels panel = PngProbe::decode((kPackage / "yszc_bg.png").string());
    ASSERT_TRUE(panel.ok) << panel.error;
    const double contentCentre = 400; // text, titles and button pairs are centred at 50 %
    const double sideRoom = 6;        // paper kept free left and right of the text box

    struct Dialog {
        const char* name;
        PanelPlacement at;
        double textWidth;           // body box width at 0.5
        double textTop, textBottom; // canvas rows the body text can reach
        double titleY;              // title at size 60 x 0.5
    };
    const std::vector<Dialog> dialogs = {
        // Panel (51 %, 42 %) at 0.46 x 0.7; box 690 wide from 33 % + 250 / 2 down
        // to the link row at 28 %; title at 69 %.
        {"first", {408, 201.6, 0.46, 0.7}, 345, 158.4 + 125, 134.4 + 12, 331.2},
        // Panel (51 %, 39 %) at 0.46 x 0.4; box 710 x 200 at 35 %; title at 53 %.
        {"second", {408, 187.2, 0.46, 0.4}, 355, 168 + 50, 168 - 50, 254.4},
    };
    for (const Dialog& d : dialogs) {
        SCOPED_TRACE(d.name);
        const double textLeft = contentCentre - d.textWidth / 2 - sideRoom;
        const double textRight = contentCentre + d.textWidth / 2 + sideRoom;
        expectPlainPaper(panel, d.at, textLeft, textRight, d.textTop, d.textBottom);
        const auto [boardLeft, boardRight] = boardEdges(panel, d.at);
        EXPECT_NEAR((boardLeft + boardRight) / 2, contentCentre, 2) << "board off centre under its content";
        const double boardTop = d.at.centreY + panel.height * d.at.scaleY / 2;
        EXPECT_GE(boardTop - 10, d.titleY + 15) << "title too close to the top edge";
    }

    // Buttons: the first dialog's stand on the lower rim (at 11 %), the second's
    // (at 25 %) sit wholly on the board.
    const PngInfo ok = probe("yszc_btn_ok.png");
    ASSERT_TRUE(ok.ok) << ok.error;
    EXPECT_LE(201.6 - panel.height * 0.7 / 2, 52.8 - ok.height * 0.5 / 4);
    EXPECT_LE(187.2 - panel.height * 0.4 / 2 + 10, 120 - ok.height * 0.5 / 2);
}

TEST(PackageFiles, SoundsAreWholeMp3sOfTheRightLength) {
    struct Length {
        const char* name;
        double minSeconds, maxSeconds;
        bool loop;
    };
    const std::vector<Length> sounds = {
        {"bgmusic_menu.mp3", 8, 20, true},         {"bgmusic_gate.mp3", 8, 20, true},
        {"bgmusic_game560_gate.mp3", 8, 20, true}, {"ef_btn.mp3", 0.04, 0.5, false},
        {"ef_clock.mp3", 0.04, 0.5, false},        {"ef_gamebtn.mp3", 0.04, 0.5, false},
        {"ef_wrong.mp3", 0.04, 0.5, false},
    };
    for (const Length& s : sounds) {
        SCOPED_TRACE(s.name);
        const common::Mp3Info info = common::Mp3Probe::inspect(readFile(kPackage / s.name));
        ASSERT_TRUE(info.ok) << info.error;
        EXPECT_EQ(info.sampleRate, 44100);
        EXPECT_GE(info.seconds, s.minSeconds);
        EXPECT_LE(info.seconds, s.maxSeconds);
        if (s.loop) {
            EXPECT_TRUE(info.hasInfoFrame) << "without the encoder delay record the loop clicks";
        }
    }
}

TEST(PackageFiles, StringsPlistIsTheCurrentConversion) {
    const art::StringsConversion expected =
        art::StringsConverter::convert(readFile(kSources / "strings.json"), "package/strings.json");
    ASSERT_TRUE(expected.ok) << expected.error;
    EXPECT_EQ(readFile(kPackage / "strings.plist"), expected.plist);
}
