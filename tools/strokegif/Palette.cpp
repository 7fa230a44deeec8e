/*
 * Builds the eight colours and a table that maps a 15-bit RGB value, five bits a channel, to its
 * nearest palette index. The constructor sets colours_ first, because searchNearest() measures
 * against it while the table is filled; after that a lookup is a single array read.
 */
#include "tools/strokegif/Palette.h"

#include <limits>

namespace strokegif {
namespace {

Rgb mix(Rgb from, Rgb to, double amount) {
    // The subtraction is done in int, so a falling channel works too: 255 to 42 at 0.5 gives
    // 148.5, and the added 0.5 makes it 149.
    auto channel = [amount](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a + (b - a) * amount + 0.5); };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b)};
}

} // namespace

const Palette& Palette::standard() {
    static const Palette palette;
    return palette;
}

Palette::Palette() {
    const Rgb paper{0xFF, 0xFD, 0xF6};
    const Rgb grid{0xEE, 0xA8, 0x9C};
    const Rgb shadow{0xE3, 0xDE, 0xD6};
    const Rgb ink{0x2A, 0x2A, 0x33};
    const Rgb highlight{0xF2, 0x5A, 0x2C};
    colours_ = {
        paper, grid, shadow, ink, mix(paper, ink, 0.5), highlight, mix(paper, highlight, 0.5),
        paper, // kTransparent: never displayed, never chosen
    };
    // The 4 picks the middle of an eight-value cell: r = 31 stands for 248 to 255 and is searched
    // as 252.
    for (int r = 0; r < 32; ++r)
        for (int g = 0; g < 32; ++g)
            for (int b = 0; b < 32; ++b)
                lookup_[r << 10 | g << 5 | b] = searchNearest(r << 3 | 4, g << 3 | 4, b << 3 | 4);
}

uint8_t Palette::searchNearest(int r, int g, int b) const {
    // Green weighs most in perceived brightness, blue least.
    uint8_t best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < kSize; ++i) {
        if (i == kTransparent) continue;
        const int dr = r - colours_[i].r;
        const int dg = g - colours_[i].g;
        const int db = b - colours_[i].b;
        const int distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        // Strictly less, so a tie goes to the lower index.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<uint8_t>(i);
        }
    }
    return best;
}

} // namespace strokegif
