/*
 * Draws SVG text with librsvg onto a cairo surface, turns the pixels into straight RGBA and saves
 * them as a PNG. The picture size comes from the SVG itself and is checked before anything is
 * allocated for it. The output is opened only after drawing has succeeded, is written under a
 * temporary name and then committed. Each failure returns a message, and the smart pointers
 * release the GLib and cairo objects on every early return.
 */
#include "tools/art/SvgRenderer.h"

#include "common/OutputFile.h"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <png.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace art {
namespace {

// Each C library object needs its own release call. unique_ptr does not call its deleter for null,
// so an unset GError needs no check.
struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
struct GErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
struct SurfaceDestroy {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDestroy {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};

using HandlePtr = std::unique_ptr<RsvgHandle, GObjectUnref>;
using ErrorPtr = std::unique_ptr<GError, GErrorFree>;
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDestroy>;
using ContextPtr = std::unique_ptr<cairo_t, ContextDestroy>;

// Bounds the memory used: 4096 x 4096 pixels at 4 bytes each is 64 MiB per buffer.
constexpr double kMaxSide = 4096;

// cairo keeps premultiplied native-endian ARGB; PNG wants straight RGBA.
std::vector<png_byte> straightRgba(cairo_surface_t* surface, int width, int height) {
    // The surface must have been flushed before its bytes are read here. Its rows are stride bytes
    // apart, which may be more than width * 4, while the output rows are packed without gaps.
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<png_byte> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t pixel;
            // Copying into a uint32_t reads the pixel in native byte order, so the shifts below
            // work on either endianness.
            std::memcpy(&pixel, data + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4, 4);
            const uint32_t a = pixel >> 24;
            png_byte* out = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            for (int c = 0; c < 3; ++c) {
                // The shift is 16, 8 and 0 for c = 0, 1 and 2, which picks red, green and blue.
                const uint32_t premultiplied = (pixel >> (16 - 8 * c)) & 0xFF;
                // Adding a / 2 rounds to nearest: a value of 64 at alpha 128 gives (16320 + 64) /
                // 128 = 128. Alpha 0 is handled apart to avoid dividing by zero.
                out[c] = static_cast<png_byte>(a == 0 ? 0 : (premultiplied * 255 + a / 2) / a);
            }
            out[3] = static_cast<png_byte>(a);
        }
    }
    return rgba;
}

// Always RGBA, also for fully opaque art, so every package image has the same layout.
std::string writeRgbaPng(const std::vector<png_byte>& rgba, int width, int height, const std::string& path) {
    png_image image;
    // libpng's simplified interface expects the structure zeroed, with the version set, before
    // use.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // The row stride of 0 tells libpng that rows are tightly packed, as straightRgba leaves them.
    const int written = png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr);
    std::string error = written ? std::string() : path + ": cannot write PNG: " + image.message;
    png_image_free(&image);
    return error;
}

} // namespace

std::string SvgRenderer::renderToPng(const std::string& svg, const std::string& sourceName,
                                     const std::string& pngPath) {
    GError* rawError = nullptr;
    HandlePtr handle(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &rawError));
    ErrorPtr error(rawError);
    if (!handle) return sourceName + ": not a valid SVG: " + (error ? error->message : "unknown error");

    double width = 0;
    double height = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &width, &height))
        return sourceName + ": the SVG must give width and height in pixels";
    // Written as a negated range so that NaN, which fails every comparison, is refused too. The
    // lower limit also keeps rounding from giving a side of 0.
    if (!(width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide))
        return sourceName + ": image size out of range";

    // A fractional size is rounded, so 100.4 gives 100 pixels, and the viewport uses the rounded
    // size to match the surface.
    const int pixelWidth = static_cast<int>(std::lround(width));
    const int pixelHeight = static_cast<int>(std::lround(height));
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return sourceName + ": cannot create a drawing surface";
    ContextPtr context(cairo_create(surface.get()));
    const RsvgRectangle viewport{0, 0, static_cast<double>(pixelWidth), static_cast<double>(pixelHeight)};
    // GLib requires the error pointer to be null before a call that may set it.
    rawError = nullptr;
    const gboolean drawn = rsvg_handle_render_document(handle.get(), context.get(), &viewport, &rawError);
    error.reset(rawError);
    if (!drawn) return sourceName + ": rendering failed: " + (error ? error->message : "unknown error");
    // Finishes any pending drawing before the pixels are read directly.
    cairo_surface_flush(surface.get());

    common::OutputFile png(pngPath);
    if (!png.isOpen()) return png.error();
    // The PNG goes to the temporary path, and a write error returns before commit, so a partial
    // picture is not moved into place.
    const std::string writeError = writeRgbaPng(straightRgba(surface.get(), pixelWidth, pixelHeight), pixelWidth,
                                                pixelHeight, png.temporaryPath());
    if (!writeError.empty()) return writeError;
    return png.commit() ? std::string() : png.error();
}

} // namespace art
