// Loading: what decodes, what is refused, and that a refusal leaves a movie
// that answers every question safely.
#include "gif/GIFMovieData.h"

#include "tests/gif/GifFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The layout is 13 bytes of signature and screen descriptor, 12 of palette, image 0, a control
// extension, image 1 and a one-byte trailer. The cuts in the malformed cases count on this order.
std::vector<uint8_t> twoFrameFile() {
    FixtureFrame second = GifFixture::solid(1, 1, 2, 2, 2);
    second.extensions = {GifFixture::gce(0, false, 10)};
    return GifFixture(4, 4)
        .globalMap(GifFixture::ramp(4))
        .frame(GifFixture::solid(0, 0, 4, 4, 1))
        .frame(second)
        .encode();
}

// Asks for a time change and a bitmap as well as the counters, so state left half built by a
// refused load would show. bitmap() comes after setTime(), which must not bring a picture into
// being.
void expectInert(GIFMovieData& movie) {
    EXPECT_EQ(movie.imageCount(), 0);
    EXPECT_EQ(movie.duration(), 0u);
    EXPECT_EQ(movie.width(), 0);
    EXPECT_FALSE(movie.setTime(10));
    EXPECT_EQ(movie.bitmap(), nullptr);
}

struct MalformedCase {
    const char* name;
    // A function instead of stored bytes, so the encoder runs with the test and not during static
    // initialisation. The name becomes both file name and test name, so it must be unique and made
    // of letters, digits and underscores.
    std::vector<uint8_t> (*bytes)();
};

const MalformedCase kMalformed[] = {
    {"empty", [] { return std::vector<uint8_t>{}; }},
    {"png_signature", [] { return std::vector<uint8_t>{0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13}; }},
    {"cut_in_signature",
     [] {
         auto f = twoFrameFile();
         f.resize(4);
         return f;
     }},
    {"cut_in_screen_descriptor",
     [] {
         auto f = twoFrameFile();
         // Nine bytes hold the whole 6-byte signature but only three of the descriptor's seven.
         f.resize(9);
         return f;
     }},
    {"cut_in_first_image",
     [] {
         auto f = twoFrameFile();
         f.resize(f.size() / 2);
         return f;
     }},
    {"no_trailer",
     [] {
         auto f = twoFrameFile();
         // Both images are still complete here; just the end mark 0x3B is gone.
         f.pop_back();
         return f;
     }},
    {"unknown_record",
     [] {
         auto f = twoFrameFile();
         // A record starts with 0x21, 0x2C or 0x3B; 0x99 in the trailer's place is none of them.
         f.back() = 0x99;
         return f;
     }},
};

class GifMalformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(GifMalformed, IsRefusedAndTheMovieStaysInert) {
    const std::vector<uint8_t> bytes = GetParam().bytes();
    GIFMovieData fromMemory;
    EXPECT_FALSE(fromMemory.initWithData(bytes.data(), bytes.size()));
    EXPECT_FALSE(fromMemory.lastError().empty());
    expectInert(fromMemory);

    GIFMovieData fromFile;
    // The temporary path string lives until init() has returned, so the pointer stays valid for
    // the whole call.
    EXPECT_FALSE(fromFile.init(GifFixture::writeBytes(std::string(GetParam().name) + ".gif", bytes).c_str()));
    expectInert(fromFile);
}

