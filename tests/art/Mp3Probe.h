#pragma once
// Walks an MP3 file frame by frame: a file the player would choke on (junk
// between frames, a truncated last frame) fails here, and the frame count
// gives the playing time without decoding.

#include <string>

struct Mp3Info {
    bool ok = false;
    std::string error;
    int sampleRate = 0;
    int channels = 0;
    long audioFrames = 0;     // frames carrying sound (the info frame excluded)
    bool hasInfoFrame = false; // the encoder's delay/padding record that gapless players use
    double seconds = 0;
};

class Mp3Probe {
public:
    /// Reads and walks the whole file.
    static Mp3Info inspect(const std::string& path);
};
