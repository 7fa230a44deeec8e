/*
 * Fills an RGBA pixel buffer from raw bytes or an image file, and writes it out as PNG. Pixels are
 * held as four bytes each, in rows packed without padding. Saving goes through a temporary file
 * that is written, synced and renamed over the target, so a failed write leaves the earlier file
 * as it was.
 */
#include "engine/Image.h"

#include "engine/Files.h"
#include "engine/Texture.h"

#include <SDL_image.h>
#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace engine {

namespace {

struct FileCloser {
    void operator()(FILE* f) const {
        if (f) std::fclose(f);
    }
};

// libpng reports errors through longjmp; a C++ object with a destructor must
// not live between setjmp and the jump, so the writer keeps only plain data.
bool writePng(FILE* out, const Image& image) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    const int width = image.getWidth();
    const int height = image.getHeight();
    const uint8_t* pixels = image.getData().data();
    // Reached a second time, with a nonzero value, when a later png call fails; the structs are
    // then freed and the failure returned. The locals above are not changed between this call and
    // a jump, so their values are still defined afterwards.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        png_write_row(png, const_cast<png_bytep>(pixels + static_cast<size_t>(y) * width * 4));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Makes the rename itself survive a crash; a failure here loses nothing
// that was not already written, so it is reported and otherwise ignored.
void syncDirectoryOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    // The folder of "a/b.png" is "a", of "/b.png" it is "/", and of "b.png" it is ".".
    const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        std::fprintf(stderr, "engine: cannot sync folder %s: %s\n", dir.c_str(), std::strerror(errno));
    }
    if (fd >= 0) ::close(fd);
}

} // namespace

bool Image::initWithRawData(const uint8_t* data, size_t lengthBytes, int w, int h) {
    if (!data || w <= 0 || h <= 0) return false;
    // Four bytes per pixel: 2x3 needs 24. Any other length is refused before the current image is
    // touched.
    const size_t expected = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    if (lengthBytes != expected) {
        std::fprintf(stderr, "engine: raw image of %dx%d needs %zu bytes, got %zu\n", w, h, expected, lengthBytes);
        return false;
    }
    rgba_.assign(data, data + lengthBytes);
    width_ = w;
    height_ = h;
    return true;
}

bool Image::initWithImageFile(const std::string& path) {
    const std::string full = Files::instance().fullPathForFilename(path);
    SurfacePtr loaded(IMG_Load(full.c_str()));
    if (!loaded) {
        std::fprintf(stderr, "engine: cannot load image %s: %s\n", full.c_str(), IMG_GetError());
        return false;
    }
    // RGBA32 means the bytes lie in memory as R, G, B, A on either byte order, which is the layout
    // the PNG writer passes on.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        std::fprintf(stderr, "engine: cannot convert image %s: %s\n", full.c_str(), SDL_GetError());
        return false;
    }
    width_ = rgba->w;
    height_ = rgba->h;
    rgba_.resize(static_cast<size_t>(width_) * height_ * 4);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < height_; ++y) {
        // Surface rows may be padded to pitch bytes, so each row is copied on its own: for a width
        // of 3, 12 bytes are taken and the source advances by pitch.
        std::memcpy(rgba_.data() + static_cast<size_t>(y) * width_ * 4, src + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(width_) * 4);
    }
    return true;
}

bool Image::saveToFile(const std::string& path) const {
    if (!isValid()) {
        std::fprintf(stderr, "engine: refusing to save an empty image to %s\n", path.c_str());
        return false;
    }
    // Lies in the same folder as the target, so the rename normally stays within one file system
    // and replaces the target in one step.
    const std::string temp = path + ".tmp";
    {
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) {
            std::fprintf(stderr, "engine: cannot create %s: %s\n", temp.c_str(), std::strerror(errno));
            return false;
        }
        std::unique_ptr<FILE, FileCloser> out(::fdopen(fd, "wb"));
        if (!out) {
            ::close(fd);
            std::fprintf(stderr, "engine: cannot open %s: %s\n", temp.c_str(), std::strerror(errno));
            ::unlink(temp.c_str());
            return false;
        }
        const bool written = writePng(out.get(), *this);
        // fflush empties the stdio buffer into the kernel, and fsync then pushes it to disk; both
        // must precede the rename.
        const bool flushed = written && std::fflush(out.get()) == 0 && ::fsync(fd) == 0;
        const int savedErrno = errno;
        // release() gives up ownership first, so FileCloser does not close the stream twice.
        // fclose also closes fd.
        const bool closed = std::fclose(out.release()) == 0;
        if (!written || !flushed || !closed) {
            std::fprintf(stderr, "engine: cannot write %s: %s\n", temp.c_str(),
                         written ? std::strerror(savedErrno) : "PNG encoding failed");
            ::unlink(temp.c_str());
            return false;
        }
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "engine: cannot replace %s: %s\n", path.c_str(), std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    syncDirectoryOf(path);
    return true;
}

} // namespace engine
