#include "tools/quillora-print/SheetInk.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A sheet of 100 x 60 ARGB32 pixels on a ground, with ink in boxes.
struct Sheet {
    static constexpr int kWidth = 100, kHeight = 60;
    std::vector<uint32_t> pixels = std::vector<uint32_t>(kWidth * kHeight);
    explicit Sheet(uint32_t ground) { std::fill(pixels.begin(), pixels.end(), ground); }
    Sheet& ink(int x0, int y0, int x1, int y1, uint32_t colour = 0xff101010) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) pixels[y * kWidth + x] = colour;
        return *this;
    }
    std::optional<SheetInk::Square> frame() const {
        return SheetInk::frame(reinterpret_cast<const uint8_t*>(pixels.data()), kWidth, kHeight, kWidth * 4);
    }
};

constexpr uint32_t kClear = 0x00000000, kWhite = 0xffffffff;

TEST(SheetInk, FramesTheInkInASquareCentredOnIt) {
    const struct {
        const char* name;
        Sheet sheet;
        double x, y, side;
    } cases[] = {
        // 40 x 20 of ink: a square of 50 around its middle (70, 30).
        {"on a clear ground", Sheet(kClear).ink(50, 20, 90, 40), 45, 5, 50},
        {"on white", Sheet(kWhite).ink(50, 20, 90, 40), 45, 5, 50},
        // Two strokes far apart are one character's.
        {"strokes apart", Sheet(kClear).ink(10, 10, 20, 20).ink(60, 40, 70, 50), 2.5, -7.5, 75},
        // A dot is shown at 40% of the sheet's height, not blown up.
        {"a dot", Sheet(kClear).ink(0, 0, 2, 2), -11, -11, 24},
    };
    for (const auto& c : cases) {
        const auto square = c.sheet.frame();
        ASSERT_TRUE(square) << c.name;
        EXPECT_DOUBLE_EQ(square->x, c.x) << c.name;
        EXPECT_DOUBLE_EQ(square->y, c.y) << c.name;
        EXPECT_DOUBLE_EQ(square->side, c.side) << c.name;
    }
}

TEST(SheetInk, PaleOrNearlyClearPixelsAreNotInk) {
    EXPECT_FALSE(Sheet(kClear).frame());
    EXPECT_FALSE(Sheet(kWhite).frame());
    EXPECT_FALSE(Sheet(kClear).ink(10, 10, 20, 20, 0x20000000).frame()) << "a faint shadow";
    EXPECT_FALSE(Sheet(kWhite).ink(10, 10, 20, 20, 0xffe0e0e0).frame()) << "light grey";
    EXPECT_TRUE(Sheet(kClear).ink(10, 10, 20, 20, 0x80101010).frame()) << "half-clear dark ink";
}

} // namespace
