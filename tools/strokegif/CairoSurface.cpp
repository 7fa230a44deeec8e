/*
 * Wraps a cairo image surface for both cairo drawing and direct pixel access. Code that touches
 * the pixels itself must flush before and mark the surface dirty after, as paintIndices() does, or
 * cairo may work with stale contents.
 */
#include "tools/strokegif/CairoSurface.h"

namespace strokegif {

CairoSurface::CairoSurface(int width, int height)
    : width_(width), height_(height), surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {
    // Without a usable surface the context stays null, which is how valid() learns of the failure.
    if (cairo_surface_status(surface_.get()) == CAIRO_STATUS_SUCCESS) context_.reset(cairo_create(surface_.get()));
}

bool CairoSurface::valid() const {
    return context_ && cairo_status(context_.get()) == CAIRO_STATUS_SUCCESS;
}

const uint32_t* CairoSurface::row(int y) const {
    const unsigned char* data = cairo_image_surface_get_data(surface_.get());
    // The stride is in bytes and may exceed width * 4, so the offset is added before the cast to
    // 32-bit words.
    return reinterpret_cast<const uint32_t*>(data +
                                             static_cast<size_t>(y) * cairo_image_surface_get_stride(surface_.get()));
}

uint32_t* CairoSurface::mutableRow(int y) {
    unsigned char* data = cairo_image_surface_get_data(surface_.get());
    return reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * cairo_image_surface_get_stride(surface_.get()));
}

void CairoSurface::flush() {
    cairo_surface_flush(surface_.get());
}

void CairoSurface::markDirty() {
    cairo_surface_mark_dirty(surface_.get());
}

void CairoSurface::paintIndices(const std::vector<uint8_t>& indices, int width, int height, int x, int y,
                                const Palette& palette) {
    flush();
    // Rows and columns past the right and bottom edges are cut off; `x` and `y` themselves must
    // not be negative.
    for (int row = 0; row < height && y + row < height_; ++row) {
        uint32_t* out = mutableRow(y + row) + x;
        for (int column = 0; column < width && x + column < width_; ++column) {
            const Rgb c = palette.colours()[indices[static_cast<size_t>(row) * width + column] % Palette::kSize];
            // Full alpha, then red, green and blue: 0x12, 0x34 and 0x56 give 0xFF123456.
            out[column] = 0xFF000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
        }
    }
    markDirty();
}

bool CairoSurface::writePng(const std::string& path, std::string& error) {
    const cairo_status_t status = cairo_surface_write_to_png(surface_.get(), path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        error = path + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

} // namespace strokegif
