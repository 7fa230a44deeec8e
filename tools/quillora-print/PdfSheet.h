#pragma once
// An A4 PDF being drawn in memory with cairo: the brush font embedded (as a
// subset, so the file opens the same on any computer), 田字格 cells, a
// character drawn stroke by stroke from its medians, and sheet images.

#include "charts/PdfDocument.h"
#include "strokes/MedianFile.h"

#include <memory>
#include <optional>
#include <string>

namespace charts {
class ChartFont;
}

class PdfSheet {
public:
    static constexpr double kPageWidth = charts::PdfDocument::kA4Width;
    static constexpr double kPageHeight = charts::PdfDocument::kA4Height;
    static constexpr double kMargin = 36;

    /// Starts a document drawn with the font file at `fontPath`; check ok().
    explicit PdfSheet(const std::string& fontPath);
    ~PdfSheet();
    PdfSheet(const PdfSheet&) = delete;
    PdfSheet& operator=(const PdfSheet&) = delete;

    /// False when the font or the surface could not be made; error() says why.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    /// Ends the current page and starts the next.
    void nextPage();
    /// Text with its left end of baseline at (x, y).
    void text(const std::string& utf8, double x, double y, double size, double grey = 0);
    /// Text centred on x.
    void centredText(const std::string& utf8, double x, double y, double size, double grey = 0);
    /// Width of the text at that size.
    double textWidth(const std::string& utf8, double size);
    /// A 田字格 cell: solid border, dashed cross.
    void cell(double x, double y, double side);
    /// One character filling a cell, in black (grey 0) or a tracing grey.
    void character(const std::string& utf8, double x, double y, double side, double grey);
    /// The first `count` strokes of a character filled from their outlines
    /// (closed polygons in the stroke data's grid) inside a cell: the newest
    /// in red, the earlier ones dark.
    void strokeOutlines(const strokes::CharacterMedians& outlines, size_t count, double x, double y, double side);
    /// The same drawn along the strokes' centre lines, for a character the
    /// package has no outlines of.
    void strokeLines(const strokes::CharacterMedians& medians, size_t count, double x, double y, double side);
    /// A PNG image scaled to fit the box; false when it cannot be read.
    bool image(const std::string& pngPath, double x, double y, double width, double height);
    /// A child's sheet in a 田字格 cell: the cell, then the ink of the PNG
    /// framed by SheetInk over it, the cell's lines showing through. False
    /// (the cell drawn empty) when the sheet cannot be read or has no ink.
    bool writing(const std::string& pngPath, double x, double y, double side);
    /// A line of five-pointed stars, `filled` of `total` filled.
    void stars(int filled, int total, double x, double y, double size);

    /// Finishes the document; its bytes, or empty with error() set.
    std::string finish();

private:
    /// Saves the state and maps the stroke data's grid onto the cell.
    void beginStrokeGrid(double x, double y, double side);
    void strokeColour(bool newest);

    std::string error_;
    std::unique_ptr<charts::ChartFont> font_;
    /// Made once the font is; goes before the font.
    std::optional<charts::PdfDocument> document_;
    cairo_t* cr_ = nullptr;
};
