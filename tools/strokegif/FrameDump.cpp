/*
 * Turns palette-index frames into PNG images for inspection. add() writes a frame at full size and
 * stores a copy, and writeSheet() later draws the stored copies in rows of eight, so it belongs
 * after the last add().
 */
#include "tools/strokegif/FrameDump.h"

#include "tools/strokegif/CairoSurface.h"

#include <algorithm>
#include <cstdio>

namespace strokegif {
namespace {

// Pads to at least two digits: 7 gives "07", while 100 stays "100".
std::string twoDigits(size_t n) {
    char text[24];
    std::snprintf(text, sizeof text, "%02zu", n);
    return text;
}

} // namespace

bool FrameDump::add(const std::vector<uint8_t>& indices, std::string& error) {
    frames_.push_back(indices);
    CairoSurface frame(size_, size_);
    if (!frame.valid()) {
        error = prefix_ + ": cannot create a frame image";
        return false;
    }
    frame.paintIndices(indices, size_, size_, 0, 0, Palette::standard());
    // The frame is already stored, so size() - 1 is its index and numbering starts at 00.
    return frame.writePng(prefix_ + "-" + twoDigits(frames_.size() - 1) + ".png", error);
}

bool FrameDump::writeSheet(std::string& error) {
    constexpr int kColumns = 8;
    constexpr int kGap = 4;
    // With size 100 a tile is 50 + 4 = 54 pixels; 10 frames need 8 columns and 2 rows, a sheet of
    // 436 x 112.
    const int tile = size_ / 2 + kGap;
    const int count = static_cast<int>(frames_.size());
    // At least one tile is kept, so a sheet without frames still has a valid size.
    const int columns = std::clamp(count, 1, kColumns);
    const int rows = std::max(1, (count + kColumns - 1) / kColumns);
    CairoSurface sheet(columns * tile + kGap, rows * tile + kGap);
    CairoSurface frame(size_, size_);
    if (!sheet.valid() || !frame.valid()) {
        error = prefix_ + ": cannot create the sheet image";
        return false;
    }
    cairo_t* cr = sheet.context();
    cairo_set_source_rgb(cr, 0.55, 0.55, 0.6);
    cairo_paint(cr);
    for (int i = 0; i < count; ++i) {
        frame.paintIndices(frames_[i], size_, size_, 0, 0, Palette::standard());
        // Save and restore keep one tile's offset and scale from adding to the next. Translating
        // before scaling leaves the offset in sheet pixels.
        cairo_save(cr);
        cairo_translate(cr, kGap + (i % kColumns) * tile, kGap + (i / kColumns) * tile);
        cairo_scale(cr, 0.5, 0.5);
        cairo_set_source_surface(cr, frame.surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    return sheet.writePng(prefix_ + "-sheet.png", error);
}

} // namespace strokegif
