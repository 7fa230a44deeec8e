// Checks on the stroke-order GIFs of the built package.
#include "DecodedGif.h"
#include "common/Utf8.h"
#include "gif/GIFMovieData.h"
#include "tools/strokegif/Palette.h"
#include "tools/strokegif/StrokeGifTool.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;
using strokegif::Palette;
using strokegif::StrokeGifTool;

namespace {

// Looks in the built package, so the GIFs must have been generated before these tests run.
fs::path gifPath(char32_t c) {
    return fs::path(QUILLORA_PACKAGE_DIR) / "bihua" / StrokeGifTool::gifName(c);
}

struct CharacterCase {
    const char* name;
    char32_t character;
    // The number of strokes the animation has to show.
    int strokes;
};

class PackageGif : public testing::TestWithParam<CharacterCase> {};

TEST_P(PackageGif, PlaysOneStrokeAfterAnotherAndLoops) {
    const DecodedGif gif = DecodedGif::fromFile(gifPath(GetParam().character).string());
    ASSERT_EQ(gif.error(), "");
    const Palette& palette = Palette::standard();
    // One frame per stroke is not enough: there is also the opening picture, and at least one more
    // frame. 一 needs 3 or more.
    ASSERT_GE(gif.frames().size(), static_cast<size_t>(GetParam().strokes) + 2);
    EXPECT_TRUE(gif.loopsForever());

    const DecodedGif::Frame& first = gif.frames().front();
    // The opening frame fills the whole screen and shows the character as a shadow only, with
    // nothing written yet.
    EXPECT_EQ(first.width * first.height, gif.width() * gif.height());
    EXPECT_EQ(DecodedGif::count(first.canvas, palette.inkIndex()), 0u);
    EXPECT_EQ(DecodedGif::count(first.canvas, palette.highlightIndex()), 0u);
    EXPECT_GT(DecodedGif::count(first.canvas, palette.shadowIndex()), 0u);

    const DecodedGif::Frame& last = gif.frames().back();
    // At the end no stroke is still being drawn, and the finished character stays for at least 100
    // centiseconds, one second.
    EXPECT_EQ(DecodedGif::count(last.canvas, palette.highlightIndex()), 0u);
    EXPECT_GE(last.delayCentiseconds, 100);

    // Counts the frames in which at least one pixel becomes ink that was not ink in the frame
    // before. A stroke is highlighted while it is drawn and turns to ink in one go, so 永 must give
    // exactly 5 such frames.
    int inkTurns = 0;
    for (size_t i = 0; i < gif.frames().size(); ++i) {
        const DecodedGif::Frame& f = gif.frames()[i];
        EXPECT_EQ(f.disposal, 1) << "frame " << i;
        EXPECT_GE(f.delayCentiseconds, 6) << "frame " << i;
        // The first frame has no predecessor to compare with.
        if (i == 0) continue;
        const std::vector<uint8_t>& before = gif.frames()[i - 1].canvas;
        bool newInk = false;
        for (size_t p = 0; p < f.canvas.size(); ++p)
            newInk |= f.canvas[p] == palette.inkIndex() && before[p] != palette.inkIndex();
        inkTurns += newInk;
    }
    EXPECT_EQ(inkTurns, GetParam().strokes);
}

// The player finds each stroke's end: one recorded time per stroke, each on
// the frame where that stroke turns to ink, the last on the closing hold.
TEST_P(PackageGif, RecordsWhereEachStrokeTurnsToInk) {
    const std::string path = gifPath(GetParam().character).string();
    // The times come from the player's own reader and the pictures from `DecodedGif`; the frame
    // numbers of the two have to agree for the comparison below.
    GIFMovieData movie;
    ASSERT_TRUE(movie.init(path.c_str())) << movie.lastError();
    const DecodedGif gif = DecodedGif::fromFile(path);
    ASSERT_EQ(gif.error(), "");
    const std::vector<uint32_t>& ends = movie.strokeEndsMs();
    ASSERT_EQ(ends.size(), static_cast<size_t>(GetParam().strokes));
    EXPECT_EQ(ends.back(), movie.duration());
    const uint8_t ink = Palette::standard().inkIndex();
    for (size_t k = 0; k < ends.size(); ++k) {
        const int frame = movie.frameAtTime(ends[k]);
        // Stops the test at frame 0, because `frame - 1` is used as an index next.
        ASSERT_GT(frame, 0);
        EXPECT_GT(DecodedGif::count(gif.frames()[frame].canvas, ink),
                  DecodedGif::count(gif.frames()[frame - 1].canvas, ink))
            << "stroke " << k + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Package, PackageGif,
                         testing::Values(CharacterCase{"Yi", U'一', 1}, CharacterCase{"Ren", U'人', 2},
                                         CharacterCase{"Yong", U'永', 5}, CharacterCase{"Shui", U'水', 4},
                                         CharacterCase{"Huo", U'火', 4}, CharacterCase{"Xing", U'行', 6}),
                         [](const testing::TestParamInfo<CharacterCase>& testCase) {
                             return std::string(testCase.param.name);
                         });

// Where the highlight is in the first brush frame: the first stroke starts there.
void firstStrokeStart(char32_t c, double& x, double& y) {
    // The ASSERT macros need a function returning void, so the result goes out through `x` and
    // `y`, which keep their old values if a check fails.
    const DecodedGif gif = DecodedGif::fromFile(gifPath(c).string());
    ASSERT_EQ(gif.error(), "");
    ASSERT_GE(gif.frames().size(), 2u);
    const std::vector<uint8_t>& canvas = gif.frames()[1].canvas;
    double sx = 0, sy = 0;
    size_t n = 0;
    // Averages the positions of all highlighted pixels, which gives the centre of the brush mark.
    for (int py = 0; py < gif.height(); ++py)
        for (int px = 0; px < gif.width(); ++px)
            if (canvas[py * gif.width() + px] == Palette::standard().highlightIndex()) {
                sx += px;
                sy += py;
                ++n;
            }
    ASSERT_GT(n, 0u);
    // Divided by the size, the centre becomes a fraction from 0 to 1, independent of the picture's
    // resolution. y grows downwards, so a small value is near the top.
    x = sx / n / gif.width();
    y = sy / n / gif.height();
}

TEST(PackageGifs, FirstStrokesStartWhereAWriterStartsThem) {
    double x = 0, y = 0;
    firstStrokeStart(U'一', x, y); // the bar is written from the left
    EXPECT_LT(x, 0.5);
    firstStrokeStart(U'人', x, y); // the left-falling stroke starts at the top
    EXPECT_LT(y, 0.5);
    firstStrokeStart(U'永', x, y); // the dot on top
    EXPECT_LT(y, 0.3);
}

TEST(PackageGifs, EveryCharacterOfTheStrokeDataHasItsGif) {
    std::vector<std::string> missing;
    size_t characters = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(QUILLORA_STROKE_DATA)) {
        std::u32string stem;
        // Only JSON files named with a single character up to U+FFFF count. The order matters:
        // `stem[0]` is read only after decoding has succeeded and the length is known to be 1.
        if (e.path().extension() != ".json" || !common::Utf8::decode(e.path().stem().string(), stem) ||
            stem.size() != 1 || stem[0] > 0xFFFF)
            continue;
        ++characters;
        if (!fs::exists(gifPath(stem[0]))) missing.push_back(e.path().filename().string());
    }
    // Without this an empty data folder would pass, as nothing could be missing.
    EXPECT_GT(characters, 0u);
    // gtest evaluates the streamed message only on failure, so `front()` is never called on an
    // empty list.
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing, the first: " << missing.front();
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int code = 0;
        DGifCloseFile(gif, &code);
    }
};

TEST(PackageGifs, EveryGifDecodesWithFramesOfTheLogicalScreenSize) {
    std::vector<std::string> broken;
    for (const fs::directory_entry& e : fs::directory_iterator(fs::path(QUILLORA_PACKAGE_DIR) / "bihua")) {
        if (e.path().extension() != ".gif") continue;
        int code = 0;
        const std::unique_ptr<GifFileType, GifCloser> gif(DGifOpenFileName(e.path().c_str(), &code));
        // The handle is tested first because opening may have failed. Three frames is the least a
        // character of one stroke may have.
        bool ok = gif && DGifSlurp(gif.get()) == GIF_OK && gif->ImageCount >= 3;
        for (int i = 0; ok && i < gif->ImageCount; ++i) {
            const GifImageDesc& d = gif->SavedImages[i].ImageDesc;
            // Frames may be smaller than the screen but must not reach past its right or bottom
            // edge. The loop stops at the first one that does.
            ok = d.Left + d.Width <= gif->SWidth && d.Top + d.Height <= gif->SHeight;
        }
        if (!ok) broken.push_back(e.path().filename().string());
    }
    EXPECT_TRUE(broken.empty()) << broken.size() << " broken, the first: " << broken.front();
}

} // namespace
