// The composed canvas, step by step: disposal, cover test, skipped
// intermediate frames, clipping, transparency and colour-map checks.
#include "gif/GIFMovieData.h"

#include "tests/gif/CanvasProbe.h"
#include "tests/gif/GifFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using F = GifFixture;

// Palette indices of the eight-colour map most cases use.
enum : uint8_t { kBlackIx, kRedIx, kGreenIx, kBlueIx, kYellowIx, kWhiteIx, kGreyIx, kMagentaIx };
// Listed in the order of the enum above, since frames store indices and the probes compare the
// colours behind them; a new entry must go into both at the same place.
const std::vector<FixtureColour> kPalette = {{0, 0, 0},     {255, 0, 0},     {0, 255, 0},     {0, 0, 255},
                                             {255, 255, 0}, {255, 255, 255}, {128, 128, 128}, {255, 0, 255}};
const Rgba kBlack{0, 0, 0, 255};
const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kBlue{0, 0, 255, 255};
const Rgba kYellow{255, 255, 0, 255};
const Rgba kWhite{255, 255, 255, 255};
const Rgba kClear{0, 0, 0, 0};

// Expected colour of entry i in the maps built by F::ramp, so the two must agree. Entry 199 is
// (199, 56, 113), as 199 * 7 = 1393 and 1393 % 256 = 113.
Rgba rampColour(int i) {
    return Rgba{static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 7 % 256), 255};
}

// Every frame lasts 100 ms, so frame i is shown at time 100 * (i + 1).
FixtureFrame framed(FixtureFrame f, int disposal = 0, bool transparent = false, int index = 0) {
    f.extensions.push_back(F::gce(disposal, transparent, 10, index));
    return f;
}

FixtureFrame withBlocks(FixtureFrame f, std::vector<FixtureExtension> blocks) {
    f.extensions = std::move(blocks);
    return f;
}

FixtureFrame withPixels(FixtureFrame f, std::vector<uint8_t> pixels) {
    f.pixels = std::move(pixels);
    return f;
}

// One seek on a movie that carries on from the step before, so the canvas a step starts from is
// part of what it checks.
struct Step {
    uint32_t time;
    int frame;
    std::vector<PixelProbe> probes;
};

// file is a plain function pointer, which the lambdas below convert to because they capture
// nothing. name becomes part of the test name, so it must be unique and hold just letters, digits
// and underscores.
struct CompositeCase {
    const char* name;
    std::vector<uint8_t> (*file)();
    std::vector<Step> steps;
};

// Frame 1 (red, disposal 2) under frame 2, which covers it, is not flagged
// transparent, and draws nothing (its index 3 is made transparent by an
// earlier control block that is not the last one).
std::vector<uint8_t> coveredDisposal2() {
    // Frame 1 covers 2 to 5 on both axes and frame 2 covers 1 to 6, so the cover test holds.
    // Stepping from 200 to 300 ms leaves the red in place, as the fill is skipped; jumping from
    // frame 0 leaves out frame 1, so the same pixels are white.
    return F(10, 10)
        .globalMap(kPalette)
        .frame(framed(F::solid(0, 0, 10, 10, kWhiteIx)))
        .frame(framed(F::solid(2, 2, 4, 4, kRedIx), 2))
        .frame(withBlocks(F::solid(1, 1, 6, 6, kBlueIx), {F::gce(0, true, 10, kBlueIx), F::gce(0, false, 10)}))
        .encode();
}

// The first frame's transparency flag decides what disposal 2 leaves on pixels 10 to 29: the
// yellow background, or clear when the flag is set. Frame 2 sits away from that square, so it does
// not hide the result.
std::vector<uint8_t> square100(bool transparentFirst) {
    return F(100, 100)
        .globalMap(kPalette)
        .background(kYellowIx)
        .frame(framed(F::solid(0, 0, 100, 100, kWhiteIx), 0, transparentFirst, kMagentaIx))
        .frame(framed(F::solid(10, 10, 20, 20, kRedIx), 2))
        .frame(framed(F::solid(50, 50, 5, 5, kBlueIx), 0, true, kMagentaIx))
        .encode();
}

