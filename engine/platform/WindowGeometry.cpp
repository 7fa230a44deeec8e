/*
 * Pure size arithmetic with no state: one function finds the largest 5:3 area inside a window, the
 * other scales a size down to a screen.
 */
#include "engine/platform/WindowGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

PixelSize WindowGeometry::picture(PixelSize output) {
    const int width = std::max(output.width, 1);
    const int height = std::max(output.height, 1);
    // Integer cross-multiplication: no rounding drift between the two sides.
    if (static_cast<long long>(width) * kAspectHeight > static_cast<long long>(height) * kAspectWidth) {
        // Too wide, so the height sets the size: 1000 x 500 compares 3000 with 2500 and gives 833
        // x 500.
        const int pictureWidth = static_cast<int>(std::lround(height * double(kAspectWidth) / kAspectHeight));
        return {std::clamp(pictureWidth, 1, width), height};
    }
    const int pictureHeight = static_cast<int>(std::lround(width * double(kAspectHeight) / kAspectWidth));
    return {width, std::clamp(pictureHeight, 1, height)};
}

PixelSize WindowGeometry::fitOnScreen(PixelSize wanted, PixelSize screen) {
    if (screen.width <= 0 || screen.height <= 0) return wanted;
    if (wanted.width <= screen.width && wanted.height <= screen.height) return wanted;
    // The tighter side decides: 1500 x 900 on 750 x 900 gives 0.5, so 750 x 450.
    const double scale = std::min(screen.width / double(wanted.width), screen.height / double(wanted.height));
    return {std::max(1, static_cast<int>(wanted.width * scale)), std::max(1, static_cast<int>(wanted.height * scale))};
}

} // namespace engine
