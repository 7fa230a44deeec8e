#pragma once

#include "tools/strokegif/CairoSurface.h"
#include "tools/strokegif/PixelRect.h"
#include "tools/strokegif/StrokeCharacter.h"
#include "tools/strokegif/StrokeTimeline.h"

#include <cstdint>
#include <vector>

namespace strokegif {

/// Draws frames of one character's animation on a square canvas: paper
/// with a light 田字格 grid, the unwritten strokes as a faint shadow,
/// finished strokes in ink and the current stroke in the highlight colour,
/// revealed as a round brush moving along its median would reveal it.
class StrokeRenderer {
public:
    /// Prepares a renderer for `character` on a `size` x `size` canvas.
    StrokeRenderer(const StrokeCharacter& character, int size);

    /// False when cairo could not set up the canvas.
    bool valid() const { return canvas_.valid(); }

    int size() const { return size_; }

    /// Redraws the part of the canvas inside `area` as `frame` shows it and
    /// stores the palette indices of that part into `indices` (size x size,
    /// row-major); pixels outside `area` are left alone.
    void render(const PlannedFrame& frame, const PixelRect& area, std::vector<uint8_t>& indices);

    /// The pixels that may differ between two frames.
    PixelRect changedArea(const PlannedFrame& before, const PlannedFrame& after) const;

    /// Pixel bounds of a stroke's outline (with room for anti-aliasing).
    const PixelRect& strokeBounds(int stroke) const { return bounds_[stroke]; }

    /// Radius of the brush that reveals a stroke, in data units.
    double brushRadius(int stroke) const { return brushRadius_[stroke]; }

private:
    void drawGrid();
    void appendOutline(const Stroke& stroke);
    void appendPartialMedian(const Stroke& stroke, double fraction);
    void fillStroke(int stroke, Rgb colour);
    void revealStroke(int stroke, double fraction, Rgb colour);
    void quantise(const PixelRect& area, std::vector<uint8_t>& indices);
    void useDataCoordinates();

    const StrokeCharacter& character_;
    int size_;
    double margin_;
    CairoSurface canvas_;
    std::vector<PixelRect> bounds_;
    std::vector<double> brushRadius_;
};

} // namespace strokegif