// Frames 1 and 2 do not overlap, so after stepping through both, green at (2, 2) can come from the
// disposal 3 restore alone.
std::vector<uint8_t> restoreToPrevious() {
    return F(16, 16)
        .globalMap(kPalette)
        .frame(framed(F::solid(0, 0, 16, 16, kGreenIx)))
        .frame(framed(F::solid(2, 2, 6, 6, kRedIx), 3))
        .frame(framed(F::solid(9, 9, 5, 5, kBlueIx)))
        .encode();
}

// The frame covers x 3 to 8 and y 2 to 6, leaving a border that shows the fill. Magenta does not
// occur in it, so the flag changes the border and no pixel of the frame.
std::vector<uint8_t> smallFirstFrame(bool transparent) {
    return F(12, 10)
        .globalMap(kPalette)
        .background(kBlueIx)
        .frame(framed(F::solid(3, 2, 6, 5, kRedIx), 0, transparent, kMagentaIx))
        .encode();
}

// A clear 2 x 2 hole in frame 0 is filled blue by frame 1. Returning to frame 0 must start from an
// empty canvas, or the transparent pixels would let the blue through. Time 201 is past both 100 ms
// frames and shows frame 0 again.
std::vector<uint8_t> holeThenFill() {
    FixtureFrame holed = F::solid(0, 0, 8, 8, kRedIx);
    for (int y = 3; y < 5; ++y)
        for (int x = 3; x < 5; ++x) holed.pixels[y * 8 + x] = kMagentaIx;
    return F(8, 8)
        .globalMap(kPalette)
        .frame(framed(holed, 0, true, kMagentaIx))
        .frame(framed(F::solid(3, 3, 2, 2, kBlueIx)))
        .encode();
}

std::vector<uint8_t> interlacedRows() {
    FixtureFrame f = F::solid(0, 0, 16, 16, 0);
    // Each row is filled with its own number, so a row put in the wrong place shows by its colour.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) f.pixels[y * 16 + x] = static_cast<uint8_t>(y);
    f.interlaced = true;
    return F(16, 16).globalMap(F::ramp(16)).frame(f).encode();
}

