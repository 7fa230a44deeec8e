#pragma once

#include <array>
#include <cstdint>

namespace strokegif {

/// An opaque colour.
struct Rgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
};

/// The fixed 8-colour palette every stroke animation shares: paper, grid,
/// shadow, ink and highlight, a half-tone edge for ink and for highlight,
/// and one index reserved for "unchanged" pixels of a frame. Three bits a
/// pixel keep the files small; the single edge tone still smooths curves
/// at the size the scenes show the animation.
class Palette {
public:
    static constexpr int kSize = 8;
    static constexpr uint8_t kTransparent = 7;

    /// The shared palette (built once, immutable, safe to use from any thread).
    static const Palette& standard();

    const std::array<Rgb, kSize>& colours() const { return colours_; }

    Rgb paper() const { return colours_[0]; }
    Rgb grid() const { return colours_[1]; }
    Rgb shadow() const { return colours_[2]; }
    Rgb ink() const { return colours_[3]; }
    Rgb highlight() const { return colours_[5]; }
    uint8_t paperIndex() const { return 0; }
    uint8_t shadowIndex() const { return 2; }
    uint8_t inkIndex() const { return 3; }
    uint8_t highlightIndex() const { return 5; }

    /// The palette index closest to a colour (never the transparent index).
    uint8_t nearest(uint8_t r, uint8_t g, uint8_t b) const {
        return lookup_[(r >> 3) << 10 | (g >> 3) << 5 | (b >> 3)];
    }

private:
    Palette();
    uint8_t searchNearest(int r, int g, int b) const;

    std::array<Rgb, kSize> colours_{};
    std::array<uint8_t, 1 << 15> lookup_{};
};

} // namespace strokegif
