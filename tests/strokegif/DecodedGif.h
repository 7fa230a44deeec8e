#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// A GIF decoded with giflib and played back the way a viewer composes it
/// (every frame drawn over the last, transparent pixels leaving the canvas
/// as it was), kept as palette indices so that tests can name colours.
class DecodedGif {
public:
    struct Frame {
        int left = 0, top = 0, width = 0, height = 0;
        int delayCentiseconds = -1;
        int disposal = -1;
        int transparentIndex = -1;
        std::vector<uint8_t> raster; ///< the frame's own pixels
        std::vector<uint8_t> canvas; ///< the whole picture after this frame
    };

    /// Decodes bytes; `error()` is non-empty on failure.
    explicit DecodedGif(const std::vector<uint8_t>& bytes);

    /// Reads and decodes a file.
    static DecodedGif fromFile(const std::string& path);

    const std::string& error() const { return error_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int backgroundIndex() const { return background_; }
    const std::vector<uint32_t>& colours() const { return colours_; } ///< 0xRRGGBB
    const std::vector<Frame>& frames() const { return frames_; }
    bool loopsForever() const { return loops_; }

    /// How many pixels of `canvas` hold `index`.
    static size_t count(const std::vector<uint8_t>& canvas, uint8_t index);

private:
    DecodedGif() = default;
    void decode(const std::vector<uint8_t>& bytes);

    std::string error_;
    int width_ = 0;
    int height_ = 0;
    int background_ = 0;
    bool loops_ = false;
    std::vector<uint32_t> colours_;
    std::vector<Frame> frames_;
};
