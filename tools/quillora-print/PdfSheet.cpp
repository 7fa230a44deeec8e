#include "tools/quillora-print/PdfSheet.h"

#include "charts/ChartFont.h"
#include "common/PngSize.h"

#include <cairo.h>

#include "tools/quillora-print/SheetInk.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace {

// The stroke data's grid is 1024 units with y up and the baseline at 900.
constexpr double kGrid = 1024;
constexpr double kGridTop = 900;
// The share of a cell's side left clear around a character drawn stroke by stroke.
constexpr double kStrokeInset = 0.05;

} // namespace

PdfSheet::PdfSheet(const std::string& fontPath) : font_(std::make_unique<charts::ChartFont>(fontPath)) {
    // The face lives as long as cairo keeps it (ChartFont), not as long as
    // this sheet: the next sheet's face drew with a dead one's metrics else.
    if (!font_->ok()) {
        error_ = font_->error();
        return;
    }
    document_.emplace(kPageWidth, kPageHeight);
    cr_ = document_->cr();
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
        error_ = std::string("cannot start the PDF: ") + cairo_status_to_string(cairo_status(cr_));
        return;
    }
    cairo_set_font_face(cr_, font_->face());
}

PdfSheet::~PdfSheet() = default;

void PdfSheet::nextPage() {
    document_->nextPage();
}

double PdfSheet::textWidth(const std::string& utf8, double size) {
    cairo_set_font_size(cr_, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, utf8.c_str(), &extents);
    // The advance is used rather than the ink width, so trailing spaces count. Measuring also
    // leaves the font size set on the shared context.
    return extents.x_advance;
}

void PdfSheet::text(const std::string& utf8, double x, double y, double size, double grey) {
    cairo_set_source_rgb(cr_, grey, grey, grey);
    cairo_set_font_size(cr_, size);
    cairo_move_to(cr_, x, y);
    cairo_show_text(cr_, utf8.c_str());
}

void PdfSheet::centredText(const std::string& utf8, double x, double y, double size, double grey) {
    // A text 80 points wide centred on 300 starts at 260.
    text(utf8, x - textWidth(utf8, size) / 2, y, size, grey);
}

void PdfSheet::cell(double x, double y, double side) {
    cairo_save(cr_);
    cairo_set_source_rgb(cr_, 0.78, 0.33, 0.30);
    cairo_set_line_width(cr_, 0.9);
    cairo_rectangle(cr_, x, y, side, side);
    cairo_stroke(cr_);
    const double dash[] = {2.5, 2.0};
    // The border has already been stroked, so the dashes affect only the cross. The restore at the
    // end takes them off again for later drawing.
    cairo_set_dash(cr_, dash, 2, 0);
    cairo_set_line_width(cr_, 0.5);
    cairo_move_to(cr_, x + side / 2, y);
    cairo_line_to(cr_, x + side / 2, y + side);
    cairo_move_to(cr_, x, y + side / 2);
    cairo_line_to(cr_, x + side, y + side / 2);
    cairo_stroke(cr_);
    cairo_restore(cr_);
}

void PdfSheet::character(const std::string& utf8, double x, double y, double side, double grey) {
    // The glyph is set a little smaller than the cell, at size 84 for a side of 100. Bearings are
    // subtracted below because ink rarely starts at the origin: ink 60 wide with a bearing of 5 is
    // placed at offset 15 and covers 20 to 80.
    const double size = side * 0.84;
    cairo_set_font_size(cr_, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, utf8.c_str(), &extents);
    cairo_set_source_rgb(cr_, grey, grey, grey);
    // Centred on the ink, so every character sits in the middle of its cross.
    cairo_move_to(cr_, x + (side - extents.width) / 2 - extents.x_bearing,
                  y + (side - extents.height) / 2 - extents.y_bearing);
    cairo_show_text(cr_, utf8.c_str());
}

void PdfSheet::beginStrokeGrid(double x, double y, double side) {
    // The grid's square, a little inside the cell so that no stroke touches its border.
    const double inset = side * kStrokeInset;
    cairo_save(cr_);
    cairo_translate(cr_, x + inset, y + inset);
    cairo_scale(cr_, (side - 2 * inset) / kGrid, (side - 2 * inset) / kGrid);
}

void PdfSheet::strokeColour(bool newest) {
    if (newest)
        cairo_set_source_rgb(cr_, 0.85, 0.10, 0.08);
    else
        cairo_set_source_rgb(cr_, 0.12, 0.12, 0.12);
}

void PdfSheet::strokeOutlines(const strokes::CharacterMedians& outlines, size_t count, double x, double y,
                              double side) {
    beginStrokeGrid(x, y, side);
    for (size_t i = 0; i < std::min(count, outlines.size()); ++i) {
        cairo_new_path(cr_);
        for (const strokes::Point& p : outlines[i]) cairo_line_to(cr_, p.x, kGridTop - p.y);
        cairo_close_path(cr_);
        strokeColour(i + 1 == count);
        cairo_fill(cr_);
    }
    cairo_restore(cr_);
}

