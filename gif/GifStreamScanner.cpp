#include "gif/GifStreamScanner.h"

namespace {

// Stream layout:
//   "GIF87a"/"GIF89a" (6 bytes)
//   logical screen descriptor (7 bytes): width, height (LE16), packed, bg, aspect;
//     packed bit 7: global colour table of 3 x 2^((packed & 7) + 1) bytes follows
//   then records: 0x21 label sub-blocks... | 0x2C image | 0x3B trailer
//   image: left, top, width, height (LE16), packed (local table as above),
//     LZW minimum code size byte, sub-blocks...
//   sub-blocks: length byte (0 ends), then that many bytes
constexpr size_t kHeaderSize = 6;
constexpr size_t kScreenDescriptorSize = 7;
constexpr size_t kImageDescriptorSize = 9;

size_t colourTableBytes(uint8_t packed) {
    if ((packed & 0x80) == 0) return 0;
    return 3u * (2u << (packed & 0x07));
}

unsigned readLe16(const uint8_t* p) {
    return p[0] | static_cast<unsigned>(p[1]) << 8;
}

size_t skipSubBlocks(const uint8_t* bytes, size_t size, size_t pos) {
    while (pos < size) {
        const size_t length = bytes[pos++];
        if (length == 0) break;
        pos += length;
    }
    return pos;
}

} // namespace

bool GifStreamScanner::framesWithinLimits(const uint8_t* bytes, size_t size, std::string* why) {
    size_t pos = kHeaderSize + kScreenDescriptorSize;
    if (bytes == nullptr || size < pos) return true;
    pos += colourTableBytes(bytes[kHeaderSize + 4]);
    uint64_t totalPixels = 0;
    int frame = 0;
    while (pos < size) {
        const uint8_t introducer = bytes[pos++];
        if (introducer == 0x21) {
            pos = skipSubBlocks(bytes, size, pos + 1);
        } else if (introducer == 0x2C) {
            if (size - pos < kImageDescriptorSize) return true;
            const uint64_t pixels = static_cast<uint64_t>(readLe16(bytes + pos + 4)) * readLe16(bytes + pos + 6);
            if (pixels > kMaxFramePixels) {
                *why = "frame " + std::to_string(frame) + " has " + std::to_string(pixels) + " pixels, more than " +
                       std::to_string(kMaxFramePixels);
                return false;
            }
            totalPixels += pixels;
            if (totalPixels > kMaxTotalPixels) {
                *why = "frames 0 to " + std::to_string(frame) + " hold more than " + std::to_string(kMaxTotalPixels) +
                       " pixels";
                return false;
            }
            pos += kImageDescriptorSize + colourTableBytes(bytes[pos + 8]);
            pos = skipSubBlocks(bytes, size, pos + 1);
            ++frame;
        } else {
            return true; // trailer, or a record the decoder will refuse
        }
    }
    return true;
}
