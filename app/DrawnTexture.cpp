/*
 * Turns a cairo drawing into an engine texture and leaves it in the director's texture cache. The
 * two shapes only wrap their drawing in a callback; make rounds the size, has the callback
 * rendered to raw pixels, loads these into an image and caches it under the caller's key. The
 * shapes round the size the same way, so outline and canvas agree.
 */
#include "app/DrawnTexture.h"

#include "charts/ChartImage.h"
#include "charts/ProgressCharts.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

std::shared_ptr<engine::Texture> DrawnTexture::make(const std::string& key, float width, float height,
                                                    const std::function<void(cairo_t*)>& draw) {
    const int w = std::max(1, static_cast<int>(std::lround(width)));
    const int h = std::max(1, static_cast<int>(std::lround(height)));
    const std::vector<unsigned char> pixels = charts::ChartImage::render(w, h, draw);
    engine::Image image;
    if (pixels.empty() || !image.initWithRawData(pixels.data(), pixels.size(), w, h)) return nullptr;
    return engine::Director::instance().getTextureCache()->addImage(image, key);
}

namespace {

void source(cairo_t* cr, engine::Color3B colour) {
    cairo_set_source_rgb(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0);
}

void fillAndFrame(cairo_t* cr, engine::Color3B fill, engine::Color3B border, float borderWidth) {
    source(cr, fill);
    // Keeps the path for the stroke below; a plain cairo_fill would clear it and leave nothing to
    // frame.
    cairo_fill_preserve(cr);
    source(cr, border);
    cairo_set_line_width(cr, borderWidth);
    cairo_stroke(cr);
}

} // namespace

std::shared_ptr<engine::Texture> DrawnTexture::roundedBox(const std::string& key, float width, float height,
                                                          float radius, engine::Color3B fill, engine::Color3B border,
                                                          float borderWidth) {
    return make(key, width, height, [&](cairo_t* cr) {
        // The frame's line lies inside the picture.
        const double inset = borderWidth / 2.0, w = std::round(width) - borderWidth,
                     h = std::round(height) - borderWidth;
        // A stroke is centred on its path: for 100 x 40 with a border of 4 the path runs from 2 to
        // 98 and 2 to 38, and the line ends at the picture's edge.
        charts::ProgressCharts::roundedBox(cr, charts::Box{inset, inset, w, h}, radius);
        fillAndFrame(cr, fill, border, borderWidth);
    });
}

std::shared_ptr<engine::Texture> DrawnTexture::disc(const std::string& key, float diameter, engine::Color3B fill,
                                                    engine::Color3B border, float borderWidth) {
    return make(key, diameter, diameter, [&](cairo_t* cr) {
        const double centre = std::round(diameter) / 2.0;
        cairo_arc(cr, centre, centre, centre - borderWidth / 2.0, 0, 2 * M_PI);
        fillAndFrame(cr, fill, border, borderWidth);
    });
}
