#pragma once
// Writes 8-bit RGBA pictures as PNG files.

#include <cstdint>
#include <string>

class PngFile {
public:
    /// Writes width x height RGBA pixels (rows top first) to path; false, with
    /// the reason in error, when the file cannot be written.
    static bool writeRgba(const std::string& path, const uint8_t* rgba, int width, int height, std::string* error);
};