const CompositeCase kCases[] = {
    {"transparent_index_200",
     [] {
         // 199 and 201 lie next to the transparent 200, so an inexact match would show, and 200
         // would turn negative in a signed byte.
         return F(4, 1)
             .globalMap(F::ramp(256))
             .frame(framed(F::solid(0, 0, 4, 1, 10)))
             .frame(framed(withPixels(F::solid(0, 0, 4, 1, 0), {199, 200, 201, 200}), 0, true, 200))
             .encode();
     },
     {{200, 1, {{0, 0, rampColour(199)}, {1, 0, rampColour(10)}, {2, 0, rampColour(201)}, {3, 0, rampColour(10)}}}}},
    {"clipped_at_right_and_bottom",
     [] {
         // Frame 1 spans x 6 to 13 and y 5 to 10 on a 10 x 8 canvas, so just x 6 to 9 and y 5 to 7
         // are drawn.
         return F(10, 8)
             .globalMap(kPalette)
             .frame(framed(F::solid(0, 0, 10, 8, kBlackIx)))
             .frame(framed(F::solid(6, 5, 8, 6, kRedIx)))
             .encode();
     },
     // Unclipped rows would wrap onto the start of the next canvas row.
     {{200, 1, {{9, 7, kRed}, {6, 5, kRed}, {5, 5, kBlack}, {6, 4, kBlack}, {0, 6, kBlack}, {3, 7, kBlack}}}}},
    {"opaque_first_frame_fills_with_background",
     [] { return smallFirstFrame(false); },
     {{100, 0, {{0, 0, kBlue}, {11, 9, kBlue}, {3, 2, kRed}, {8, 6, kRed}, {9, 6, kBlue}}}}},
    {"transparent_first_frame_keeps_clear",
     [] { return smallFirstFrame(true); },
     {{100, 0, {{0, 0, kClear}, {11, 9, kClear}, {3, 2, kRed}}}}},
    {"disposal3_restores_what_was_under",
     restoreToPrevious,
     {{200, 1, {{2, 2, kRed}, {7, 7, kRed}}}, {300, 2, {{2, 2, kGreen}, {7, 7, kGreen}, {9, 9, kBlue}}}}},
    {"disposal3_restores_on_a_jump_too",
     restoreToPrevious,
     {{300, 2, {{2, 2, kGreen}, {7, 7, kGreen}, {9, 9, kBlue}, {8, 8, kGreen}}}}},
    {"disposal2_fills_with_opaque_background",
     [] { return square100(false); },
     {{200, 1, {{10, 10, kRed}}},
      {300,
       2,
       {{10, 10, kYellow}, {29, 29, kYellow}, {29, 10, kYellow}, {30, 30, kWhite}, {9, 9, kWhite}, {50, 50, kBlue}}}}},
    {"disposal2_clears_when_first_frame_transparent",
     [] { return square100(true); },
     {{300, 2, {{10, 10, kClear}, {29, 29, kClear}, {30, 30, kWhite}, {9, 9, kWhite}, {50, 50, kBlue}}}}},
    {"disposal2_covered_by_opaque_frame_is_not_filled",
     coveredDisposal2,
     {{200, 1, {{2, 2, kRed}}}, {300, 2, {{2, 2, kRed}, {5, 5, kRed}, {1, 1, kWhite}}}}},
    {"disposal2_under_a_covering_transparent_frame_is_filled",
     [] {
         // Frame 2 covers frame 1 but is transparent throughout, so the disposal 2 fill has to
         // happen: skipping it would leave red visible. The fill stays within frame 1, so (6, 6)
         // remains white.
         return F(10, 10)
             .globalMap(kPalette)
             .background(kYellowIx)
             .frame(framed(F::solid(0, 0, 10, 10, kWhiteIx)))
             .frame(framed(F::solid(2, 2, 4, 4, kRedIx), 2))
             .frame(framed(withPixels(F::solid(1, 1, 6, 6, kMagentaIx), std::vector<uint8_t>(36, kMagentaIx)), 0, true,
                           kMagentaIx))
             .encode();
     },
     {{300, 2, {{2, 2, kYellow}, {5, 5, kYellow}, {1, 1, kWhite}, {6, 6, kWhite}}}}},
    {"intermediate_disposal2_frame_skipped_on_a_jump", coveredDisposal2, {{300, 2, {{2, 2, kWhite}, {5, 5, kWhite}}}}},
    {"frame_left_of_screen_edge_draws_and_fills_nothing",
     [] {
         // Frame 1 starts at x = 8, one past the last column, so neither its pixels nor its
         // disposal 2 fill lands on the canvas.
         return F(8, 8)
             .globalMap(kPalette)
             .frame(framed(F::solid(0, 0, 8, 8, kWhiteIx)))
             .frame(framed(F::solid(8, 0, 4, 4, kRedIx), 2))
             .frame(framed(F::solid(0, 0, 1, 1, kBlueIx), 0, true, kMagentaIx))
             .encode();
     },
     {{200, 1, {{7, 0, kWhite}}}, {300, 2, {{7, 0, kWhite}, {0, 0, kBlue}, {7, 3, kWhite}}}}},
    {"no_colour_map_draws_nothing",
     [] { return F::shrinkGlobalMap(F(5, 5).globalMap(F::ramp(2)).frame(F::solid(0, 0, 5, 5, 1)).encode(), 0); },
     {{50, 0, {{0, 0, kClear}, {4, 4, kClear}}}}},
    {"raster_beyond_map_is_transparent",
     [] {
         // The file is encoded with 256 colours and its map cut down afterwards, leaving raster
         // values beyond it: 5 and 200 let frame 0 show through, while 1 and 3 are drawn.
         return F::shrinkGlobalMap(F(4, 1)
                                       .globalMap(F::ramp(256))
                                       .frame(framed(F::solid(0, 0, 4, 1, 0)))
                                       .frame(framed(withPixels(F::solid(0, 0, 4, 1, 0), {1, 5, 3, 200})))
                                       .encode(),
                                   2);
     },
     {{100, 0, {{0, 0, rampColour(0)}}},
      {200, 1, {{0, 0, rampColour(1)}, {1, 0, rampColour(0)}, {2, 0, rampColour(3)}, {3, 0, rampColour(0)}}}}},
    {"background_index_beyond_map_is_clear",
     [] {
         // Background 9 is beyond the shortened map, so the border stays clear although the frame
         // is not flagged transparent.
         return F::shrinkGlobalMap(
             F(4, 4).globalMap(F::ramp(256)).background(9).frame(F::solid(1, 1, 2, 2, 1)).encode(), 2);
     },
     {{50, 0, {{0, 0, kClear}, {1, 1, rampColour(1)}}}}},
    {"going_back_to_frame_0_starts_afresh",
     holeThenFill,
     {{100, 0, {{3, 3, kClear}, {0, 0, kRed}}},
      {200, 1, {{3, 3, kBlue}, {4, 4, kBlue}}},
      {1, 0, {{3, 3, kClear}, {4, 4, kClear}}},
      {200, 1, {{3, 3, kBlue}}},
      {201, 0, {{3, 3, kClear}}}}},
    {"interlaced_rows_in_display_order",
     interlacedRows,
     {{50,
       0,
       {{0, 0, rampColour(0)},
        {3, 1, rampColour(1)},
        {0, 2, rampColour(2)},
        {5, 4, rampColour(4)},
        {0, 7, rampColour(7)},
        {0, 8, rampColour(8)},
        {15, 15, rampColour(15)}}}}},
    {"local_map_then_global_again",
     [] {
         // Index 1 is (1, 2, 3) in the local map and red in the global one. Frame 2 draws with the
         // global map again, and (0, 0) keeps its colour because the canvas holds colours, not
         // indices.
         FixtureFrame local = framed(F::solid(0, 0, 1, 1, 1));
         local.localMap = {{9, 9, 9}, {1, 2, 3}};
         return F(2, 2)
             .globalMap(kPalette)
             .frame(framed(F::solid(0, 0, 2, 2, kRedIx)))
             .frame(local)
             .frame(framed(F::solid(1, 1, 1, 1, kGreenIx)))
             .encode();
     },
     {{200, 1, {{0, 0, Rgba{1, 2, 3, 255}}, {1, 1, kRed}}}, {300, 2, {{0, 0, Rgba{1, 2, 3, 255}}, {1, 1, kGreen}}}}},
    {"transparent_index_from_last_flagged_block",
     [] {
         // The two flagged blocks name blue, then yellow. The later one wins, so blue is drawn and
         // the yellow pixel shows the red below.
         return F(3, 1)
             .globalMap(kPalette)
             .frame(framed(F::solid(0, 0, 3, 1, kRedIx)))
             .frame(withBlocks(withPixels(F::solid(0, 0, 3, 1, 0), {kGreenIx, kBlueIx, kYellowIx}),
                               {F::gce(0, true, 10, kBlueIx), F::gce(0, true, 10, kYellowIx)}))
             .encode();
     },
     {{200, 1, {{0, 0, kGreen}, {1, 0, kBlue}, {2, 0, kRed}}}}},
    {"short_control_block_sets_no_transparency",
     [] {
         // Three bytes are too few for a control block, so the earlier block keeps blue
         // transparent and the yellow pixel is drawn.
         const FixtureExtension shortFlagged{GRAPHICS_EXT_FUNC_CODE, {1, 10, 0}};
         return F(3, 1)
             .globalMap(kPalette)
             .frame(framed(F::solid(0, 0, 3, 1, kRedIx)))
             .frame(withBlocks(withPixels(F::solid(0, 0, 3, 1, 0), {kGreenIx, kBlueIx, kYellowIx}),
                               {F::gce(0, true, 10, kBlueIx), shortFlagged}))
             .encode();
     },
     {{100, 0, {{1, 0, kRed}}}, {150, 1, {{0, 0, kGreen}, {1, 0, kRed}, {2, 0, kYellow}}}}},
    {"disposals_0_1_and_4_keep_the_picture",
     [] {
         // Each frame after the first paints one pixel on the diagonal, so a disposal that erased
         // would lose it. The case jumps from frame 0 to 500 ms, so frames 1 to 3 have to be
         // composed on the way.
         return F(4, 4)
             .globalMap(kPalette)
             .frame(framed(F::solid(0, 0, 4, 4, kBlackIx)))
             .frame(framed(F::solid(0, 0, 1, 1, kRedIx), 1))
             .frame(framed(F::solid(1, 1, 1, 1, kGreenIx), 4))
             .frame(framed(F::solid(2, 2, 1, 1, kBlueIx), 7))
             .frame(framed(F::solid(3, 3, 1, 1, kWhiteIx)))
             .encode();
     },
     {{500, 4, {{0, 0, kRed}, {1, 1, kGreen}, {2, 2, kBlue}, {3, 3, kWhite}, {3, 0, kBlack}}}}},
};

