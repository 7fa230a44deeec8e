#pragma once
// A 32-bit RGBA pixel canvas: row-major, top row first, no row padding.
// Each pixel's bytes lie in memory as red, green, blue, alpha, which is the
// layout the engine's raw-image constructor takes.

#include <cstdint>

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
    virtual ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    /// Gives the bitmap a fresh, uninitialised buffer of width x height pixels.
    /// Only called on a bitmap without a buffer. False (and no buffer) when the
    /// size is not positive or the memory cannot be obtained.
    bool allocateBitmap();
    /// Releases the buffer; the size stays.
    void resetBitmap();
    /// True when a buffer is held.
    bool hasData() const { return pixels_ != nullptr; }
    /// True when the bitmap has a non-zero size and a buffer.
    bool isValid() const { return width != 0 && height != 0 && pixels_ != nullptr; }
    /// Number of pixels (not bytes).
    uint64_t getPixelLenth() const;
    /// Number of bytes of the buffer (4 per pixel).
    uint64_t getByteLength() const { return getPixelLenth() * 4; }
    /// The buffer, null when there is none.
    uint32_t* getRGBA() const { return pixels_; }
    /// Fills every pixel with c; a colour that is not opaque is premultiplied
    /// first (channel x alpha >> 8).
    void eraseColor(Rgba c);
    /// Address of pixel (x, y); no bounds check.
    uint32_t* getAddr(int x, int y) const {
        return pixels_ + static_cast<int64_t>(width) * y + x;
    }
    /// Exchanges buffer and size with other.
    void swap(Bitmap* other);

    /// The 32-bit word whose memory bytes are c's red, green, blue, alpha.
    static uint32_t packPixel(Rgba c);
    /// The colour of a 32-bit pixel word.
    static Rgba unpackPixel(uint32_t pixel);

    int32_t width = 0;
    int32_t height = 0;

private:
    uint32_t* pixels_ = nullptr;
};
