#pragma once
// The one reader of MP3 framing (MPEG-1, 2 and 2.5 Layer III): enough to
// tell a recording from an error page saved under an .mp3 name, and to walk
// a whole file frame by frame without decoding its sound.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace common {

/// What one four-byte frame header says.
struct Mp3FrameHeader {
    int sampleRate = 0;
    int channels = 0;
    int samplesPerFrame = 0;
    size_t length = 0;      ///< whole frame, header included
    size_t sideInfoEnd = 0; ///< where an encoder's Info/Xing record would start
};

/// The result of walking a whole file.
struct Mp3Info {
    bool ok = false;
    std::string error; ///< why not, with the byte offset
    int sampleRate = 0;
    int channels = 0;
    long audioFrames = 0;      ///< frames carrying sound (the info frame excluded)
    bool hasInfoFrame = false; ///< the encoder's delay/padding record that gapless players use
    double seconds = 0;
};

class Mp3Probe {
public:
    /// The frame header in the four bytes at `bytes`; nothing when they are
    /// no Layer III header (no sync, reserved version, rate or bitrate).
    static std::optional<Mp3FrameHeader> frameHeader(const uint8_t* bytes);
    /// True when the file begins as an MP3 does: an ID3v2 tag or a frame header.
    static bool startsLikeMp3(std::string_view head);
    /// Walks every frame between the ID3 tags: a file a player would choke
    /// on (junk between frames, a cut last frame, a format change) fails.
    static Mp3Info inspect(std::string_view file);
};

} // namespace common
