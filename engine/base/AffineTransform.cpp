/*
 * Builds, combines and inverts 2D affine maps stored as two column vectors (a, b) and (c, d) plus
 * a shift. Products and inverses return new maps and leave their operands unchanged.
 */
#include "engine/base/AffineTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

AffineTransform AffineTransform::translation(float x, float y) {
    return {1, 0, 0, 1, x, y};
}

AffineTransform AffineTransform::scaling(float sx, float sy) {
    return {sx, 0, 0, sy, 0, 0};
}

AffineTransform AffineTransform::rotationClockwise(float degrees) {
    // The minus sign makes positive angles clockwise in y-up space: 90 degrees gives {0, -1, 1,
    // 0}, which takes (0, 1) to (1, 0).
    const double radians = -static_cast<double>(degrees) * std::numbers::pi / 180.0;
    const float cs = static_cast<float>(std::cos(radians));
    const float sn = static_cast<float>(std::sin(radians));
    return {cs, sn, -sn, cs, 0, 0};
}

AffineTransform AffineTransform::operator*(const AffineTransform& r) const {
    return {a * r.a + c * r.b, b * r.a + d * r.b,        a * r.c + c * r.d,
            b * r.c + d * r.d, a * r.tx + c * r.ty + tx, b * r.tx + d * r.ty + ty};
}

AffineTransform AffineTransform::inverted() const {
    const double det = static_cast<double>(a) * d - static_cast<double>(b) * c;
    // Very small scales count as singular too: 1e-7 on both axes gives a determinant of 1e-14,
    // hence the identity.
    if (std::abs(det) < 1e-12) return identity();
    const double inv = 1.0 / det;
    AffineTransform r;
    r.a = static_cast<float>(d * inv);
    r.b = static_cast<float>(-b * inv);
    r.c = static_cast<float>(-c * inv);
    r.d = static_cast<float>(a * inv);
    // The shift is undone through the inverted linear part: scale 2 with tx 10 gives (0 - 20) / 4
    // = -5.
    r.tx = static_cast<float>((c * static_cast<double>(ty) - d * static_cast<double>(tx)) * inv);
    r.ty = static_cast<float>((b * static_cast<double>(tx) - a * static_cast<double>(ty)) * inv);
    return r;
}

Rect AffineTransform::applyToRect(const Rect& rect) const {
    // All four corners are needed, because rotation or a negative scale can make any of them the
    // extreme one.
    const Vec2 p[4] = {apply({rect.getMinX(), rect.getMinY()}), apply({rect.getMaxX(), rect.getMinY()}),
                       apply({rect.getMinX(), rect.getMaxY()}), apply({rect.getMaxX(), rect.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

} // namespace engine
