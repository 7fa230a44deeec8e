#include "tools/art/SvgRenderer.h"

#include "tools/art/AtomicFile.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstdio>
#include <memory>

namespace art {
namespace {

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

constexpr double kMaxSide = 4096;

} // namespace

std::string SvgRenderer::renderToPng(const std::string& svg, const std::string& sourceName, const std::string& pngPath)
{
    GError* rawError = nullptr;
    HandlePtr handle(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &rawError));
    ErrorPtr error(rawError);
    if (!handle)
        return sourceName + ": not a valid SVG: " + (error ? error->message : "unknown error");

    double width = 0;
    double height = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &width, &height))
        return sourceName + ": the SVG must give width and height in pixels";
    if (!(width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide))
        return sourceName + ": image size out of range";

    const int pixelWidth = static_cast<int>(std::lround(width));
    const int pixelHeight = static_cast<int>(std::lround(height));
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return sourceName + ": cannot create a drawing surface";
    ContextPtr context(cairo_create(surface.get()));
    const RsvgRectangle viewport{0, 0, static_cast<double>(pixelWidth), static_cast<double>(pixelHeight)};
    rawError = nullptr;
    const gboolean drawn = rsvg_handle_render_document(handle.get(), context.get(), &viewport, &rawError);
    error.reset(rawError);
    if (!drawn)
        return sourceName + ": rendering failed: " + (error ? error->message : "unknown error");
    cairo_surface_flush(surface.get());

    const std::string temporary = AtomicFile::temporaryPathFor(pngPath);
    const cairo_status_t written = cairo_surface_write_to_png(surface.get(), temporary.c_str());
    if (written != CAIRO_STATUS_SUCCESS) {
        std::remove(temporary.c_str());
        return pngPath + ": cannot write PNG: " + cairo_status_to_string(written);
    }
    return AtomicFile::commit(temporary, pngPath);
}

} // namespace art
