// Stroke boundaries read back from files that carry our application
// extension, lack it, or carry a damaged one (which must read as none and
// leave the animation itself playable).
#include "gif/GifStrokeMarks.h"
#include "gif/GIFMovieData.h"

#include "tests/gif/GifFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using F = GifFixture;
using Bytes = std::vector<uint8_t>;

// Three 100 ms frames on a 4 x 4 screen: a loop of 300 ms.
Bytes threeFrames() {
    // A delay of 10 is in hundredths of a second, so the frames end at 100, 200 and 300 ms. The
    // stroke times in the tests below are picked against these ends.
    F fixture(4, 4);
    fixture.globalMap(F::ramp(4));
    for (uint8_t i = 1; i <= 3; ++i) {
        FixtureFrame frame = F::solid(0, 0, 4, 4, i);
        frame.extensions = {F::gce(0, false, 10)};
        fixture.frame(frame);
    }
    return fixture.encode();
}

// An application extension with this identifier and these data sub-blocks.
Bytes applicationExtension(const std::string& identifier, const std::vector<Bytes>& subBlocks) {
    // The length byte follows the string instead of being fixed at the usual 11, which lets a test
    // write a ten-character identifier in a block that is still well formed.
    Bytes out = {0x21, 0xFF, static_cast<uint8_t>(identifier.size())};
    for (char c : identifier) out.push_back(static_cast<uint8_t>(c));
    for (const Bytes& block : subBlocks) {
        // One byte holds the size, so a block must have 1 to 255 bytes: an empty one would read as
        // the terminator. A payload is 2 bytes of count plus 4 per time, so 63 times (254 bytes)
        // still fit in one block.
        out.push_back(static_cast<uint8_t>(block.size()));
        out.insert(out.end(), block.begin(), block.end());
    }
    // The zero-length block ends the extension; without it the reader would take the next image's
    // bytes as more data.
    out.push_back(0);
    return out;
}

Bytes ours(const std::vector<uint32_t>& times) {
    return applicationExtension(GifStrokeMarks::kIdentifier, {GifStrokeMarks::payload(times)});
}

// Puts an extension right after the screen descriptor and global colour
// table (before the first image), or just before the trailer.
Bytes withExtension(Bytes file, const Bytes& extension, bool beforeTrailer = false) {
    // The top bit of the packed byte says whether a table follows, and its low three bits n give
    // 2^(n+1) colours of three bytes. For four colours n is 1, so the table has 3 * 4 = 12 bytes
    // and the insertion point is 25.
    const size_t table = (file[10] & 0x80) ? 3u * (2u << (file[10] & 0x07)) : 0;
    // 13 is the 6-byte signature plus the 7-byte screen descriptor. The other branch counts on the
    // trailer being the file's last byte.
    const size_t at = beforeTrailer ? file.size() - 1 : 13 + table;
    file.insert(file.begin() + static_cast<std::ptrdiff_t>(at), extension.begin(), extension.end());
    return file;
}

// EXPECT is used because ASSERT cannot return from a function with a result. The count of 3 ties
// this helper to threeFrames().
std::vector<uint32_t> strokeEndsOf(const Bytes& file) {
    GIFMovieData movie;
    EXPECT_TRUE(movie.initWithData(file.data(), file.size())) << movie.lastError();
    EXPECT_EQ(movie.imageCount(), 3) << "the frames decode whatever the extension holds";
    return movie.strokeEndsMs();
}

TEST(GifStrokeMarks, ReadBackWhereverTheExtensionStands) {
    const std::vector<uint32_t> times = {100, 200, 300};
    EXPECT_EQ(strokeEndsOf(threeFrames()), std::vector<uint32_t>{}) << "a plain GIF records none";
    EXPECT_EQ(strokeEndsOf(withExtension(threeFrames(), ours(times))), times);
    EXPECT_EQ(strokeEndsOf(withExtension(threeFrames(), ours(times), true)), times) << "after the last image";
    EXPECT_EQ(strokeEndsOf(withExtension(threeFrames(), ours({}))), std::vector<uint32_t>{});
}

TEST(GifStrokeMarks, DataSplitOverSubBlocksIsJoined) {
    // The count and the first time's low byte, then the rest.
    const Bytes data = GifStrokeMarks::payload({50, 150, 250});
    ASSERT_EQ(data.size(), 14u);
    const Bytes head = {data[0], data[1], data[2]};
    Bytes tail = data;
    // The head keeps 3 bytes and the tail 11, so the first time straddles the boundary and can be
    // read only after joining.
    tail.erase(tail.begin(), tail.begin() + 3);
    const Bytes ext = applicationExtension(GifStrokeMarks::kIdentifier, {head, tail});
    EXPECT_EQ(strokeEndsOf(withExtension(threeFrames(), ext)), (std::vector<uint32_t>{50, 150, 250}));
}

TEST(GifStrokeMarks, DamagedOrForeignExtensionsReadAsNone) {
    Bytes countTooHigh = GifStrokeMarks::payload({100, 200});
    countTooHigh[0] = 3;
    Bytes cutShort = GifStrokeMarks::payload({100, 200});
    // The count still says two, but 7 bytes follow it where 8 are needed.
    cutShort.pop_back();
    struct Case {
        const char* why;
        Bytes extension;
    };
    // The loop lasts 300 ms, so 301 is the first time past it; 300 itself is accepted, as the
    // first test shows.
    const Case cases[] = {
        {"count larger than the data", applicationExtension(GifStrokeMarks::kIdentifier, {countTooHigh})},
        {"data cut inside a time", applicationExtension(GifStrokeMarks::kIdentifier, {cutShort})},
        {"no data at all", applicationExtension(GifStrokeMarks::kIdentifier, {})},
        {"times that fall back", ours({200, 100})},
        {"a time repeated", ours({100, 100})},
        {"a time past the loop", ours({100, 301})},
        {"another application's identifier", applicationExtension("QUILLORAXYZ", {GifStrokeMarks::payload({100})})},
        {"a truncated identifier", applicationExtension("QUILLORAST", {GifStrokeMarks::payload({100})})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(strokeEndsOf(withExtension(threeFrames(), c.extension)), std::vector<uint32_t>{}) << c.why;
}

TEST(GifStrokeMarks, TheTimesShowTheFrameTheyName) {
    GIFMovieData movie;
    const Bytes file = withExtension(threeFrames(), ours({100, 300}));
    ASSERT_TRUE(movie.initWithData(file.data(), file.size()));
    EXPECT_EQ(movie.frameAtTime(100), 0);
    EXPECT_EQ(movie.frameAtTime(101), 1);
    EXPECT_EQ(movie.frameAtTime(300), 2);
    // Unlike setTime, this lookup does not wrap: 5000 modulo 300 is 200, which would have named
    // frame 1.
    EXPECT_EQ(movie.frameAtTime(5000), 2) << "past the loop: the last frame";
    EXPECT_EQ(movie.frameEndMs(1), 200u);
    // Index 3 is one past the last frame and gives 0.
    EXPECT_EQ(movie.frameEndMs(3), 0u);
}

} // namespace
