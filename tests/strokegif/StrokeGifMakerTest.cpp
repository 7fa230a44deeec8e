/*
 * Makes a GIF from a small two-stroke character, decodes it again and checks the composed
 * pictures, delays and recorded stroke times against the plan StrokeTimeline gives for the same
 * character. The TwoBars fixture does this once per test and keeps the character, the decoded
 * frames and the plan side by side, so that frame i of the GIF can be judged by entry i of the
 * plan. The plain tests make their own GIF, to look at the PNG files or to read the stroke times
 * through GIFMovieData. BrushTiming needs no GIF and checks only the timing arithmetic.
 */
#include "tools/strokegif/StrokeGifMaker.h"
#include "DecodedGif.h"
#include "gif/GIFMovieData.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/strokegif/Palette.h"
#include "tools/strokegif/StrokeTimeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

using strokegif::Palette;
using strokegif::StrokeCharacter;
using strokegif::StrokeGifMaker;
using strokegif::StrokeTimeline;

namespace {

constexpr int kSize = 200;

// Two bars: the first high up in the data (y up) drawn left to right, the
// second low down drawn right to left.
const char* const kTwoBars = R"({
  "strokes": ["M 100 600 L 900 600 L 900 700 L 100 700 Z", "M 100 100 L 900 100 L 900 200 L 100 200 Z"],
  "medians": [[[120, 650], [880, 650]], [[880, 150], [120, 150]]]
})";

// The smallest box round some pixels, with all four bounds inclusive. It starts inside out, so the
// first pixel sets every bound through min and max: a lone pixel at x 5, y 7 gives left = right =
// 5 and top = bottom = 7. With no pixel at all, right stays -1, which is what empty() reads.
struct Extent {
    int left = kSize, right = -1, top = kSize, bottom = -1;
    bool empty() const { return right < 0; }
};

// The canvas must hold kSize * kSize indices, row by row from the top, so this works only on GIFs
// made at kSize.
Extent extentOf(const std::vector<uint8_t>& canvas, uint8_t index) {
    Extent e;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (canvas[y * kSize + x] == index) {
                e.left = std::min(e.left, x);
                e.right = std::max(e.right, x);
                e.top = std::min(e.top, y);
                e.bottom = std::max(e.bottom, y);
            }
    return e;
}

class TwoBars : public testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests may use the character
    // and the GIF without checking them again. The frame count is compared last because the tests
    // use one index for both frames() and plan_.
    void SetUp() override {
        std::string error;
        std::optional<StrokeCharacter> character = StrokeCharacter::fromJson(kTwoBars, "bars.json", error);
        ASSERT_TRUE(character) << error;
        character_ = std::move(*character);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(StrokeGifMaker(kSize).make(*character_, bytes, error)) << error;
        gif_ = std::make_unique<DecodedGif>(bytes);
        ASSERT_EQ(gif_->error(), "");
        plan_ = StrokeTimeline::plan(*character_);
        ASSERT_EQ(gif_->frames().size(), plan_.size());
    }

    const Palette& palette = Palette::standard();
    std::optional<StrokeCharacter> character_;
    std::unique_ptr<DecodedGif> gif_;
    std::vector<strokegif::PlannedFrame> plan_;
};

TEST_F(TwoBars, StartsWithOnlyTheShadowOnPaperAndEndsAllInkAfterALongPause) {
    const std::vector<uint8_t>& first = gif_->frames().front().canvas;
    EXPECT_GT(DecodedGif::count(first, palette.shadowIndex()), 0u);
    EXPECT_GT(DecodedGif::count(first, palette.paperIndex()), 0u);
    EXPECT_EQ(DecodedGif::count(first, palette.inkIndex()), 0u);
    EXPECT_EQ(DecodedGif::count(first, palette.highlightIndex()), 0u);

    const DecodedGif::Frame& last = gif_->frames().back();
    EXPECT_EQ(DecodedGif::count(last.canvas, palette.highlightIndex()), 0u);
    // Each bar lies wholly in one half of the picture, so ink that reaches both above and below
    // the middle means that both bars are finished.
    const Extent ink = extentOf(last.canvas, palette.inkIndex());
    EXPECT_LT(ink.top, kSize / 2);
    EXPECT_GT(ink.bottom, kSize / 2);
    EXPECT_GE(last.delayCentiseconds, 100);
    EXPECT_TRUE(gif_->loopsForever());
}

