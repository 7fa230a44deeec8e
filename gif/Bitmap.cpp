#include "gif/Bitmap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

Bitmap::~Bitmap() { resetBitmap(); }

bool Bitmap::allocateBitmap() {
    if (width <= 0 || height <= 0)
        return false;
    const uint64_t bytes = getByteLength();
    if (bytes > SIZE_MAX)
        return false;
    pixels_ = static_cast<uint32_t*>(std::malloc(static_cast<size_t>(bytes)));
    return pixels_ != nullptr;
}

void Bitmap::resetBitmap() {
    std::free(pixels_);
    pixels_ = nullptr;
}

uint64_t Bitmap::getPixelLenth() const {
    if (width <= 0 || height <= 0)
        return 0;
    return static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
}

void Bitmap::eraseColor(Rgba c) {
    if (pixels_ == nullptr)
        return;
    if (c.alpha != 255) {
        c.red = static_cast<uint8_t>(c.red * c.alpha >> 8);
        c.green = static_cast<uint8_t>(c.green * c.alpha >> 8);
        c.blue = static_cast<uint8_t>(c.blue * c.alpha >> 8);
    }
    const uint32_t word = packPixel(c);
    const uint64_t count = getPixelLenth();
    if (word == 0)
        std::memset(pixels_, 0, static_cast<size_t>(count * 4));
    else
        std::fill(pixels_, pixels_ + count, word);
}

void Bitmap::swap(Bitmap* other) {
    std::swap(pixels_, other->pixels_);
    std::swap(width, other->width);
    std::swap(height, other->height);
}

uint32_t Bitmap::packPixel(Rgba c) {
    uint32_t word;
    static_assert(sizeof(Rgba) == sizeof(word));
    std::memcpy(&word, &c, sizeof(word));
    return word;
}

Rgba Bitmap::unpackPixel(uint32_t pixel) {
    uint8_t bytes[4];
    std::memcpy(bytes, &pixel, sizeof(bytes));
    return Rgba{bytes[0], bytes[1], bytes[2], bytes[3]};
}
