#pragma once
// The picture size a PNG states in its header chunk, read from the file's
// first bytes without decoding it: a reader of sheets that anyone could have
// put in a folder or an archive refuses a picture too large for a sheet
// before a library allocates its pixels.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace common {

class PngSize {
public:
    /// The bytes of a PNG that hold its size: the signature, then the
    /// header chunk's length, type, width and height.
    static constexpr size_t kHeaderBytes = 24;

    struct Size {
        uint32_t width = 0;
        uint32_t height = 0;
    };

    /// The width and height that `start` (a file's first bytes, at least
    /// kHeaderBytes of them) states; nothing unless it begins with the PNG
    /// signature and the header chunk.
    static std::optional<Size> of(std::string_view start);
};

} // namespace common
