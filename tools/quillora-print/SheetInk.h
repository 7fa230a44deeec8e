#pragma once
// Where a child's writing is on a saved sheet: the sheets are the pad's ink
// on a transparent (or white) ground, at the pad's or the window's size, with
// no record of where the pad's grid was. The printout frames the ink itself:
// a square around it, with a margin, that a 田字格 cell then shows.

#include <cstdint>
#include <optional>

class SheetInk {
public:
    /// A square of the sheet, in its pixels (may reach past its edges).
    struct Square {
        double x = 0, y = 0, side = 0;
    };

    /// The square to show of a sheet of ARGB32 pixels (cairo's, alpha
    /// premultiplied, `stride` bytes a row): the ink's bounding box made
    /// square and a quarter larger, centred on the ink, and never smaller
    /// than 40% of the sheet's shorter side, so that a small mark is not
    /// blown up to a cell's size. Nothing when the sheet has no ink.
    static std::optional<Square> frame(const uint8_t* pixels, int width, int height, int stride);

    /// True for a pixel that is ink: mostly opaque and not near white.
    static bool isInk(uint32_t argb);
};
