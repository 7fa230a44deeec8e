#pragma once

#include "tools/strokegif/Palette.h"

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace strokegif {

/// Owns a 32-bit cairo image surface and a drawing context on it.
class CairoSurface {
public:
    /// A cleared surface; `valid()` tells whether cairo could create it.
    CairoSurface(int width, int height);

    bool valid() const;
    int width() const { return width_; }
    int height() const { return height_; }
    cairo_t* context() const { return context_.get(); }
    cairo_surface_t* surface() const { return surface_.get(); }

    /// Pixel row `y` (native-endian 0xAARRGGBB words); call `flush()` first
    /// after drawing.
    const uint32_t* row(int y) const;
    uint32_t* mutableRow(int y);
    void flush();
    void markDirty();

    /// Paints palette indices (row-major, `width` x `height`) at (x, y).
    void paintIndices(const std::vector<uint8_t>& indices, int width, int height, int x, int y, const Palette& palette);

    /// Writes the surface as a PNG file; on failure sets `error` (naming the file).
    bool writePng(const std::string& path, std::string& error);

private:
    struct SurfaceDeleter {
        void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
    };
    struct ContextDeleter {
        void operator()(cairo_t* context) const { cairo_destroy(context); }
    };

    int width_;
    int height_;
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface_;
    std::unique_ptr<cairo_t, ContextDeleter> context_;
};

} // namespace strokegif