class GifComposite : public ::testing::TestWithParam<CompositeCase> {};

TEST_P(GifComposite, CanvasMatchesAfterEachStep) {
    const std::vector<uint8_t> bytes = GetParam().file();
    GIFMovieData movie;
    ASSERT_TRUE(movie.initWithData(bytes.data(), bytes.size())) << movie.lastError();
    // Frame 0 is composed before the steps begin, so a case whose first step is at 300 ms jumps
    // over frame 1.
    movie.setTime(0);
    ASSERT_NE(movie.bitmap(), nullptr);
    for (const Step& step : GetParam().steps) {
        movie.setTime(step.time);
        const Bitmap* bm = movie.bitmap();
        ASSERT_NE(bm, nullptr) << "t=" << step.time;
        ASSERT_EQ(bm->width(), movie.width());
        EXPECT_EQ(movie.lastDrawnFrameIndex(), step.frame) << "t=" << step.time;
        for (const PixelProbe& p : step.probes)
            EXPECT_EQ(pixelAt(bm, p.x, p.y), p.colour) << "t=" << step.time << " at " << p.x << "," << p.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, GifComposite, ::testing::ValuesIn(kCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(GifCompositor, PaintingColourBelongsToEachMovie) {
    // An opaque-background GIF composed first must not tint the clear
    // background of the next one.
    const std::vector<uint8_t> opaque = smallFirstFrame(false);
    const std::vector<uint8_t> clear = smallFirstFrame(true);
    GIFMovieData first;
    ASSERT_TRUE(first.initWithData(opaque.data(), opaque.size()));
    // first has to be composed before second, as a colour shared between movies would be left over
    // from here. (0, 0) lies outside the frame and so shows the background.
    ASSERT_EQ(pixelAt(first.bitmap(), 0, 0), kBlue);
    GIFMovieData second;
    ASSERT_TRUE(second.initWithData(clear.data(), clear.size()));
    EXPECT_EQ(pixelAt(second.bitmap(), 0, 0), kClear);
}

TEST(GifCompositor, ForwardStepsAndJumpsAgreeOnEveryFrame) {
    // Frames that each keep the picture: reaching frame k by any route gives
    // the same canvas.
    GifFixture fixture(6, 6);
    fixture.globalMap(kPalette);
    // Frame i draws row i from column i to 5 in colour i + 1. Disposal is 0 or 1, both of which
    // keep the picture, and frame 3 is flagged with green while it draws in yellow, so the flag
    // drops no pixel.
    for (int i = 0; i < 6; ++i)
        fixture.frame(framed(F::solid(i, i, 6 - i, 1, static_cast<uint8_t>(i + 1)), i % 2, i == 3, kGreenIx));
    const std::vector<uint8_t> bytes = fixture.encode();
    for (int target = 0; target < 6; ++target) {
        GIFMovieData stepped;
        GIFMovieData jumped;
        ASSERT_TRUE(stepped.initWithData(bytes.data(), bytes.size()));
        ASSERT_TRUE(jumped.initWithData(bytes.data(), bytes.size()));
        for (int k = 0; k <= target; ++k) {
            stepped.setTime(100u * (k + 1));
            // The result is dropped: the call composes frame k, so that this movie goes through
            // each frame while jumped goes straight to the target.
            stepped.bitmap();
        }
        jumped.setTime(100u * (target + 1));
        const Bitmap* a = stepped.bitmap();
        const Bitmap* b = jumped.bitmap();
        ASSERT_TRUE(a && b);
        EXPECT_EQ(0, std::memcmp(a->getRGBA(), b->getRGBA(), a->getByteLength())) << "frame " << target;
    }
}

} // namespace
