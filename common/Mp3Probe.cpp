/*
 * Checks MP3 data by its frame headers alone: a header yields the length of its frame, and inspect
 * hops from one header to the next until the audio ends exactly at a frame boundary. The header
 * bytes are interpreted in one place, frameHeader, which serves both the quick look at a file's
 * start and the full walk. The first frame sets the sample rate and channel count that the rest
 * must match.
 */
#include "common/Mp3Probe.h"

namespace common {

namespace {

constexpr size_t kHeaderSize = 4;
constexpr size_t kId3v1Size = 128;

const uint8_t* bytesOf(std::string_view text) {
    return reinterpret_cast<const uint8_t*>(text.data());
}

size_t id3v2Size(std::string_view file) {
    if (file.size() < 10 || file.substr(0, 3) != "ID3") return 0;
    const uint8_t* b = bytesOf(file);
    // The size is stored as 7 bits per byte: 0, 0, 2, 1 means 2 * 128 + 1 = 257, so the tag takes
    // 267 bytes with its ten-byte header.
    const size_t size = (b[6] & 0x7Fu) << 21 | (b[7] & 0x7Fu) << 14 | (b[8] & 0x7Fu) << 7 | (b[9] & 0x7Fu);
    return 10 + size + ((b[5] & 0x10) ? 10 : 0); // a footer repeats the header
}

} // namespace

// Reads four bytes without a length check, so callers first make sure that many are left.
std::optional<Mp3FrameHeader> Mp3Probe::frameHeader(const uint8_t* p) {
    static constexpr int kBitrateV1[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, -1};
    static constexpr int kBitrateV2[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, -1};
    static constexpr int kRateV1[3] = {44100, 48000, 32000};
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return std::nullopt;
    const int version = (p[1] >> 3) & 3; // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5, 1: reserved
    const int layer = (p[1] >> 1) & 3;   // 1: Layer III
    const int bitrateIndex = p[2] >> 4;
    const int rateIndex = (p[2] >> 2) & 3;
    const int padding = (p[2] >> 1) & 1;
    // Index 0 is "free format", which no encoder we take recordings from writes.
    if (version == 1 || layer != 1 || rateIndex == 3 || bitrateIndex == 0 || bitrateIndex == 15) return std::nullopt;
    const bool mpeg1 = version == 3;
    const int bitrate = (mpeg1 ? kBitrateV1 : kBitrateV2)[bitrateIndex] * 1000;
    Mp3FrameHeader header;
    header.sampleRate = kRateV1[rateIndex] / (mpeg1 ? 1 : version == 2 ? 2 : 4);
    header.channels = ((p[3] >> 6) & 3) == 3 ? 1 : 2;
    header.samplesPerFrame = mpeg1 ? 1152 : 576;
    // At 128 kbit/s and 44100 Hz this is 144 * 128000 / 44100 = 417 after truncation, or 418 with
    // the padding byte.
    header.length = static_cast<size_t>((mpeg1 ? 144 : 72) * bitrate / header.sampleRate + padding);
    header.sideInfoEnd = kHeaderSize + (mpeg1 ? (header.channels == 1 ? 17 : 32) : (header.channels == 1 ? 9 : 17));
    if (header.length <= header.sideInfoEnd) return std::nullopt; // no room for a frame's own side information
    return header;
}

bool Mp3Probe::startsLikeMp3(std::string_view head) {
    if (head.substr(0, 3) == "ID3") return true;
    return head.size() >= kHeaderSize && frameHeader(bytesOf(head)).has_value();
}

Mp3Info Mp3Probe::inspect(std::string_view file) {
    Mp3Info info;
    size_t end = file.size();
    if (end >= kId3v1Size && file.substr(end - kId3v1Size, 3) == "TAG") end -= kId3v1Size;
    // A tag size reaching past the end leaves nothing to walk, and the result is "no MP3 frames".
    size_t at = id3v2Size(file);
    long frames = 0;
    int samplesPerFrame = 0;
    const auto failAt = [&info](const char* what, size_t offset) {
        info.error = std::string(what) + " at offset " + std::to_string(offset);
        return info;
    };
    while (at < end) {
        if (end - at < kHeaderSize) return failAt("stray bytes at the end", at);
        const auto header = frameHeader(bytesOf(file) + at);
        if (!header) return failAt("no frame header", at);
        if (frames > 0 && (header->sampleRate != info.sampleRate || header->channels != info.channels))
            return failAt("format changes", at);
        if (header->length > end - at) return failAt("last frame cut short", at);
        if (frames == 0) {
            info.sampleRate = header->sampleRate;
            info.channels = header->channels;
            samplesPerFrame = header->samplesPerFrame;
            // A small frame may have no room for the tag: 8 kbit/s stereo at 24000 Hz gives 24
            // bytes, with the side information ending at 21.
            if (header->sideInfoEnd + 4 <= header->length) {
                const std::string_view tag = file.substr(at + header->sideInfoEnd, 4);
                info.hasInfoFrame = tag == "Info" || tag == "Xing";
            }
        }
        ++frames;
        at += header->length;
    }
    if (frames == 0) {
        info.error = "no MP3 frames";
        return info;
    }
    info.audioFrames = frames - (info.hasInfoFrame ? 1 : 0);
    // Each sample rate belongs to one MPEG version, so the check for a changed rate also ensures
    // that the first frame's sample count holds for the whole file.
    info.seconds = static_cast<double>(info.audioFrames) * samplesPerFrame / info.sampleRate;
    info.ok = true;
    return info;
}

} // namespace common
