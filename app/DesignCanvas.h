#pragma once
// The 800 x 480 design canvas every screen is laid out on, stretched to the
// window: a length of the design times scaleX (across) or scaleY (up) is its
// length in the window, so a wide window stretches the layout rather than
// showing more of it.

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

class DesignCanvas {
public:
    static constexpr float kWidth = 800;
    static constexpr float kHeight = 480;

    /// Window points per design unit across.
    static constexpr float scaleX(engine::Size window) { return window.width / kWidth; }
    /// Window points per design unit up.
    static constexpr float scaleY(engine::Size window) { return window.height / kHeight; }
    /// The window point of the design point (x, y).
    static constexpr engine::Vec2 point(engine::Size window, float x, float y) {
        return engine::Vec2(x * scaleX(window), y * scaleY(window));
    }
};
