/*
 * Holds tightly packed RGBA pixels, four bytes each with no padding between rows, and moves them
 * in from raw memory or a decoded file and out as PNG. The loaders change size and pixels only
 * after their input has been accepted, so a refused input leaves the image as it was. Saving
 * encodes the whole PNG into memory first and hands it to Files once that has succeeded, so an
 * encoder failure does not touch the target file.
 */
#include "engine/render/Image.h"

#include "common/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/services/Files.h"

#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace engine {

namespace {

void appendToBuffer(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    bool grown = true;
    try {
        out->insert(out->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        grown = false; // no exception may cross libpng's C frames
    }
    // png_error jumps to encodePng's setjmp and does not return, so it is called after the catch
    // block has ended and the exception object is gone.
    if (!grown) png_error(png, "out of memory");
}

// The vector needs no flushing, but a null flush function would make libpng use its own, which
// expects a FILE.
void flushNothing(png_structp) {}

// libpng reports errors through longjmp; a C++ object with a destructor must
// not be created between setjmp and the jump, so everything it needs is set
// up before.
bool encodePng(const Image& image, Image::PngEncoding encoding, std::vector<uint8_t>& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Read before setjmp and not changed after it, so these locals keep their values across a
    // jump.
    const int width = image.getWidth();
    const int height = image.getHeight();
    const uint8_t* pixels = image.getData().data();
    // A libpng error from here on lands in this branch. `out` may then hold part of a PNG, which
    // saveToFile throws away.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, appendToBuffer, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (encoding == Image::PngEncoding::Fast) {
        // Trying every row filter is most of the encoder's time; an image
        // that is mostly one colour compresses nearly as well without them.
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_compression_level(png, 1);
    }
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        png_write_row(png, const_cast<png_bytep>(pixels + static_cast<size_t>(y) * width * 4));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool Image::initWithRawData(const uint8_t* data, size_t lengthBytes, int w, int h) {
    if (!data || w <= 0 || h <= 0) return false;
    const size_t expected = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    if (lengthBytes != expected) {
        common::logWarning("engine") << "raw image of " << w << "x" << h << " needs " << expected << " bytes, got "
                                     << lengthBytes;
        return false;
    }
    rgba_.assign(data, data + lengthBytes);
    width_ = w;
    height_ = h;
    return true;
}

bool Image::initWithImageFile(const std::string& path) {
    const std::string full = Files::instance().fullPathForFilename(path);
    SurfacePtr rgba = TextureCache::decodeFile(full);
    if (!rgba) return false;
    width_ = rgba->w;
    height_ = rgba->h;
    rgba_.resize(static_cast<size_t>(width_) * height_ * 4);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < height_; ++y) {
        // Rows are copied one at a time because SDL may pad them: pitch is the distance between
        // source rows, width * 4 the bytes wanted.
        std::memcpy(rgba_.data() + static_cast<size_t>(y) * width_ * 4, src + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(width_) * 4);
    }
    return true;
}

Image Image::resized(int w, int h) const {
    Image out;
    if (!isValid() || w <= 0 || h <= 0) return out;
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y) {
        // Each target row averages source rows top to bottom - 1. Shrinking 5 rows to 2 uses 0-1
        // and 2-4, with none skipped or counted twice; enlarging 2 to 4 makes some ranges empty,
        // and the max then takes one row.
        const int top = y * height_ / h;
        const int bottom = std::max(top + 1, (y + 1) * height_ / h);
        for (int x = 0; x < w; ++x) {
            const int left = x * width_ / w;
            const int right = std::max(left + 1, (x + 1) * width_ / w);
            uint32_t sum[4] = {0, 0, 0, 0};
            for (int sy = top; sy < bottom; ++sy) {
                const uint8_t* row = rgba_.data() + (static_cast<size_t>(sy) * width_ + left) * 4;
                for (int sx = left; sx < right; ++sx, row += 4) {
                    for (int c = 0; c < 4; ++c) sum[c] += row[c];
                }
            }
            // Adding half the count rounds to nearest: a sum of 7 over 4 pixels gives 9 / 4 = 2,
            // not 1.
            const uint32_t count = static_cast<uint32_t>((bottom - top) * (right - left));
            uint8_t* pixel = rgba.data() + (static_cast<size_t>(y) * w + x) * 4;
            for (int c = 0; c < 4; ++c) pixel[c] = static_cast<uint8_t>((sum[c] + count / 2) / count);
        }
    }
    out.initWithRawData(rgba.data(), rgba.size(), w, h);
    return out;
}

bool Image::saveToFile(const std::string& path, PngEncoding encoding) const {
    if (!isValid()) {
        common::logWarning("engine") << "refusing to save an empty image to " << path;
        return false;
    }
    std::vector<uint8_t> png;
    // Just a starting guess; the vector grows if the PNG is larger.
    png.reserve(rgba_.size() / 4);
    if (!encodePng(*this, encoding, png)) {
        common::logWarning("engine") << "cannot encode " << path << " as PNG";
        return false;
    }
    // Temporary file, fsync and rename: a crash leaves the old file or the new one.
    return Files::instance().writeDataToFile(png, path);
}

} // namespace engine
