#include "tools/quillora-db/PngCheck.h"

#include "common/PngSize.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct Source {
    std::string_view bytes;
    size_t offset = 0;
    std::string error;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (length > source->bytes.size() - source->offset) png_error(png, "the file ends inside a chunk");
    std::memcpy(out, source->bytes.data() + source->offset, length);
    source->offset += length;
}

void keepError(png_structp png, png_const_charp message) {
    static_cast<Source*>(png_get_error_ptr(png))->error = message != nullptr ? message : "unknown error";
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// Owns libpng's read and info structures.
class ReadStructs {
public:
    explicit ReadStructs(Source& source)
        : png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, keepError, ignoreWarning)) {
        if (png_ != nullptr) info_ = png_create_info_struct(png_);
        if (png_ != nullptr) png_set_read_fn(png_, &source, readFromMemory);
    }
    ~ReadStructs() { png_destroy_read_struct(&png_, info_ != nullptr ? &info_ : nullptr, nullptr); }
    ReadStructs(const ReadStructs&) = delete;
    ReadStructs& operator=(const ReadStructs&) = delete;
    bool ok() const { return png_ != nullptr && info_ != nullptr; }
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

// Reads the header, then every row of every pass into one row's buffer, then
// the chunks after the pixels. A libpng error jumps back here; nothing that
// needs a destructor lives in this frame.
std::string decodeAll(ReadStructs& structs, Source& source, uint32_t maximumSide, std::vector<png_byte>& row) {
    png_structp png = structs.png();
    png_infop info = structs.info();
    if (setjmp(png_jmpbuf(png))) return "does not decode: " + source.error;
    png_set_user_limits(png, maximumSide, maximumSide);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    if (width == 0 || height == 0) return "has no pixels";
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    row.resize(png_get_rowbytes(png, info));
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, row.data(), nullptr);
    png_read_end(png, nullptr);
    return {};
}

} // namespace

std::string PngCheck::problem(std::string_view bytes, uint32_t maximumSide) {
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0) return "not a PNG";
    // The header chunk comes first, at a fixed place: its size is read here
    // so that the answer names it, before libpng sees the file.
    if (const auto size = common::PngSize::of(bytes); size && (size->width > maximumSide || size->height > maximumSide))
        return std::to_string(size->width) + " x " + std::to_string(size->height) + " pixels, larger than " +
               std::to_string(maximumSide) + " pixels a side that no sheet exceeds";
    Source source;
    source.bytes = bytes;
    ReadStructs structs(source);
    if (!structs.ok()) return "out of memory";
    std::vector<png_byte> row;
    return decodeAll(structs, source, maximumSide, row);
}
