#pragma once
// A PDF being drawn in memory with cairo, page by page, for the report, the
// class summary and the practice sheets; the caller writes the bytes where
// they belong.

#include <string>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace charts {

class PdfDocument {
public:
    static constexpr double kA4Width = 595.276; // points
    static constexpr double kA4Height = 841.89;

    /// Starts an untitled document of pages `width` x `height` points.
    PdfDocument(double width, double height);
    /// Starts a document of pages `width` x `height` points, titled `title`.
    PdfDocument(double width, double height, const std::string& title);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    /// What to draw the current page with (units are points, y down).
    cairo_t* cr() const { return cr_; }
    /// Ends the current page and starts the next.
    void nextPage();
    /// Finishes the document: its bytes, or empty with `error` set.
    std::string finish(std::string& error);
    /// Finishes the surface alone, whatever drawing left cr() in: the
    /// surface's cairo status (0 when written whole), the bytes in `bytes`.
    int finishSurface(std::string& bytes);

private:
    std::string bytes_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

} // namespace charts
