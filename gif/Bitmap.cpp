/*
 * Holds a canvas as one vector of 32-bit words, where an empty vector means no buffer. Size and
 * buffer are set apart: the size comes first, then allocateBitmap makes the zeroed pixels that the
 * other methods fill or exchange.
 */
#include "gif/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

bool Bitmap::allocateBitmap() {
    if (width_ <= 0 || height_ <= 0) return false;
    const uint64_t count = getPixelLenth();
    if (count > pixels_.max_size()) return false;
    try {
        pixels_.assign(static_cast<size_t>(count), 0);
    } catch (const std::bad_alloc&) {
        resetBitmap();
        return false;
    }
    return true;
}

void Bitmap::resetBitmap() {
    // Gives the memory back, not only the contents.
    std::vector<uint32_t>().swap(pixels_);
}

uint64_t Bitmap::getPixelLenth() const {
    if (width_ <= 0 || height_ <= 0) return 0;
    // Widened before multiplying, since 65536 x 65536 does not fit in 32 bits.
    return static_cast<uint64_t>(width_) * static_cast<uint64_t>(height_);
}

void Bitmap::eraseColor(Rgba c) {
    if (!hasData()) return;
    // Opaque colours skip this because 255 * 255 >> 8 would darken 255 to 254; with alpha 128, a
    // channel of 255 becomes 127.
    if (c.alpha != 255) {
        c.red = static_cast<uint8_t>(c.red * c.alpha >> 8);
        c.green = static_cast<uint8_t>(c.green * c.alpha >> 8);
        c.blue = static_cast<uint8_t>(c.blue * c.alpha >> 8);
    }
    std::fill(pixels_.begin(), pixels_.end(), packPixel(c));
}

void Bitmap::swap(Bitmap* other) {
    pixels_.swap(other->pixels_);
    std::swap(width_, other->width_);
    std::swap(height_, other->height_);
}

uint32_t Bitmap::packPixel(Rgba c) {
    uint32_t word;
    static_assert(sizeof(Rgba) == sizeof(word));
    // Copying the bytes keeps red first in memory on either byte order.
    std::memcpy(&word, &c, sizeof(word));
    return word;
}

Rgba Bitmap::unpackPixel(uint32_t pixel) {
    uint8_t bytes[4];
    std::memcpy(bytes, &pixel, sizeof(bytes));
    return Rgba{bytes[0], bytes[1], bytes[2], bytes[3]};
}
