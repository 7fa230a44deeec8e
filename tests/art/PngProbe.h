#pragma once
// What the package tests need to know about a generated PNG: that it decodes
// completely, its size and channels, and whether it has any real content.

#include <string>

struct PngInfo {
    bool ok = false;
    std::string error;
    int width = 0;
    int height = 0;
    int colourType = -1;          // from IHDR: 6 is RGBA
    double visibleFraction = 0;   // pixels with alpha > 0
    double opaqueFraction = 0;    // pixels with alpha == 255
    int minAlpha = 255;
    int maxAlpha = 0;
    int distinctColours = 0;      // counted up to kColourCap
};

class PngProbe {
public:
    static constexpr int kColourCap = 256;
    /// Decodes the whole file; `ok` is false (with a reason) for anything libpng rejects.
    static PngInfo inspect(const std::string& path);
};
