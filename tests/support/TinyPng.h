#pragma once
// A real, decodable PNG of one grey pixel whose bytes differ by `n` (the
// pixel's shade and a text chunk), for tests that need many distinct sheets
// fast and without an image library: the pixel data go in a stored
// (uncompressed) deflate block, so only the checksums need computing.

#include <array>
#include <cstdint>
#include <string>

namespace tiny_png {

inline uint32_t crc32(const std::string& bytes) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (const char byte : bytes) c = table[(c ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

inline std::string bigEndian(uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

inline std::string chunk(const std::string& type, const std::string& data) {
    return bigEndian(static_cast<uint32_t>(data.size())) + type + data + bigEndian(crc32(type + data));
}

/// The PNG file's bytes; `label` goes into the text chunk too.
inline std::string of(unsigned n, const std::string& label = "") {
    const std::string ihdr = bigEndian(1) + bigEndian(1) + std::string("\x08\x00\x00\x00\x00", 5); // 1x1, 8-bit grey
    const std::string row = {'\0', static_cast<char>(n & 0xFF)}; // filter "none", the pixel
    // Adler-32 of the two bytes: a = 1 + 0 + p, b = (1 + 0) + (1 + 0 + p).
    const uint32_t pixel = static_cast<unsigned char>(row[1]);
    const uint32_t adler = (1u + pixel) | ((2u + pixel) << 16);
    const std::string zlib = std::string("\x78\x01\x01\x02\x00\xFD\xFF", 7) + row + bigEndian(adler);
    return std::string("\x89PNG\r\n\x1A\n", 8) + chunk("IHDR", ihdr) +
           chunk("tEXt", "sheet" + std::string(1, '\0') + label + std::to_string(n)) + chunk("IDAT", zlib) +
           chunk("IEND", "");
}

} // namespace tiny_png
