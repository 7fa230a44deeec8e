/*
 * Finds the dark pixels of a sheet and the square around them that a printout shows.
 */
#include "tools/quillora-print/SheetInk.h"

#include <algorithm>
#include <cstring>

bool SheetInk::isInk(uint32_t argb) {
    const uint32_t alpha = argb >> 24;
    if (alpha < 64) return false;
    // Premultiplied: a channel at full strength equals the alpha.
    const uint32_t darkest = std::min({(argb >> 16) & 255, (argb >> 8) & 255, argb & 255});
    // Compares without dividing by alpha: for opaque pixels the limit is 160 * 255 = 40800, so
    // black (0) is ink and white (65025) is not.
    return darkest * 255 < 160 * alpha;
}

std::optional<SheetInk::Square> SheetInk::frame(const uint8_t* pixels, int width, int height, int stride) {
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(stride);
        for (int x = 0; x < width; ++x) {
            uint32_t argb;
            std::memcpy(&argb, row + static_cast<size_t>(x) * 4, sizeof argb);
            if (!isInk(argb)) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // No ink leaves right at its starting -1.
    if (right < 0) return std::nullopt;
    const double inkWidth = right - left + 1, inkHeight = bottom - top + 1;
    // On a 200 by 100 sheet, ink of 40 by 20 gives max(50, 40) = 50, and ink of 10 by 10 gives
    // max(12.5, 40) = 40.
    const double side = std::max(std::max(inkWidth, inkHeight) * 1.25, 0.4 * std::min(width, height));
    return Square{left + inkWidth / 2 - side / 2, top + inkHeight / 2 - side / 2, side};
}