TEST_F(TwoBars, EveryDelayIsAboveThePlayersFiftyMillisecondFloor) {
    for (const DecodedGif::Frame& f : gif_->frames()) {
        // Delays are in hundredths of a second, so 6 is 60 ms, the first whole value above 50 ms.
        EXPECT_GE(f.delayCentiseconds, 6);
        // Disposal 1 leaves a frame in place for the next to draw over, which is how DecodedGif
        // composes its canvases.
        EXPECT_EQ(f.disposal, 1);
    }
}

TEST_F(TwoBars, TheBrushFollowsEachMedianInItsDirectionWithTheDataYAxisFlipped) {
    // Starting values outside the picture let the first brush frame of each bar pass; after that
    // the lit area must gain at least one column per frame, rightwards for the first bar and
    // leftwards for the second.
    int previousRight = -1;
    int previousLeft = kSize;
    int brushFramesA = 0, brushFramesB = 0;
    for (size_t i = 0; i < plan_.size(); ++i) {
        const std::vector<uint8_t>& canvas = gif_->frames()[i].canvas;
        const Extent lit = extentOf(canvas, palette.highlightIndex());
        SCOPED_TRACE("frame " + std::to_string(i));
        if (plan_[i].stroke == 0 && plan_[i].reveal > 0) {
            ++brushFramesA;
            ASSERT_FALSE(lit.empty());
            EXPECT_LT(lit.bottom, kSize / 2); // the high bar is at the top of the picture
            EXPECT_LT(lit.left, kSize / 4);   // starting at the left end
            EXPECT_GT(lit.right, previousRight);
            previousRight = lit.right;
            EXPECT_EQ(DecodedGif::count(canvas, palette.inkIndex()), 0u);
        } else if (plan_[i].stroke == 1 && plan_[i].reveal > 0) {
            ++brushFramesB;
            ASSERT_FALSE(lit.empty());
            EXPECT_GT(lit.top, kSize / 2);
            EXPECT_GT(lit.right, kSize * 3 / 4); // starting at the right end
            EXPECT_LT(lit.left, previousLeft);
            previousLeft = lit.left;
            const Extent ink = extentOf(canvas, palette.inkIndex());
            EXPECT_LT(ink.bottom, kSize / 2); // only the first bar is finished
        } else {
            // Frames with nothing revealed, such as the opening, the pause and the closing hold,
            // must show no highlight.
            EXPECT_TRUE(lit.empty());
        }
    }
    // With a single brush frame the direction would only have been compared with the starting
    // values, so at least two are needed for each bar.
    EXPECT_GE(brushFramesA, 2);
    EXPECT_GE(brushFramesB, 2);
}

TEST_F(TwoBars, EachStrokeTurnsToInkInExactlyOneFrame) {
    int inkTurns = 0;
    for (size_t i = 1; i < gif_->frames().size(); ++i) {
        const std::vector<uint8_t>& before = gif_->frames()[i - 1].canvas;
        const std::vector<uint8_t>& after = gif_->frames()[i].canvas;
        // One flag per frame makes many pixels turning at once count as one turn. Both bars
        // turning together would give 1 in the end, and a bar inked bit by bit more than 2.
        bool newInk = false;
        for (size_t p = 0; p < after.size(); ++p)
            newInk |= after[p] == palette.inkIndex() && before[p] != palette.inkIndex();
        inkTurns += newInk;
    }
    EXPECT_EQ(inkTurns, 2);
}

TEST(StrokeGifMaker, PngFramesShowWhatTheGifHolds) {
    std::string error;
    const std::optional<StrokeCharacter> character = StrokeCharacter::fromJson(kTwoBars, "bars.json", error);
    ASSERT_TRUE(character) << error;
    const TemporaryFolder folder("strokegif-png-frames");
    const std::string dir = folder.root().string();
    std::vector<uint8_t> bytes;
    // The last argument is a path prefix, to which the frame number or "sheet" is added. The size
    // can differ from kSize here because no canvas is measured.
    ASSERT_TRUE(StrokeGifMaker(64).make(*character, bytes, error, dir + "/bars")) << error;
    const size_t frames = StrokeTimeline::plan(*character).size();
    EXPECT_TRUE(std::filesystem::exists(dir + "/bars-00.png"));
    // Frame numbers start at 0 and are padded to two digits: 10 frames end with bars-09.png, 13
    // with bars-12.png.
    EXPECT_TRUE(
        std::filesystem::exists(dir + "/bars-" + (frames - 1 < 10 ? "0" : "") + std::to_string(frames - 1) + ".png"));
    EXPECT_TRUE(std::filesystem::exists(dir + "/bars-sheet.png"));
}

