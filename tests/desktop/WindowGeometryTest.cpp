// The 5:3 picture in windows of every shape, and windows that must shrink to
// fit a screen.
#include "engine/platform/WindowGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::PixelSize;
using engine::WindowGeometry;

TEST(WindowGeometry, PictureIsTheLargest5To3BoxInTheOutput) {
    struct Case {
        PixelSize output;
        PixelSize picture;
    };
    const Case cases[] = {
        {{800, 480}, {800, 480}}, // already 5:3
        {{1000, 600}, {1000, 600}},
        {{1024, 768}, {1024, 614}},   // 4:3: bars above and below
        {{1920, 1080}, {1800, 1080}}, // 16:9: bars left and right
        {{600, 900}, {600, 360}},     // portrait
        {{3840, 2160}, {3600, 2160}}, // a high-density drawable keeps its pixels
        {{1, 1}, {1, 1}},
        {{0, 0}, {1, 1}}, // a window not yet mapped
        {{2, 1000}, {2, 1}},
    };
    for (const auto& c : cases) {
        const PixelSize picture = WindowGeometry::picture(c.output);
        EXPECT_EQ(picture, c.picture) << c.output.width << "x" << c.output.height;
        EXPECT_LE(picture.width, std::max(c.output.width, 1));
        EXPECT_LE(picture.height, std::max(c.output.height, 1));
    }
}

TEST(WindowGeometry, AWindowLargerThanTheScreenShrinksKeepingItsShape) {
    struct Case {
        PixelSize wanted;
        PixelSize screen;
        PixelSize fitted;
    };
    const Case cases[] = {
        {{1000, 600}, {1920, 1050}, {1000, 600}}, // fits: unchanged
        {{1000, 600}, {800, 570}, {800, 480}},    // a small netbook screen
        {{1000, 600}, {1366, 500}, {833, 500}},   // limited by the height
        {{1000, 600}, {0, 0}, {1000, 600}},       // screen unknown
        {{16384, 16384}, {1280, 720}, {720, 720}},
    };
    for (const auto& c : cases) EXPECT_EQ(WindowGeometry::fitOnScreen(c.wanted, c.screen), c.fitted);
}

} // namespace
