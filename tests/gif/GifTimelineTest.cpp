// Frame delays and which frame a time selects.
#include "gif/GIFMovieData.h"

#include "tests/gif/GifFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Returns the pointer it was given. The encoded bytes are freed on return while callers go on
// using the movie, so initWithData must not leave it pointing into them.
GIFMovieData* load(GIFMovieData* movie, const GifFixture& fixture) {
    const std::vector<uint8_t> bytes = fixture.encode();
    EXPECT_TRUE(movie->initWithData(bytes.data(), bytes.size())) << movie->lastError();
    return movie;
}

// The name becomes the end of the generated test's name, so it must be unique and made of letters,
// digits and underscores.
struct DelayCase {
    const char* name;
    std::vector<FixtureExtension> extensions;
    uint32_t delayMs;
};

class GifDelay : public ::testing::TestWithParam<DelayCase> {};

TEST_P(GifDelay, ComesFromTheFirstControlBlock) {
    FixtureFrame f = GifFixture::solid(0, 0, 2, 2, 1);
    f.extensions = GetParam().extensions;
    GIFMovieData movie;
    load(&movie, GifFixture(2, 2).globalMap(GifFixture::ramp(2)).frame(f));
    EXPECT_EQ(movie.frameDelayMs(0), GetParam().delayMs);
    // With a single frame the loop is exactly as long as that frame's delay.
    EXPECT_EQ(movie.duration(), GetParam().delayMs);
}

// Four bytes long, like a real control block, so it has to be told apart by its function code and
// not by its length.
const FixtureExtension kComment{COMMENT_EXT_FUNC_CODE, {'h', 'i', '!', '!'}};
// One byte short of a control block. It still uses up the place of the first one: the valid delay
// of 30 after it is ignored and the frame gets the default 50 ms.
const FixtureExtension kShortControl{GRAPHICS_EXT_FUNC_CODE, {0, 100, 0}};
// The fifth byte is surplus. The delay is read from the second and third bytes, 100 and 0, giving
// 100 hundredths or 1000 ms.
const FixtureExtension kLongControl{GRAPHICS_EXT_FUNC_CODE, {0, 100, 0, 0, 0}};

