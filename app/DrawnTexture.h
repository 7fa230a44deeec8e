#pragma once
// Pictures the program draws itself with cairo (charts, the parent's gate's
// buttons) as textures, drawn at the size they are shown in window pixels so
// they stay sharp at every window size.

#include "engine/base/Color.h"

#include <functional>
#include <memory>
#include <string>

typedef struct _cairo cairo_t;

namespace engine {
class Texture;
}

class DrawnTexture {
public:
    /// A texture of `width` x `height` pixels (rounded, at least 1) drawn by
    /// `draw`, cached under `key` (replacing an older one of that key); null
    /// when the size is out of bounds or the drawing failed.
    static std::shared_ptr<engine::Texture> make(const std::string& key, float width, float height,
                                                 const std::function<void(cairo_t*)>& draw);
    /// A rounded box filled with `fill` and framed in `border` (a line of
    /// `borderWidth` pixels), `radius` pixels round at the corners.
    static std::shared_ptr<engine::Texture> roundedBox(const std::string& key, float width, float height, float radius,
                                                       engine::Color3B fill, engine::Color3B border, float borderWidth);
    /// A disc of `diameter` pixels, filled with `fill` and framed as above.
    static std::shared_ptr<engine::Texture> disc(const std::string& key, float diameter, engine::Color3B fill,
                                                 engine::Color3B border, float borderWidth);
};
