#pragma once
// A 32-bit RGBA pixel canvas: row-major, top row first, no row padding.
// Each pixel's bytes lie in memory as red, green, blue, alpha, which is the
// layout the engine's raw-image constructor takes.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

/// One pixel as it lies in memory.
struct Rgba {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t alpha = 0;
};

class Bitmap {
public:
    Bitmap() = default;
    virtual ~Bitmap() = default;
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    /// The size the next allocateBitmap() uses; a held buffer is not resized.
    void setSize(int32_t width, int32_t height) {
        width_ = width;
        height_ = height;
    }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }

    /// Gives the bitmap a fresh buffer of width x height pixels. Only called on
    /// a bitmap without a buffer. False (and no buffer) when the size is not
    /// positive or the memory cannot be obtained.
    bool allocateBitmap();
    /// Releases the buffer; the size stays.
    void resetBitmap();
    /// True when a buffer is held.
    bool hasData() const { return !pixels_.empty(); }
    /// True when the bitmap has a non-zero size and a buffer.
    bool isValid() const { return width_ != 0 && height_ != 0 && hasData(); }
    /// Number of pixels (not bytes).
    uint64_t getPixelLenth() const;
    /// Number of bytes of the buffer (4 per pixel).
    uint64_t getByteLength() const { return getPixelLenth() * 4; }
    /// The buffer, null when there is none.
    uint32_t* getRGBA() { return hasData() ? pixels_.data() : nullptr; }
    const uint32_t* getRGBA() const { return hasData() ? pixels_.data() : nullptr; }
    /// Fills every pixel with c; a colour that is not opaque is premultiplied
    /// first (channel x alpha >> 8).
    void eraseColor(Rgba c);
    /// Address of pixel (x, y). Callers clip to the canvas; debug builds check.
    uint32_t* getAddr(int x, int y) { return pixels_.data() + offsetOf(x, y); }
    const uint32_t* getAddr(int x, int y) const { return pixels_.data() + offsetOf(x, y); }
    /// Exchanges buffer and size with other.
    void swap(Bitmap* other);

    /// The 32-bit word whose memory bytes are c's red, green, blue, alpha.
    static uint32_t packPixel(Rgba c);
    /// The colour of a 32-bit pixel word.
    static Rgba unpackPixel(uint32_t pixel);

private:
    std::size_t offsetOf(int x, int y) const {
        assert(x >= 0 && x < width_ && y >= 0 && y < height_ && "pixel outside the canvas");
        assert(static_cast<uint64_t>(width_) * static_cast<uint64_t>(height_) <= pixels_.size());
        return static_cast<std::size_t>(width_) * static_cast<std::size_t>(y) + static_cast<std::size_t>(x);
    }

    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<uint32_t> pixels_;
};
