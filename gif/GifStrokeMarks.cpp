/*
 * Turns the end times of strokes into bytes for an application extension and reads them back from
 * a decoded GIF. On the way back, read() looks for the leader block, readFrom() joins the
 * continuation blocks behind it, and parse() checks the joined bytes and decodes them. Missing or
 * damaged data ends as an empty list, so a caller gets the whole list or nothing.
 */
#include "gif/GifStrokeMarks.h"

#include <cstring>

namespace {

constexpr size_t kCountBytes = 2;
constexpr size_t kTimeBytes = 4;

} // namespace

std::vector<uint8_t> GifStrokeMarks::payload(const std::vector<uint32_t>& strokeEndsMs) {
    std::vector<uint8_t> out;
    // The count field has 16 bits, so times past the first 65535 are dropped. A single time of 300
    // ms (0x012C) gives the bytes 01 00 2C 01 00 00.
    const size_t count = strokeEndsMs.size() > 0xFFFF ? 0xFFFF : strokeEndsMs.size();
    out.push_back(static_cast<uint8_t>(count & 0xFF));
    out.push_back(static_cast<uint8_t>(count >> 8));
    for (size_t i = 0; i < count; ++i) {
        const uint32_t t = strokeEndsMs[i];
        for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>((t >> shift) & 0xFF));
    }
    return out;
}

bool GifStrokeMarks::isOurLeader(const ExtensionBlock& block) {
    return block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == kIdentifierLength &&
           block.Bytes != nullptr && std::memcmp(block.Bytes, kIdentifier, kIdentifierLength) == 0;
}

std::vector<uint32_t> GifStrokeMarks::read(const GifFileType& gif, uint64_t loopMs) {
    // giflib hands extensions met before an image to that image, and those
    // after the last image to the file record.
    for (int i = 0; i < gif.ImageCount; ++i) {
        const SavedImage& image = gif.SavedImages[i];
        for (int b = 0; b < image.ExtensionBlockCount; ++b) {
            // The first leader found decides the result: if its data turns out damaged, later
            // blocks are not tried.
            if (isOurLeader(image.ExtensionBlocks[b]))
                return readFrom(image.ExtensionBlocks + b + 1, image.ExtensionBlockCount - b - 1, loopMs);
        }
    }
    for (int b = 0; b < gif.ExtensionBlockCount; ++b) {
        if (isOurLeader(gif.ExtensionBlocks[b]))
            return readFrom(gif.ExtensionBlocks + b + 1, gif.ExtensionBlockCount - b - 1, loopMs);
    }
    return {};
}

std::vector<uint32_t> GifStrokeMarks::readFrom(const ExtensionBlock* blocks, int count, uint64_t loopMs) {
    std::vector<uint8_t> data;
    for (int i = 0; i < count && blocks[i].Function == CONTINUE_EXT_FUNC_CODE; ++i) {
        if (blocks[i].Bytes != nullptr && blocks[i].ByteCount > 0)
            data.insert(data.end(), blocks[i].Bytes, blocks[i].Bytes + blocks[i].ByteCount);
    }
    return parse(data, loopMs);
}

std::vector<uint32_t> GifStrokeMarks::parse(const std::vector<uint8_t>& data, uint64_t loopMs) {
    if (data.size() < kCountBytes) return {};
    const size_t count = data[0] | static_cast<size_t>(data[1]) << 8;
    // The length must match exactly: a count of 2 needs 2 + 2 x 4 = 10 bytes.
    if (data.size() != kCountBytes + count * kTimeBytes) return {};
    std::vector<uint32_t> times;
    times.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = data.data() + kCountBytes + i * kTimeBytes;
        const uint32_t t = p[0] | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
                           static_cast<uint32_t>(p[3]) << 24;
        // A time equal to the loop is allowed, since Movie::setTime() leaves it on the last frame.
        if (t > loopMs || (!times.empty() && t <= times.back())) return {};
        times.push_back(t);
    }
    return times;
}
