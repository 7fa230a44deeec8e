#pragma once
// Builds small GIF files for the tests through giflib's encoder, so that each
// test states the exact blocks, rectangles and indices it is about.

#include <gif_lib.h>

#include <cstdint>
#include <string>
#include <vector>

struct FixtureColour {
    uint8_t red, green, blue;
};

/// One extension block: function code and body bytes (a GCE is 0xF9, 4 bytes).
struct FixtureExtension {
    int function = GRAPHICS_EXT_FUNC_CODE;
    std::vector<uint8_t> bytes;
};

struct FixtureFrame {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; ///< width x height indices, rows top first
    std::vector<FixtureExtension> extensions;
    std::vector<FixtureColour> localMap; ///< empty: none
    bool interlaced = false;
};

class GifFixture {
public:
    GifFixture(int screenWidth, int screenHeight) : width_(screenWidth), height_(screenHeight) {}

    /// A graphic control extension: disposal method, transparency flag, delay
    /// in hundredths, transparent index.
    static FixtureExtension gce(int disposal, bool transparent, int delayHundredths, int index = 0);
    /// A frame filled with one index.
    static FixtureFrame solid(int left, int top, int width, int height, uint8_t index);
    /// A palette of n colours: entry i is (i, 255 - i, i * 7 mod 256), unless given.
    static std::vector<FixtureColour> ramp(int n);

    GifFixture& globalMap(std::vector<FixtureColour> colours);
    GifFixture& background(int index);
    GifFixture& frame(FixtureFrame f);

    /// The encoded file; aborts the test program on an encoder error.
    std::vector<uint8_t> encode() const;
    /// Writes the file into the test's temporary directory and returns its path.
    std::string write(const std::string& name) const;

    /// Rewrites a file's global colour table to its first 2^bits entries,
    /// leaving the image data (and its LZW code size) as it was, which gives
    /// rasters whose indices lie beyond the map; bits 0 removes the table
    /// (the encoder itself refuses to write a file without any map).
    static std::vector<uint8_t> shrinkGlobalMap(std::vector<uint8_t> file, int bits);
    /// Overwrites the size in the descriptor of image number frame, leaving the
    /// image data alone (a frame claiming more pixels than it carries).
    static void setFrameSize(std::vector<uint8_t>* file, int frame, int width, int height);
    /// The file with our stroke-boundary extension (identifier block, then the
    /// data in one sub-block) put just before its first image.
    static std::vector<uint8_t> withStrokeEnds(std::vector<uint8_t> file, const std::vector<uint32_t>& endsMs);
    /// Writes bytes to a file in the temporary directory; returns its path.
    static std::string writeBytes(const std::string& name, const std::vector<uint8_t>& bytes);

private:
    int width_;
    int height_;
    int background_ = 0;
    std::vector<FixtureColour> globalMap_;
    std::vector<FixtureFrame> frames_;
};
