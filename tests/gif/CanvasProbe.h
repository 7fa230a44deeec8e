#pragma once
// Pixel reading and printing for canvas assertions.

#include "gif/Bitmap.h"

#include <gtest/gtest.h>

#include <ostream>

inline bool operator==(const Rgba& a, const Rgba& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

inline void PrintTo(const Rgba& c, std::ostream* os) {
    *os << "RGBA(" << int(c.red) << "," << int(c.green) << "," << int(c.blue) << "," << int(c.alpha) << ")";
}

/// The colour of canvas pixel (x, y).
inline Rgba pixelAt(const Bitmap* bm, int x, int y) {
    return Bitmap::unpackPixel(*bm->getAddr(x, y));
}

/// A probe: the colour expected at one canvas pixel.
struct PixelProbe {
    int x;
    int y;
    Rgba colour;
};