INSTANTIATE_TEST_SUITE_P(Files, GifMalformed, ::testing::ValuesIn(kMalformed),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(GifLoad, MissingFileAndNullPathAreRefused) {
    GIFMovieData missing;
    EXPECT_FALSE(missing.init("/nonexistent/quillora/none.gif"));
    EXPECT_NE(missing.lastError().find("none.gif"), std::string::npos);
    expectInert(missing);
    GIFMovieData null;
    EXPECT_FALSE(null.init(nullptr));
    expectInert(null);
}

TEST(GifLoad, AValidFileLoadsFromDiskAndMemoryAlike) {
    const std::vector<uint8_t> bytes = twoFrameFile();
    GIFMovieData fromFile;
    ASSERT_TRUE(fromFile.init(GifFixture::writeBytes("valid.gif", bytes).c_str())) << fromFile.lastError();
    EXPECT_EQ(fromFile.imageCount(), 2);
    EXPECT_EQ(fromFile.width(), 4);
    // The second frame's 10 hundredths are 100 ms, so 50 ms remain for the first, which carries no
    // delay of its own.
    EXPECT_EQ(fromFile.duration(), 150u);
    EXPECT_TRUE(fromFile.lastError().empty());
}

TEST(GifLoad, ASecondInitKeepsTheFirstFile) {
    const std::vector<uint8_t> bytes = twoFrameFile();
    GIFMovieData movie;
    ASSERT_TRUE(movie.initWithData(bytes.data(), bytes.size()));
    const std::vector<uint8_t> empty;
    // The refused second call must leave the loaded movie as it was, with both images and a
    // bitmap.
    EXPECT_FALSE(movie.initWithData(empty.data(), 0));
    EXPECT_EQ(movie.imageCount(), 2);
    EXPECT_NE(movie.bitmap(), nullptr);
}

TEST(GifLoad, ZeroWidthScreenLoadsWithoutABitmap) {
    const std::vector<uint8_t> bytes =
        GifFixture(0, 8).globalMap(GifFixture::ramp(2)).frame(GifFixture::solid(0, 0, 4, 4, 1)).encode();
    GIFMovieData movie;
    ASSERT_TRUE(movie.initWithData(bytes.data(), bytes.size())) << movie.lastError();
    EXPECT_EQ(movie.imageCount(), 1);
    movie.setTime(0);
    // The second call checks that the first one, which found nothing to show, left nothing behind
    // for a later call to hand out.
    EXPECT_EQ(movie.bitmap(), nullptr);
    EXPECT_EQ(movie.bitmap(), nullptr);
}

TEST(GifLoad, FileWithoutImagesHasNoBitmapWhetherOrNotItLoads) {
    const std::vector<uint8_t> bytes = GifFixture(4, 4).globalMap(GifFixture::ramp(2)).encode();
    GIFMovieData movie;
    // Either result of loading is accepted, but a file that loads must report zero images and no
    // duration.
    if (movie.initWithData(bytes.data(), bytes.size())) {
        EXPECT_EQ(movie.imageCount(), 0);
        EXPECT_EQ(movie.duration(), 0u);
    }
    movie.setTime(0);
    EXPECT_EQ(movie.bitmap(), nullptr);
}

struct SizeLimitCase {
    const char* name;
    int screenW, screenH;
    int frames;
    int claimedW, claimedH; // 0: the frame's true size
    bool loads;
};

class GifSizeLimit : public ::testing::TestWithParam<SizeLimitCase> {};

TEST_P(GifSizeLimit, RefusesSizesThatCouldExhaustMemory) {
    const SizeLimitCase& c = GetParam();
    GifFixture fixture(c.screenW, c.screenH);
    fixture.globalMap(GifFixture::ramp(2));
    // The encoder writes 1 x 1 images, so even the huge cases stay small files; setFrameSize then
    // changes just the claimed size, without moving any block. A claimedW of 0 skips that step.
    for (int i = 0; i < c.frames; ++i) fixture.frame(GifFixture::solid(0, 0, 1, 1, 1));
    std::vector<uint8_t> bytes = fixture.encode();
    if (c.claimedW != 0)
        for (int i = 0; i < c.frames; ++i) GifFixture::setFrameSize(&bytes, i, c.claimedW, c.claimedH);
    GIFMovieData movie;
    EXPECT_EQ(movie.initWithData(bytes.data(), bytes.size()), c.loads) << movie.lastError();
    if (!c.loads) {
        // Refused by the size check itself, not later by the decoder.
        EXPECT_NE(movie.lastError().find("pixels"), std::string::npos) << movie.lastError();
        expectInert(movie);
    }
}

// A screen of 4096 x 4096 = 16777216 pixels must load; 4097 x 4096 adds one column and is refused,
// as is a frame of 5000 x 4000 = 20000000. In the last case no single image exceeds 16777216, but
// 17 of them sum to 285212672, above the 268435456 of sixteen.
INSTANTIATE_TEST_SUITE_P(Sizes, GifSizeLimit,
                         ::testing::Values(SizeLimitCase{"screen_4096_square", 4096, 4096, 1, 0, 0, true},
                                           SizeLimitCase{"screen_one_pixel_too_many", 4097, 4096, 1, 0, 0, false},
                                           SizeLimitCase{"screen_65535_square", 65535, 65535, 1, 0, 0, false},
                                           // Refused before the decoder reserves 4 GB for the raster.
                                           SizeLimitCase{"frame_65535_square", 16, 16, 1, 65535, 65535, false},
                                           SizeLimitCase{"frame_5000_by_4000", 16, 16, 1, 5000, 4000, false},
                                           SizeLimitCase{"frames_summing_past_256_mega_pixels", 16, 16, 17, 4096, 4096,
                                                         false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(GifLoad, DeletingThroughTheBaseFreesEverything) {
    const std::vector<uint8_t> bytes = twoFrameFile();
    auto* gif = new GIFMovieData;
    // movie owns the object and deletes it as a Movie, which needs a virtual destructor in the
    // base; gif is a second, non-owning pointer for initWithData().
    std::unique_ptr<Movie> movie(gif);
    ASSERT_TRUE(gif->initWithData(bytes.data(), bytes.size()));
    movie->setTime(140);
    ASSERT_NE(movie->bitmap(), nullptr);
    movie.reset(); // the leak checker of the sanitizer build watches this
}

} // namespace
