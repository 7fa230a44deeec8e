#pragma once
// Where the picture goes in a window of any shape, and how large a window may
// open on a screen. The scenes are designed on a 5:3 canvas; any other window
// shape shows the largest 5:3 picture centred, with bars beside or above it.

namespace engine {

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

class WindowGeometry {
public:
    static constexpr int kAspectWidth = 5;
    static constexpr int kAspectHeight = 3;

    /// The largest 5:3 picture (within a pixel) that fits in `output`;
    /// never smaller than 1 x 1.
    static PixelSize picture(PixelSize output);
    /// `wanted` shrunk, keeping its shape, until it fits in `screen` (the
    /// screen's usable area); unchanged when it fits or the screen is unknown.
    static PixelSize fitOnScreen(PixelSize wanted, PixelSize screen);
};

} // namespace engine
