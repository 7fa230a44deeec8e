/*
 * Encodes small hand-made pictures and decodes them again with `DecodedGif`, so the encoder is
 * judged by what a viewer would show. The pictures are vectors of palette indices, row by row.
 * Beyond the final pictures the tests pin down how they are stored: a later frame holds only the
 * rectangle that changed, with unchanged pixels inside it transparent. The rectangle computation
 * is also tested on its own with a table of cases.
 */
#include "tools/strokegif/GifEncoder.h"
#include "DecodedGif.h"

#include <gtest/gtest.h>

using strokegif::GifEncoder;
using strokegif::Palette;
using strokegif::PixelRect;

namespace {

// Unequal sides, so that a mix-up of x and y shows.
constexpr int kWidth = 12;
constexpr int kHeight = 9;

std::vector<uint8_t> filled(uint8_t index) {
    return std::vector<uint8_t>(kWidth * kHeight, index);
}

// Right and bottom edges are exclusive. Nothing is clipped, so the rectangle must lie inside the
// frame.
void paint(std::vector<uint8_t>& frame, const PixelRect& r, uint8_t index) {
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) frame[y * kWidth + x] = index;
}

// Needs one delay per frame. The checks are EXPECT because gtest's ASSERT macros return without a
// value and do not compile in a function that returns one.
std::vector<uint8_t> encode(const std::vector<std::vector<uint8_t>>& frames, const std::vector<int>& delays) {
    GifEncoder encoder(kWidth, kHeight, Palette::standard());
    std::string error;
    for (size_t i = 0; i < frames.size(); ++i) EXPECT_TRUE(encoder.addFrame(frames[i], delays[i], error)) << error;
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(encoder.finish(bytes, error)) << error;
    return bytes;
}

TEST(GifEncoder, FramesDecodeBackExactlyWithChangedRectanglesAndTheirTiming) {
    std::vector<uint8_t> first = filled(0);
    paint(first, {0, 0, kWidth, 1}, 1);
    std::vector<uint8_t> second = first;
    paint(second, {3, 2, 4, 3}, 5); // a block appears
    std::vector<uint8_t> third = second;
    paint(third, {4, 3, 2, 1}, 3); // part of it changes colour
    // Offset 8 * 12 + 11 = 107 is the bottom right pixel. Together with the block at (4, 3) it
    // stretches the changed rectangle over columns 4 to 11 and rows 3 to 8, hence {4, 3, 8, 6}
    // below.
    third[8 * kWidth + 11] = 4;    // and one far pixel

    const DecodedGif gif(encode({first, second, third}, {50, 7, 130}));
    ASSERT_EQ(gif.error(), "");
    EXPECT_EQ(gif.width(), kWidth);
    EXPECT_EQ(gif.height(), kHeight);
    EXPECT_TRUE(gif.loopsForever());
    ASSERT_EQ(gif.colours().size(), static_cast<size_t>(Palette::kSize));
    for (int i = 0; i < Palette::kSize; ++i) {
        const strokegif::Rgb c = Palette::standard().colours()[i];
        EXPECT_EQ(gif.colours()[i], uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b) << "colour " << i;
    }
    ASSERT_EQ(gif.frames().size(), 3u);

    struct Want {
        PixelRect rect;
        int delay;
        int transparent;
        const std::vector<uint8_t>* picture;
    };
    // The first frame has nothing to build on, so it covers the whole picture and declares no
    // transparent colour.
    const Want want[] = {{{0, 0, kWidth, kHeight}, 50, -1, &first},
                         {{3, 2, 4, 3}, 7, Palette::kTransparent, &second},
                         {{4, 3, 8, 6}, 130, Palette::kTransparent, &third}};
    for (size_t i = 0; i < 3; ++i) {
        const DecodedGif::Frame& f = gif.frames()[i];
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_EQ(f.left, want[i].rect.x);
        EXPECT_EQ(f.top, want[i].rect.y);
        EXPECT_EQ(f.width, want[i].rect.width);
        EXPECT_EQ(f.height, want[i].rect.height);
        EXPECT_EQ(f.delayCentiseconds, want[i].delay);
        EXPECT_EQ(f.disposal, 1); // do not dispose: the next frame builds on this one
        EXPECT_EQ(f.transparentIndex, want[i].transparent);
        EXPECT_EQ(f.canvas, *want[i].picture);
    }
}

