#pragma once
// A quick walk over the block structure of a GIF byte stream, done before
// the decoder allocates anything. The decoder sizes each frame's index raster
// from the frame's descriptor alone, so a few dozen crafted bytes could make
// it reserve gigabytes; this walk refuses such files up front.

#include <cstddef>
#include <cstdint>
#include <string>

class GifStreamScanner {
public:
    /// Largest frame (and logical screen) accepted, in pixels: 4096 x 4096.
    static constexpr uint64_t kMaxFramePixels = 16777216;
    /// Largest sum of all frames' pixels accepted (256 MiB of index rasters).
    static constexpr uint64_t kMaxTotalPixels = 268435456;

    /// False, with the reason in why, when a frame descriptor in the stream
    /// exceeds the limits. A stream that is malformed in any other way is
    /// left to the decoder to refuse, so this returns true for it.
    static bool framesWithinLimits(const uint8_t* bytes, size_t size, std::string* why);
};
