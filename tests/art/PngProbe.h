#pragma once
// What the package tests need to know about a generated PNG: that it decodes
// completely, its size and channels, and whether it has any real content.

#include <cstdint>
#include <string>
#include <vector>

struct PngInfo {
    bool ok = false;
    std::string error;
    int width = 0;
    int height = 0;
    int colourType = -1;        // from IHDR: 6 is RGBA
    double visibleFraction = 0; // pixels with alpha > 0
    double opaqueFraction = 0;  // pixels with alpha == 255
    int minAlpha = 255;
    int maxAlpha = 0;
    int distinctColours = 0; // counted up to kColourCap
};

// The decoded picture itself, for checks of where things are drawn.
struct PngPixels {
    bool ok = false;
    std::string error;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // rows top to bottom, 4 bytes per pixel

    /// The pixel at column x, row y (row 0 at the top); no range check.
    const uint8_t* at(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    }
};

class PngProbe {
public:
    static constexpr int kColourCap = 256;
    /// Decodes the whole file; `ok` is false (with a reason) for anything libpng rejects.
    static PngInfo inspect(const std::string& path);

    /// Decodes the whole file to RGBA; `ok` is false (with a reason) for anything libpng rejects.
    static PngPixels decode(const std::string& path);
};
