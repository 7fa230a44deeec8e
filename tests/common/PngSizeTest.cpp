/*
 * Checks that the size comes from a PNG's opening bytes alone, and that a start which is too
 * short, or has another signature or first chunk, gives no size.
 */
#include "common/PngSize.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using common::PngSize;

// The start of a PNG of 800 x 70000 pixels: its signature, then the header
// chunk's length (13), type, width and height, big-endian.
const std::string kStart = std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\0\0\0\x0d", 4) + "IHDR" +
                           std::string("\0\0\x03\x20", 4) + std::string("\0\x01\x11\x70", 4);

TEST(PngSize, ReadsTheHeaderChunksSizeAndNothingElse) {
    const auto size = PngSize::of(kStart + "rest of the file");
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->width, 800u);
    // The height's bytes 00 01 11 70 are 65536 + 4464 = 70000; a reader keeping only the low two
    // would give 4464.
    EXPECT_EQ(size->height, 70000u);

    std::string otherChunk = kStart, otherSignature = kStart;
    // The chunk type starts at 12, after 8 signature and 4 length bytes.
    otherChunk.replace(12, 4, "IDAT");
    otherSignature[1] = 'p';
    const struct {
        const char* name;
        std::string start;
    } refused[] = {
        {"empty", ""},
        {"cut inside the height", kStart.substr(0, PngSize::kHeaderBytes - 1)},
        {"another first chunk", otherChunk},
        {"another signature", otherSignature},
    };
    for (const auto& c : refused) EXPECT_FALSE(PngSize::of(c.start).has_value()) << c.name;
}

} // namespace
