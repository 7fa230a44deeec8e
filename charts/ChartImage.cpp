/*
 * Lets a callback draw on a temporary cairo surface and copies the result out as plain RGBA. The
 * surface and its context live only for the call, so the callback must not keep the context.
 */
#include "charts/ChartImage.h"

#include <cairo.h>

#include <cstdint>
#include <cstring>

namespace charts {

std::vector<unsigned char> ChartImage::render(int width, int height, const std::function<void(cairo_t*)>& draw) {
    if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide) return {};
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return {};
    }
    cairo_t* cr = cairo_create(surface);
    draw(cr);
    // The status has to be read while the context still exists. An error is sticky in cairo, so
    // one check covers the whole drawing.
    const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    // Cairo requires a flush before the pixels are read directly.
    cairo_surface_flush(surface);
    std::vector<unsigned char> rgba;
    if (drawn) {
        rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        unsigned char* out = rgba.data();
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x, out += 4) {
                uint32_t argb;
                // Rows are stride bytes apart, which may exceed width * 4. Copying a whole word
                // lets the shifts work in either byte order.
                std::memcpy(&argb, data + static_cast<size_t>(y) * static_cast<size_t>(stride) + x * 4u, 4);
                const uint32_t a = argb >> 24;
                auto plain = [a](uint32_t premultiplied) {
                    // Adding a / 2 rounds to nearest: alpha 128 with a stored 64 gives (16320 +
                    // 64) / 128 = 128. Alpha 0 would divide by zero.
                    return static_cast<unsigned char>(a == 0 ? 0 : (premultiplied * 255 + a / 2) / a);
                };
                out[0] = plain((argb >> 16) & 0xff);
                out[1] = plain((argb >> 8) & 0xff);
                out[2] = plain(argb & 0xff);
                out[3] = static_cast<unsigned char>(a);
            }
        }
    }
    cairo_surface_destroy(surface);
    return rgba;
}

} // namespace charts
