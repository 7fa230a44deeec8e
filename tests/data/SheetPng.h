#pragma once
// Small real PNG files for the tests of what reads sheets: a restore decodes
// every sheet an archive brings, so a fixture's sheets must be pictures.

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

/// A width x height RGBA picture whose pixels follow from `tag`, so two tags
/// give two different files.
inline std::string sheetPng(const std::string& tag, int width = 4, int height = 3) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(tag.empty() ? i : tag[i % tag.size()] + i);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::string bytes(size, '\0');
    png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr);
    bytes.resize(size);
    return bytes;
}

/// `png` with the width and height of its header replaced (and the header's
/// checksum made right), as a hostile file would declare them.
inline std::string withDeclaredSize(std::string png, uint32_t width, uint32_t height) {
    auto put = [&png](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) png[at + i] = static_cast<char>(value >> (24 - 8 * i));
    };
    put(16, width);
    put(20, height);
    uint32_t crc = 0xffffffffu; // over the chunk's type and data: bytes 12..28
    for (size_t i = 12; i < 29; ++i) {
        crc ^= static_cast<uint8_t>(png[i]);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    put(29, ~crc);
    return png;
}
