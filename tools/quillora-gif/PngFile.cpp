/*
 * Encodes RGBA pixels with libpng into the temporary file of an OutputFile and commits it only
 * once the encoder has finished and the stream has closed without error. PngWriter owns libpng's
 * structures and FileCloser the stream, so writeRows, which libpng may leave by a jump, has
 * nothing of its own to release.
 */
#include "tools/quillora-gif/PngFile.h"

#include "common/OutputFile.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

// Owns the libpng write and info structures from the moment they exist.
class PngWriter {
public:
    PngWriter() {
        png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        if (png_ != nullptr) info_ = png_create_info_struct(png_);
    }
    // Also copes with a half-built writer: when only png_ was made, the info pointer is passed as
    // null.
    ~PngWriter() { png_destroy_write_struct(&png_, info_ ? &info_ : nullptr); }
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;
    bool ready() const { return png_ != nullptr && info_ != nullptr; }
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

bool writeRows(PngWriter& writer, FILE* file, const std::vector<png_bytep>& rows, int width, int height) {
    // libpng reports an error by jumping back to this line, where setjmp then returns non-zero.
    // The jump skips destructors, so keep objects that need one out of this function; the rows,
    // the writer and the file belong to the caller.
    if (setjmp(png_jmpbuf(writer.png()))) return false;
    png_init_io(writer.png(), file);
    png_set_IHDR(writer.png(), writer.info(), static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(writer.png(), writer.info());
    png_write_image(writer.png(), const_cast<png_bytepp>(rows.data()));
    png_write_end(writer.png(), nullptr);
    return true;
}

} // namespace

bool PngFile::writeRgba(const std::string& path, const uint8_t* rgba, int width, int height, std::string* error) {
    // Only ever over a regular file, through a temporary beside it.
    common::OutputFile output(path);
    if (!output.isOpen()) {
        *error = output.error();
        return false;
    }
    std::unique_ptr<FILE, FileCloser> file(std::fopen(output.temporaryPath().c_str(), "wb"));
    if (!file) {
        *error = "cannot create " + path + ": " + std::strerror(errno);
        return false;
    }
    PngWriter writer;
    if (!writer.ready()) {
        *error = "cannot set up the PNG encoder for " + path;
        return false;
    }
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    // Rows are packed without padding, four bytes a pixel: at width 10, row 2 starts at byte 80.
    // libpng wants non-const pointers, hence the cast.
    for (int y = 0; y < height; ++y) rows[y] = const_cast<png_bytep>(rgba + static_cast<size_t>(y) * width * 4);
    if (!writeRows(writer, file.get(), rows, width, height)) {
        *error = "cannot encode " + path;
        return false;
    }
    // Taken out of the smart pointer because its deleter ignores what fclose returns. Closing
    // flushes the buffered bytes, so a full disk may show only here, and it must happen before
    // commit.
    FILE* raw = file.release();
    if (std::ferror(raw) != 0 || std::fclose(raw) != 0) {
        *error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    if (output.commit()) return true;
    *error = output.error();
    return false;
}