void PdfSheet::strokeLines(const strokes::CharacterMedians& medians, size_t count, double x, double y, double side) {
    beginStrokeGrid(x, y, side);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    // About a brush's width in the data's grid, narrower the more strokes
    // there are, so that a complex character's stay apart.
    cairo_set_line_width(cr_, std::clamp(64.0 - 1.5 * static_cast<double>(medians.size()), 36.0, 60.0));
    for (size_t i = 0; i < std::min(count, medians.size()); ++i) {
        cairo_new_path(cr_);
        for (const strokes::Point& p : medians[i]) cairo_line_to(cr_, p.x, kGridTop - p.y);
        strokeColour(i + 1 == count);
        cairo_stroke(cr_);
    }
    cairo_restore(cr_);
}

namespace {

// Far above any window a sheet is drawn at; a larger (or lying) header is
// refused before cairo allocates the whole picture.
constexpr uint32_t kLargestSheetSide = 8192;

bool pngWithinLimits(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char header[common::PngSize::kHeaderBytes] = {};
    if (!in.read(header, sizeof header)) return false;
    const auto size = common::PngSize::of(std::string_view(header, sizeof header));
    return size && size->width > 0 && size->height > 0 && size->width <= kLargestSheetSide &&
           size->height <= kLargestSheetSide;
}

// The PNG as a cairo image, or null when it cannot be read or is too large.
cairo_surface_t* loadPng(const std::string& path) {
    if (!pngWithinLimits(path)) return nullptr;
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS && cairo_image_surface_get_width(png) > 0 &&
        cairo_image_surface_get_height(png) > 0)
        return png;
    cairo_surface_destroy(png);
    return nullptr;
}

} // namespace

bool PdfSheet::writing(const std::string& pngPath, double x, double y, double side) {
    cell(x, y, side);
    cairo_surface_t* png = loadPng(pngPath);
    if (png == nullptr) return false;
    // Read as ARGB32 whatever the file's own format, for the ink's frame.
    cairo_surface_t* pixels = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(png),
                                                         cairo_image_surface_get_height(png));
    cairo_t* copy = cairo_create(pixels);
    cairo_set_source_surface(copy, png, 0, 0);
    cairo_paint(copy);
    cairo_destroy(copy);
    cairo_surface_flush(pixels);
    const auto square = SheetInk::frame(cairo_image_surface_get_data(pixels), cairo_image_surface_get_width(pixels),
                                        cairo_image_surface_get_height(pixels), cairo_image_surface_get_stride(pixels));
    if (square) {
        const double inset = side * kStrokeInset, scale = (side - 2 * inset) / square->side;
        cairo_save(cr_);
        cairo_rectangle(cr_, x + 0.5, y + 0.5, side - 1, side - 1);
        cairo_clip(cr_);
        cairo_translate(cr_, x + inset, y + inset);
        cairo_scale(cr_, scale, scale);
        cairo_translate(cr_, -square->x, -square->y);
        // Multiplied over the cell, so a sheet saved on white keeps the grid visible.
        cairo_set_operator(cr_, CAIRO_OPERATOR_MULTIPLY);
        cairo_set_source_surface(cr_, pixels, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
        cairo_paint(cr_);
        cairo_restore(cr_);
    }
    cairo_surface_destroy(pixels);
    cairo_surface_destroy(png);
    return square.has_value();
}

bool PdfSheet::image(const std::string& pngPath, double x, double y, double width, double height) {
    cairo_surface_t* png = loadPng(pngPath);
    if (png == nullptr) return false;
    const double w = cairo_image_surface_get_width(png), h = cairo_image_surface_get_height(png);
    const double scale = std::min(width / w, height / h);
    cairo_save(cr_);
    cairo_translate(cr_, x + (width - w * scale) / 2, y + (height - h * scale) / 2);
    cairo_scale(cr_, scale, scale);
    cairo_set_source_surface(cr_, png, 0, 0);
    cairo_paint(cr_);
    cairo_restore(cr_);
    cairo_surface_destroy(png);
    return true;
}

void PdfSheet::stars(int filled, int total, double x, double y, double size) {
    cairo_save(cr_);
    for (int s = 0; s < total; ++s) {
        const double cx = x + size * (s + 0.5), cy = y + size / 2;
        cairo_new_path(cr_); // not joined to wherever the last text ended
        for (int k = 0; k < 10; ++k) {
            // Ten corners, 36 degrees apart, alternate between the outer and the inner radius. The
            // first is at -90 degrees, which points up because y grows downwards.
            const double radius = (k % 2 == 0 ? 0.5 : 0.2) * size;
            const double angle = -M_PI / 2 + k * M_PI / 5;
            cairo_line_to(cr_, cx + radius * std::cos(angle), cy + radius * std::sin(angle));
        }
        cairo_close_path(cr_);
        if (s < filled)
            cairo_set_source_rgb(cr_, 0.96, 0.72, 0.12);
        else
            cairo_set_source_rgb(cr_, 0.85, 0.85, 0.85);
        cairo_fill(cr_);
    }
    cairo_restore(cr_);
}

std::string PdfSheet::finish() {
    std::string bytes;
    const int status = document_->finishSurface(bytes);
    if (status != CAIRO_STATUS_SUCCESS) {
        error_ =
            std::string("the PDF could not be made: ") + cairo_status_to_string(static_cast<cairo_status_t>(status));
        return {};
    }
    return bytes;
}
