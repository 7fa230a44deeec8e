/*
 * Renders tiny pictures and reads the returned bytes directly, which fixes the layout that callers
 * index into: four bytes a pixel in red, green, blue, alpha order, with no padding between rows.
 * Unusable sizes must give an empty buffer.
 */
#include "charts/ChartImage.h"

#include <cairo.h>
#include <gtest/gtest.h>

using charts::ChartImage;

namespace {

TEST(ChartImage, PlainRgbaRowsTopToBottom) {
    const auto pixels = ChartImage::render(4, 2, [](cairo_t* cr) {
        cairo_set_source_rgba(cr, 1, 0, 0, 0.5); // half-transparent red in the top row only
        cairo_rectangle(cr, 0, 0, 4, 1);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0, 0.5, 1);
        cairo_rectangle(cr, 3, 1, 1, 1);
        cairo_fill(cr);
    });
    ASSERT_EQ(pixels.size(), 4u * 2 * 4);
    // Cairo's ARGB surfaces store colour multiplied by alpha, which would make this
    // half-transparent red about 128; 255 shows that the multiplication was undone.
    EXPECT_EQ(pixels[0], 255) << "not premultiplied";
    EXPECT_EQ(pixels[1], 0);
    EXPECT_NEAR(pixels[3], 128, 1);
    const unsigned char* below = &pixels[4 * 4];
    EXPECT_EQ(below[3], 0) << "nothing drawn: transparent";
    // Row 1, column 3 starts at byte (4 + 3) * 4 = 28, the last of the 8 pixels.
    const unsigned char* corner = &pixels[(4 + 3) * 4];
    EXPECT_EQ(corner[0], 0);
    EXPECT_NEAR(corner[1], 128, 1);
    EXPECT_EQ(corner[2], 255);
    EXPECT_EQ(corner[3], 255);
}

TEST(ChartImage, SizesOutsideTheLimitGiveNothing) {
    const struct {
        int width, height;
    } sizes[] = {{0, 10}, {10, 0}, {-1, 10}, {ChartImage::kLargestSide + 1, 10}, {10, ChartImage::kLargestSide + 1}};
    bool drawn = false;
    for (const auto& size : sizes) {
        EXPECT_TRUE(ChartImage::render(size.width, size.height, [&](cairo_t*) { drawn = true; }).empty())
            << size.width << "x" << size.height;
    }
    EXPECT_FALSE(drawn) << "nothing allocated or drawn before the check";
}

} // namespace
