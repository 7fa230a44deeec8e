/*
 * Checks the pixel buffer the GIF code draws on: its size and allocation, its pixel layout,
 * premultiplied erasing and swapping. A bitmap gets its size first and its memory second, and
 * pixels can be addressed after that.
 */
#include "gif/Bitmap.h"

#include "tests/gif/CanvasProbe.h"

#include <gtest/gtest.h>

namespace {

struct EraseCase {
    Rgba given;
    Rgba stored;
};

class BitmapErase : public ::testing::TestWithParam<EraseCase> {};

// Each colour channel becomes channel * alpha >> 8, so 255 at alpha 254 gives 64770 >> 8 = 253.
// Opaque colours skip this, since 255 * 255 >> 8 would darken white to 254.
TEST_P(BitmapErase, PremultipliesByShiftUnlessOpaque) {
    Bitmap bm;
    bm.setSize(3, 2);
    ASSERT_TRUE(bm.allocateBitmap());
    bm.eraseColor(GetParam().given);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(pixelAt(&bm, x, y), GetParam().stored) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Colours, BitmapErase,
                         ::testing::Values(EraseCase{{10, 20, 30, 255}, {10, 20, 30, 255}},
                                           // 200 * 128 >> 8 = 100, not 200 * 128 / 255 = 100.4
                                           EraseCase{{200, 255, 1, 128}, {100, 127, 0, 128}},
                                           EraseCase{{255, 255, 255, 0}, {0, 0, 0, 0}},
                                           EraseCase{{255, 255, 255, 254}, {253, 253, 253, 254}}));

TEST(Bitmap, PixelBytesLieInMemoryAsRedGreenBlueAlpha) {
    Bitmap bm;
    bm.setSize(2, 2);
    ASSERT_TRUE(bm.allocateBitmap());
    bm.eraseColor({1, 2, 3, 255});
    *bm.getAddr(1, 1) = Bitmap::packPixel({9, 8, 7, 6});
    // Read as bytes, because a comparison of whole uint32_t values would not show which channel
    // comes first in memory.
    const auto* bytes = reinterpret_cast<const uint8_t*>(bm.getRGBA());
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[3], 255);
    // (1, 1) is pixel 3: row stride is exactly the width.
    EXPECT_EQ(bytes[12], 9);
    EXPECT_EQ(bytes[13], 8);
    EXPECT_EQ(bytes[14], 7);
    EXPECT_EQ(bytes[15], 6);
}

TEST(Bitmap, ValidityNeedsSizeAndBuffer) {
    Bitmap bm;
    EXPECT_FALSE(bm.isValid());
    EXPECT_FALSE(bm.allocateBitmap()) << "no size";
    bm.setSize(4, 0);
    EXPECT_FALSE(bm.allocateBitmap());
    bm.setSize(4, 5);
    EXPECT_FALSE(bm.isValid());
    ASSERT_TRUE(bm.allocateBitmap());
    EXPECT_TRUE(bm.isValid());
    bm.resetBitmap();
    EXPECT_FALSE(bm.hasData());
    EXPECT_EQ(bm.width(), 4) << "reset keeps the size";
}

TEST(Bitmap, PixelCountDoesNotWrapAt32Bits) {
    Bitmap bm;
    // 70000 * 70000 is past 4294967295. Nothing is allocated, as the lengths follow from the size
    // alone.
    bm.setSize(70000, 70000);
    EXPECT_EQ(bm.getPixelLenth(), 4900000000ull);
    EXPECT_EQ(bm.getByteLength(), 19600000000ull);
}

TEST(Bitmap, SwapExchangesBufferAndSize) {
    Bitmap a;
    a.setSize(2, 1);
    ASSERT_TRUE(a.allocateBitmap());
    a.eraseColor({5, 5, 5, 255});
    Bitmap b;
    b.setSize(7, 3);
    // Taken before the swap, to show that the buffer itself changes owner and is not copied.
    uint32_t* aPixels = a.getRGBA();
    a.swap(&b);
    EXPECT_EQ(b.getRGBA(), aPixels);
    EXPECT_EQ(b.width(), 2);
    EXPECT_EQ(b.height(), 1);
    EXPECT_EQ(a.width(), 7);
    EXPECT_FALSE(a.hasData());
}

#ifndef NDEBUG
TEST(BitmapDeathTest, DebugBuildsStopAtAPixelOutsideTheCanvas) {
    Bitmap bm;
    bm.setSize(3, 2);
    ASSERT_TRUE(bm.allocateBitmap());
    // The last pixel inside a 3 x 2 canvas; the calls expected to die lie just past an edge or
    // before zero.
    EXPECT_NE(bm.getAddr(2, 1), nullptr);
    EXPECT_DEATH(bm.getAddr(3, 0), "outside the canvas");
    EXPECT_DEATH(bm.getAddr(0, 2), "outside the canvas");
    EXPECT_DEATH(bm.getAddr(-1, 0), "outside the canvas");
    bm.resetBitmap();
    EXPECT_DEATH(bm.getAddr(0, 0), "");
}
#endif

} // namespace
