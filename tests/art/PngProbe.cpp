/*
 * Decodes PNG files through libpng's simplified API and measures what the pixels contain. One
 * function turns a file into RGBA bytes; the other calls it and gathers alpha and colour figures
 * from the result. Since decoding converts every picture to RGBA, the colour type stored in the
 * file is read separately from its header. Failures come back as a result with ok false and
 * libpng's message.
 */
#include "tests/art/PngProbe.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <unordered_set>
#include <vector>

namespace {

// png_image holds libpng state from begin_read until it is freed.
struct PngImageOwner {
    png_image image;
    // libpng requires the struct to be zeroed and its version set before the first read call.
    PngImageOwner() {
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
    }
    // Runs on each return path of decode, including the failed ones.
    ~PngImageOwner() { png_image_free(&image); }
};

int colourTypeFromHeader(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[26] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return -1;
    // Eight signature bytes, four of chunk length, four of chunk type, four each of width and
    // height and one of bit depth come first, which puts the colour type at offset 25.
    return header[25];
}

} // namespace

PngPixels PngProbe::decode(const std::string& path) {
    PngPixels picture;
    PngImageOwner owner;
    if (!png_image_begin_read_from_file(&owner.image, path.c_str())) {
        picture.error = owner.image.message;
        return picture;
    }
    // Must come after the header is read and before the size is computed, because the size depends
    // on it: 10 by 5 pixels at 4 bytes is 200.
    owner.image.format = PNG_FORMAT_RGBA;
    picture.rgba.resize(PNG_IMAGE_SIZE(owner.image));
    // A row stride of 0 means tightly packed rows, which the indexing in PngPixels::at relies on.
    if (!png_image_finish_read(&owner.image, nullptr, picture.rgba.data(), 0, nullptr)) {
        picture.error = owner.image.message;
        // A failed read may have filled part of the buffer, so no pixels are handed out.
        picture.rgba.clear();
        return picture;
    }
    picture.width = static_cast<int>(owner.image.width);
    picture.height = static_cast<int>(owner.image.height);
    picture.ok = true;
    return picture;
}

PngInfo PngProbe::inspect(const std::string& path) {
    PngInfo info;
    const PngPixels picture = decode(path);
    if (!picture.ok) {
        info.error = picture.error;
        return info;
    }
    const std::vector<uint8_t>& pixels = picture.rgba;
    info.width = picture.width;
    info.height = picture.height;
    info.colourType = colourTypeFromHeader(path);

    const size_t count = static_cast<size_t>(info.width) * static_cast<size_t>(info.height);
    size_t visible = 0;
    size_t opaque = 0;
    std::unordered_set<uint32_t> colours;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = &pixels[i * 4];
        const int alpha = p[3];
        visible += alpha > 0;
        opaque += alpha == 255;
        info.minAlpha = std::min(info.minAlpha, alpha);
        info.maxAlpha = std::max(info.maxAlpha, alpha);
        // Fully transparent pixels add no colour. The set stops growing at the cap, so a result of
        // 256 means 256 or more.
        if (alpha > 0 && colours.size() < static_cast<size_t>(kColourCap))
            colours.insert(static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
                           static_cast<uint32_t>(p[2]) << 8 | static_cast<uint32_t>(alpha));
    }
    // Guards the division when there are no pixels.
    info.visibleFraction = count ? static_cast<double>(visible) / static_cast<double>(count) : 0;
    info.opaqueFraction = count ? static_cast<double>(opaque) / static_cast<double>(count) : 0;
    info.distinctColours = static_cast<int>(colours.size());
    info.ok = true;
    return info;
}
