/*
 * Walks the MPEG Layer III frames of a file to prove that they follow each other without gaps and
 * to work out the playing time. inspect loads the file, leaves out the tags at both ends, and lets
 * parseHeader tell it how far to jump to the next frame. The first problem ends the walk with an
 * error text, and ok is set only when the walk reaches the end.
 */
#include "tests/art/Mp3Probe.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// length covers the whole frame with its header. sideInfoEnd is the offset from the frame start at
// which an info record would begin.
struct FrameHeader {
    bool valid = false;
    int sampleRate = 0;
    int channels = 0;
    int samplesPerFrame = 0;
    size_t length = 0;
    size_t sideInfoEnd = 0;
};

// Reads four bytes, so the caller must make sure that many remain. The result stays invalid unless
// the fields allow a frame length to be computed.
FrameHeader parseHeader(const uint8_t* p)
{
    // Rates are in kbit/s, indexed by the header's four-bit field. Entries 0 and 15 give no usable
    // rate and are refused before the lookup.
    static const int kBitrateV1[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, -1};
    static const int kBitrateV2[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, -1};
    static const int kRateV1[3] = {44100, 48000, 32000};
    FrameHeader h;
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0)
        return h;
    const int version = (p[1] >> 3) & 3; // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
    const int layer = (p[1] >> 1) & 3;   // 1: Layer III
    const int bitrateIndex = p[2] >> 4;
    const int rateIndex = (p[2] >> 2) & 3;
    const int padding = (p[2] >> 1) & 1;
    if (version == 1 || layer != 1 || rateIndex == 3 || bitrateIndex == 0 || bitrateIndex == 15)
        return h;
    const bool mpeg1 = version == 3;
    const int bitrate = (mpeg1 ? kBitrateV1 : kBitrateV2)[bitrateIndex] * 1000;
    // MPEG-2 halves the MPEG-1 rates and MPEG-2.5 quarters them: 44100 becomes 22050 or 11025.
    h.sampleRate = kRateV1[rateIndex] / (mpeg1 ? 1 : version == 2 ? 2 : 4);
    h.channels = ((p[3] >> 6) & 3) == 3 ? 1 : 2;
    h.samplesPerFrame = mpeg1 ? 1152 : 576;
    // The division drops the fraction, and the padding bit adds one byte. At 128 kbit/s and 44100
    // Hz, 144 * 128000 / 44100 gives 417, or 418 with padding.
    h.length = static_cast<size_t>((mpeg1 ? 144 : 72) * bitrate / h.sampleRate + padding);
    h.sideInfoEnd = 4 + (mpeg1 ? (h.channels == 1 ? 17 : 32) : (h.channels == 1 ? 9 : 17));
    h.valid = h.length > 4;
    return h;
}

// The tag size is stored with seven bits per byte and leaves out the ten-byte header: size bytes
// 0, 0, 2, 1 mean 257, so audio starts at 267. A flag bit announces a footer of ten more bytes.
size_t skipId3v2(const std::vector<uint8_t>& data)
{
    if (data.size() < 10 || std::memcmp(data.data(), "ID3", 3) != 0)
        return 0;
    const size_t size = (data[6] & 0x7Fu) << 21 | (data[7] & 0x7Fu) << 14 | (data[8] & 0x7Fu) << 7 | (data[9] & 0x7Fu);
    return 10 + size + ((data[5] & 0x10) ? 10 : 0);
}

} // namespace

Mp3Info Mp3Probe::inspect(const std::string& path)
{
    Mp3Info info;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        info.error = "cannot be read";
        return info;
    }
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t end = data.size();
    // An ID3v1 tag fills the last 128 bytes and would otherwise be reported as a bad frame.
    if (end >= 128 && std::memcmp(&data[end - 128], "TAG", 3) == 0)
        end -= 128;

    size_t at = skipId3v2(data);
    long frames = 0;
    int samplesPerFrame = 0;
    while (at < end) {
        if (end - at < 4) {
            info.error = "stray bytes at the end, offset " + std::to_string(at);
            return info;
        }
        const FrameHeader h = parseHeader(&data[at]);
        if (!h.valid) {
            info.error = "no frame header at offset " + std::to_string(at);
            return info;
        }
        // The three MPEG versions share no sample rate, so an unchanged rate also means an
        // unchanged number of samples per frame. The duration below depends on that.
        if (frames > 0 && (h.sampleRate != info.sampleRate || h.channels != info.channels)) {
            info.error = "format changes at offset " + std::to_string(at);
            return info;
        }
        if (at + h.length > end) {
            info.error = "last frame cut short at offset " + std::to_string(at);
            return info;
        }
        if (frames == 0) {
            info.sampleRate = h.sampleRate;
            info.channels = h.channels;
            samplesPerFrame = h.samplesPerFrame;
            const uint8_t* tag = &data[at + h.sideInfoEnd];
            // The record has to fit inside the frame before its four letters are compared.
            info.hasInfoFrame = h.sideInfoEnd + 4 <= h.length
                && (std::memcmp(tag, "Info", 4) == 0 || std::memcmp(tag, "Xing", 4) == 0);
        }
        ++frames;
        at += h.length;
    }
    if (frames == 0) {
        info.error = "no MP3 frames";
        return info;
    }
    info.audioFrames = frames - (info.hasInfoFrame ? 1 : 0);
    // The info frame holds no sound and is left out: 100 audio frames of 1152 samples at 44100 Hz
    // last about 2.61 seconds.
    info.seconds = static_cast<double>(info.audioFrames) * samplesPerFrame / info.sampleRate;
    info.ok = true;
    return info;
}