TEST(GifEncoder, UnchangedPixelsInsideTheRectangleAreTransparent) {
    std::vector<uint8_t> first = filled(0);
    std::vector<uint8_t> second = first;
    second[1 * kWidth + 1] = 5;
    second[1 * kWidth + 4] = 5; // rectangle 1..4 on row 1; 2 and 3 are unchanged
    const DecodedGif gif(encode({first, second}, {50, 50}));
    ASSERT_EQ(gif.error(), "");
    const DecodedGif::Frame& f = gif.frames()[1];
    ASSERT_EQ(f.width, 4);
    ASSERT_EQ(f.height, 1);
    // The raster is the single row of the rectangle: the two changed ends, and between them the
    // pixels that let the first frame show through.
    const std::vector<uint8_t> raster = {5, Palette::kTransparent, Palette::kTransparent, 5};
    EXPECT_EQ(f.raster, raster);
}

// The delay belongs to a frame, so a still picture cannot simply be left out without shortening
// the animation. A frame of one transparent pixel carries the 20 centiseconds and leaves the
// canvas as it was.
TEST(GifEncoder, AFrameThatChangesNothingKeepsItsDelayWithOneTransparentPixel) {
    const std::vector<uint8_t> same = filled(2);
    const DecodedGif gif(encode({same, same}, {50, 20}));
    ASSERT_EQ(gif.error(), "");
    ASSERT_EQ(gif.frames().size(), 2u);
    const DecodedGif::Frame& f = gif.frames()[1];
    EXPECT_EQ(f.width * f.height, 1);
    EXPECT_EQ(f.raster[0], Palette::kTransparent);
    EXPECT_EQ(f.delayCentiseconds, 20);
    EXPECT_EQ(f.canvas, same);
}

TEST(GifEncoder, RejectsAFrameOfTheWrongSizeAndAnEmptyAnimation) {
    GifEncoder encoder(kWidth, kHeight, Palette::standard());
    std::string error;
    // One pixel short: 107 where 12 * 9 = 108 are needed.
    EXPECT_FALSE(encoder.addFrame(std::vector<uint8_t>(kWidth * kHeight - 1), 5, error));
    EXPECT_NE(error.find("expected"), std::string::npos) << error;
    std::vector<uint8_t> bytes;
    // The refused frame does not count, so the animation is still empty and finishing it fails
    // without giving any bytes.
    EXPECT_FALSE(encoder.finish(bytes, error));
    EXPECT_TRUE(bytes.empty());
}

struct RectCase {
    const char* name;
    // An offset is y * kWidth + x.
    std::vector<int> changed; // pixel offsets that differ
    PixelRect expected;
};

class ChangedRect : public testing::TestWithParam<RectCase> {};

TEST_P(ChangedRect, IsTheBoundingBoxOfTheDifferences) {
    const std::vector<uint8_t> before = filled(0);
    std::vector<uint8_t> after = before;
    // Any index other than the 0 of the background makes a difference here.
    for (int offset : GetParam().changed) after[offset] = 3;
    const PixelRect r = GifEncoder::changedRect(before, after, kWidth, kHeight);
    const PixelRect& e = GetParam().expected;
    EXPECT_EQ(r.x, e.x);
    EXPECT_EQ(r.y, e.y);
    EXPECT_EQ(r.width, e.width);
    EXPECT_EQ(r.height, e.height);
}

// In the last case the offsets are 31, which is (7, 2), and 61, which is (1, 5). The box takes its
// left edge from the lower pixel and its top from the upper one: columns 1 to 7 and rows 2 to 5,
// so 7 wide and 4 high. Equal frames give a rectangle of size zero.
INSTANTIATE_TEST_SUITE_P(
    Table, ChangedRect,
    testing::Values(RectCase{"Nothing", {}, {0, 0, 0, 0}}, RectCase{"FirstPixel", {0}, {0, 0, 1, 1}},
                    RectCase{"LastPixel", {kWidth * kHeight - 1}, {kWidth - 1, kHeight - 1, 1, 1}},
                    RectCase{"TwoCorners", {kWidth - 1, (kHeight - 1) * kWidth}, {0, 0, kWidth, kHeight}},
                    RectCase{"LeftmostOnALaterRow", {2 * kWidth + 7, 5 * kWidth + 1}, {1, 2, 7, 4}}),
    [](const testing::TestParamInfo<RectCase>& testCase) { return std::string(testCase.param.name); });

} // namespace
