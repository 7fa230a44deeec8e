#pragma once
// A 2D affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty.

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

namespace engine {

struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    /// The identity map.
    static constexpr AffineTransform identity() { return {}; }
    /// A shift by (x, y).
    static AffineTransform translation(float x, float y);
    /// A scaling about the origin.
    static AffineTransform scaling(float sx, float sy);
    /// Rotation by `degrees` clockwise in y-up space (so positive angles turn
    /// the node clockwise on screen).
    static AffineTransform rotationClockwise(float degrees);

    /// The map that applies `rhs` first, then this one (this * rhs).
    AffineTransform operator*(const AffineTransform& rhs) const;
    /// The inverse; the identity when the map is singular.
    AffineTransform inverted() const;
    /// Maps a point.
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// The axis-aligned box around the mapped rectangle.
    Rect applyToRect(const Rect& r) const;
};

} // namespace engine