struct LengthCase {
    double length;
    int centiseconds;
};

class BrushTiming : public testing::TestWithParam<LengthCase> {};

// A stroke is drawn over 0.6 s to 0.9 s by its length, in frames of at most 6 cs.
TEST_P(BrushTiming, GrowsWithTheStrokeFromSixToNineTenthsOfASecond) {
    EXPECT_EQ(StrokeTimeline::drawingCentiseconds(GetParam().length), GetParam().centiseconds);
    const int frames = StrokeTimeline::framesForLength(GetParam().length);
    // The frame count is one more than the number of delays that fill the drawing time. Whole
    // frames can miss that time by up to half a delay: with a delay of 6, 75 cs becomes 72 or 78.
    EXPECT_NEAR((frames - 1) * StrokeTimeline::kBrushFrameDelay, GetParam().centiseconds,
                StrokeTimeline::kBrushFrameDelay / 2);
}

// Lengths 0 and 250 rest on the lower limit, 1000 and 100000 on the upper. 625 is halfway between
// 250 and 1000 and gets 75, halfway between 60 and 90.
INSTANTIATE_TEST_SUITE_P(Table, BrushTiming,
                         testing::Values(LengthCase{0, 60}, LengthCase{250, 60}, LengthCase{625, 75},
                                         LengthCase{1000, 90}, LengthCase{100000, 90}));

TEST_F(TwoBars, PausesBetweenStrokesAndLongOnTheFinishedCharacter) {
    // The frame a stroke lands in holds 0.7 s before the next one starts;
    // the finished character holds 1.5 s.
    int pauses = 0;
    for (size_t i = 1; i < plan_.size(); ++i) {
        // With nothing revealed, the stroke number equals the count of finished strokes, so with
        // two bars only 1 marks a pause between strokes; 2 is the finished character, checked
        // below.
        if (plan_[i].reveal == 0.0 && plan_[i].stroke > 0 && plan_[i].stroke < 2) {
            EXPECT_EQ(gif_->frames()[i].delayCentiseconds, 70);
            ++pauses;
        }
    }
    // Shows that the check inside the loop ran, and for one frame only.
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(gif_->frames().back().delayCentiseconds, 150);
}

} // namespace

// The player reads the stroke boundaries back, and each one is the end of the
// first frame that shows its stroke in ink, so stepping stops on it exactly.
TEST(StrokeGifMaker, RecordsWhereEachStrokeFirstShowsFinished) {
    std::string error;
    std::optional<StrokeCharacter> character = StrokeCharacter::fromJson(kTwoBars, "bars.json", error);
    ASSERT_TRUE(character) << error;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(StrokeGifMaker(kSize).make(*character, bytes, error)) << error;
    GIFMovieData movie;
    ASSERT_TRUE(movie.initWithData(bytes.data(), bytes.size())) << movie.lastError();
    const std::vector<strokegif::PlannedFrame> plan = StrokeTimeline::plan(*character);
    const std::vector<uint32_t>& ends = movie.strokeEndsMs();
    ASSERT_EQ(ends.size(), 2u);
    for (size_t k = 0; k < ends.size(); ++k) {
        const int frame = movie.frameAtTime(ends[k]);
        // Frame 0 would have no frame before it for plan[frame - 1] to read.
        ASSERT_GT(frame, 0);
        // A plan entry whose stroke number is above k has stroke k behind it. For k = 0 the frame
        // found must have 1 or more and the one before it 0.
        EXPECT_GT(plan[frame].stroke, static_cast<int>(k)) << "stroke " << k << " is finished at its time";
        EXPECT_LE(plan[frame - 1].stroke, static_cast<int>(k)) << "and not a frame earlier";
        // A time equal to a frame's end must still find that frame and not the next, or the player
        // would stop one frame late.
        EXPECT_EQ(ends[k], movie.frameEndMs(frame));
    }
    EXPECT_EQ(ends.back(), movie.duration()) << "the last stroke is finished on the closing hold";
}
