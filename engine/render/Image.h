#pragma once
// An RGBA image in memory: built from raw pixels, written out as PNG.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Image {
public:
    /// Copies `w` x `h` RGBA pixels (rows top to bottom); false when the length
    /// does not match or the size is not positive.
    bool initWithRawData(const uint8_t* data, size_t lengthBytes, int w, int h);
    /// Decodes a PNG/JPEG file (resolved through Files); false on failure (reported).
    bool initWithImageFile(const std::string& path);
    /// How hard the PNG encoder works: libpng's defaults, or no row filters and
    /// zlib's fastest level (for images that are mostly one colour).
    enum class PngEncoding { Default, Fast };
    /// Writes the image as PNG: temporary file, fsync, rename; false on any
    /// failure, the old file then stays as it was.
    bool saveToFile(const std::string& path, PngEncoding encoding = PngEncoding::Default) const;

    /// A copy resampled to `w` x `h` pixels, each the average of the source
    /// pixels whose centres fall into it (the nearest one when none does);
    /// an invalid image when this one is invalid or the size is not positive.
    Image resized(int w, int h) const;

    /// Size and pixels (RGBA, rows top to bottom).
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const std::vector<uint8_t>& getData() const { return rgba_; }
    /// True once pixels were set.
    bool isValid() const { return width_ > 0 && height_ > 0; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> rgba_;
};

} // namespace engine
