#pragma once

#include <algorithm>

namespace strokegif {

/// A rectangle of whole pixels; empty when width or height is not positive.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool empty() const { return width <= 0 || height <= 0; }

    /// The smallest rectangle holding both.
    PixelRect united(const PixelRect& other) const {
        if (empty()) return other;
        if (other.empty()) return *this;
        const int left = std::min(x, other.x);
        const int top = std::min(y, other.y);
        const int right = std::max(x + width, other.x + other.width);
        const int bottom = std::max(y + height, other.y + other.height);
        return {left, top, right - left, bottom - top};
    }

    /// The part inside a `limitWidth` x `limitHeight` canvas.
    PixelRect clipped(int limitWidth, int limitHeight) const {
        const int left = std::max(x, 0);
        const int top = std::max(y, 0);
        const int right = std::min(x + width, limitWidth);
        const int bottom = std::min(y + height, limitHeight);
        return {left, top, right - left, bottom - top};
    }

    bool intersects(const PixelRect& other) const {
        return !empty() && !other.empty() && x < other.x + other.width && other.x < x + width &&
               y < other.y + other.height && other.y < y + height;
    }
};

} // namespace strokegif
