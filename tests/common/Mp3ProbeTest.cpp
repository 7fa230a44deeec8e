/*
 * Feeds Mp3Probe byte strings built by hand, so no sound files are needed. The helpers join
 * headers, zero padding and tags of known length, which lets the expected error offsets be worked
 * out from the parts. inspect is tested on whole files and startsLikeMp3 on the first few bytes.
 */
#include "common/Mp3Probe.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using common::Mp3Probe;

// MPEG-1 Layer III, 128 kbit/s, 44.1 kHz, joint stereo: 417 bytes a frame.
const std::string kHeader = "\xFF\xFB\x90\x64";
// 144 * 128000 / 44100 is 417.96, cut to 417 because the header's padding bit is clear. At 48 kHz
// the same sum gives exactly 384.
constexpr size_t kFrameLength = 417;
// The same at 48 kHz (384 bytes), for a file whose format changes.
const std::string kHeader48k = "\xFF\xFB\x94\x64";

// length must be at least the header's size, or the unsigned subtraction wraps round.
std::string frame(const std::string& header = kHeader, size_t length = kFrameLength) {
    return header + std::string(length - header.size(), '\0');
}

std::string frames(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += frame();
    return out;
}

// Four bytes replace four, so the frame keeps its length and the walk still finds the next header.
std::string infoFrame() {
    std::string out = frame();
    out.replace(4 + 32, 4, "Info"); // after the stereo side information
    return out;
}

std::string id3v2(size_t bodySize) {
    // The explicit length keeps the two zero bytes, at which a plain C string would end.
    std::string tag("ID3\x04\x00\x00", 6);
    // The size is stored seven bits to a byte, high bits first: 300 is 2 * 128 + 44, giving the
    // bytes 0, 0, 2, 44.
    tag += static_cast<char>((bodySize >> 21) & 0x7F);
    tag += static_cast<char>((bodySize >> 14) & 0x7F);
    tag += static_cast<char>((bodySize >> 7) & 0x7F);
    tag += static_cast<char>(bodySize & 0x7F);
    return tag + std::string(bodySize, 'T');
}

TEST(Mp3Probe, WalksEveryFrameBetweenTheTags) {
    // The file holds 39 frames, but the Info frame carries no sound and is left out of audioFrames
    // and seconds. "TAG" and 125 spaces make the 128 bytes of a closing ID3v1 tag.
    const std::string file = id3v2(300) + infoFrame() + frames(38) + "TAG" + std::string(125, ' ');
    const common::Mp3Info info = Mp3Probe::inspect(file);
    ASSERT_TRUE(info.ok) << info.error;
    EXPECT_EQ(info.sampleRate, 44100);
    EXPECT_EQ(info.channels, 2);
    EXPECT_TRUE(info.hasInfoFrame);
    EXPECT_EQ(info.audioFrames, 38);
    EXPECT_NEAR(info.seconds, 38 * 1152 / 44100.0, 1e-9);
}

TEST(Mp3Probe, NamesWhereAFileStopsBeingPlayable) {
    // Offsets count whole frames before the fault: 417 after one, 834 after two.
    const struct {
        const char* name;
        std::string file;
        std::string error;
    } cases[] = {
        {"nothing", "", "no MP3 frames"},
        {"only a tag", id3v2(20), "no MP3 frames"},
        {"an error page", "<!DOCTYPE HTML PUBLIC>" + std::string(600, ' '), "no frame header at offset 0"},
        {"junk between frames", frames(2) + "junk" + frames(1), "no frame header at offset 834"},
        {"cut last frame", frames(2) + frame().substr(0, 100), "last frame cut short at offset 834"},
        {"stray bytes", frames(1) + "\xFF\xFB", "stray bytes at the end at offset 417"},
        {"format change", frames(1) + frame(kHeader48k, 384), "format changes at offset 417"},
        {"a tag claiming more than the file", id3v2(20).substr(0, 10) + "x", "no MP3 frames"},
    };
    for (const auto& c : cases) {
        const common::Mp3Info info = Mp3Probe::inspect(c.file);
        EXPECT_FALSE(info.ok) << c.name;
        EXPECT_EQ(info.error, c.error) << c.name;
    }
}

TEST(Mp3Probe, TellsARecordingFromOtherFilesByItsStart) {
    // The refused headers differ in single fields: 0xFF has the layer bits of Layer I, 0xEB the
    // reserved version 01, 0xF0 bitrate index 15 and 0x9C sample rate index 3.
    const struct {
        const char* name;
        std::string head;
        bool mp3;
    } cases[] = {
        {"ID3 tag", "ID3\x04", true},
        {"frame header", kHeader, true},
        {"MPEG-2 frame", "\xFF\xF3\x90\x64", true},
        {"html", "<!DO", false},
        {"sync but layer I", "\xFF\xFF\x90\x64", false},
        {"sync but reserved version", "\xFF\xEB\x90\x64", false},
        {"sync but bad bitrate", "\xFF\xFB\xF0\x64", false},
        {"sync but reserved rate", "\xFF\xFB\x9C\x64", false},
        {"too short", "\xFF\xFB", false},
        {"empty", "", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Mp3Probe::startsLikeMp3(c.head), c.mp3) << c.name;
}

} // namespace