// Delays are hundredths times ten, but 0 to 5 hundredths, or no control block, give 50 ms; 6 is
// the first value in the table above that floor. The largest, 65535, gives 655350 ms, which needs
// more than 16 bits.
INSTANTIATE_TEST_SUITE_P(
    Blocks, GifDelay,
    ::testing::Values(DelayCase{"none", {}, 50}, DelayCase{"zero", {GifFixture::gce(0, false, 0)}, 50},
                      DelayCase{"one", {GifFixture::gce(0, false, 1)}, 50},
                      DelayCase{"five", {GifFixture::gce(0, false, 5)}, 50},
                      DelayCase{"six", {GifFixture::gce(0, false, 6)}, 60},
                      DelayCase{"hundred", {GifFixture::gce(0, false, 100)}, 1000},
                      // 258 = 0x0102: swapped bytes would give 513 hundredths
                      DelayCase{"low_byte_first", {GifFixture::gce(0, false, 258)}, 2580},
                      DelayCase{"largest", {GifFixture::gce(0, false, 65535)}, 655350},
                      DelayCase{"first_of_two", {GifFixture::gce(0, false, 20), GifFixture::gce(0, true, 70)}, 200},
                      DelayCase{"comment_is_skipped", {kComment, GifFixture::gce(0, false, 30)}, 300},
                      DelayCase{"short_first_block", {kShortControl, GifFixture::gce(0, false, 30)}, 50},
                      DelayCase{"long_block_still_counts", {kLongControl}, 1000}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

GifFixture hundredThenTwoHundred() {
    FixtureFrame a = GifFixture::solid(0, 0, 2, 2, 1);
    a.extensions = {GifFixture::gce(0, false, 10)};
    FixtureFrame b = GifFixture::solid(0, 0, 2, 2, 2);
    b.extensions = {GifFixture::gce(0, false, 20)};
    return GifFixture(2, 2).globalMap(GifFixture::ramp(4)).frame(a).frame(b);
}

TEST(GifTimeline, EachFrameOwnsTheTimesUpToItsEnd) {
    struct Step {
        uint32_t time;
        int frame;
    };
    // Frames of 100 and 200 ms: frame i shows for (start, end]; 300 is the
    // end of the loop, 301 wraps to 1.
    const Step steps[] = {{0, 0}, {100, 0}, {101, 1}, {300, 1}, {301, 0}, {1, 0}, {250, 1}, {99, 0}};
    GIFMovieData movie;
    load(&movie, hundredThenTwoHundred());
    // One movie takes the steps in turn, so backward jumps such as 250 to 99 are covered as well
    // as forward ones.
    for (const Step& s : steps) {
        movie.setTime(s.time);
        EXPECT_EQ(movie.currentFrameIndex(), s.frame) << "t=" << s.time;
        // bitmap() has to come before the next check, because setTime selects a frame and the
        // drawing waits until the canvas is asked for.
        ASSERT_NE(movie.bitmap(), nullptr);
        EXPECT_EQ(movie.lastDrawnFrameIndex(), s.frame) << "t=" << s.time;
    }
}

TEST(GifTimeline, SettingTheSameTimeTwiceRecomposesNothing) {
    GIFMovieData movie;
    load(&movie, hundredThenTwoHundred());
    movie.setTime(150);
    Bitmap* bm = movie.bitmap();
    ASSERT_NE(bm, nullptr);
    // The pixel is saved so that the marker written over it can be undone at the end.
    const uint32_t before = *bm->getAddr(0, 0);
    *bm->getAddr(0, 0) = 0x12345678; // would be overwritten by a recomposition
    EXPECT_FALSE(movie.setTime(150));
    EXPECT_EQ(movie.bitmap(), bm);
    EXPECT_EQ(*bm->getAddr(0, 0), 0x12345678u);
    // 160 is a new time, yet it lies in the same span (100, 300] as 150, so no change is reported
    // and the marker must survive.
    EXPECT_FALSE(movie.setTime(160)) << "same frame";
    EXPECT_EQ(*movie.bitmap()->getAddr(0, 0), 0x12345678u);
    *bm->getAddr(0, 0) = before;
}

TEST(GifTimeline, PlaybackReportsExactlyTheFrameChanges) {
    GIFMovieData movie;
    load(&movie, hundredThenTwoHundred());
    // Starts playback from a drawn frame 0, so the first change recorded is the move to frame 1.
    movie.setTime(0);
    ASSERT_NE(movie.bitmap(), nullptr);
    std::vector<uint32_t> changedAt;
    uint32_t clock = 0;
    for (int tick = 0; tick < 60; ++tick) { // 60 ticks of 16 ms = two loops and a bit
        // The tick at 96 is still in frame 0, so the first change comes at 112. In the second
        // loop, clock 400 is loop time 100, which frame 0 still owns, so that change waits for
        // 416.
        clock += 16;
        if (movie.appendTime(16)) {
            changedAt.push_back(clock);
            ASSERT_NE(movie.bitmap(), nullptr);
        }
    }
    // The loop time keeps its remainder: 304 -> 4, 416 -> 116, 608 -> 8, 704 -> 104, 912 -> 12.
    EXPECT_EQ(changedAt, (std::vector<uint32_t>{112, 304, 416, 608, 704, 912}));
}

TEST(GifTimeline, LongTimelinesAreClampedNotWrapped) {
    // 6600 frames of 655.35 s add up to more than 2^32 ms.
    GifFixture fixture(1, 1);
    fixture.globalMap(GifFixture::ramp(2));
    // 6600 * 655350 is 4325310000, above 2^32 = 4294967296, and some frames lie wholly beyond the
    // clamp.
    for (int i = 0; i < 6600; ++i) {
        FixtureFrame f = GifFixture::solid(0, 0, 1, 1, static_cast<uint8_t>(i & 1));
        f.extensions = {GifFixture::gce(0, false, 65535)};
        fixture.frame(f);
    }
    GIFMovieData movie;
    load(&movie, fixture);
    // The clamp is one below the largest 32-bit value.
    EXPECT_EQ(movie.duration(), 0xFFFFFFFEu);
    movie.setTime(0xFFFFFFFEu);
    // 6553 frames end at 4294508550, just short of the clamp; the next one, index 6553, runs past
    // it and so owns that time.
    EXPECT_EQ(movie.currentFrameIndex(), 6553) << "first frame ending at or after 2^32 - 2 ms";
    // One millisecond after the first frame's end, showing that early times are unaffected by the
    // clamp.
    movie.setTime(655351);
    EXPECT_EQ(movie.currentFrameIndex(), 1);
}

} // namespace
