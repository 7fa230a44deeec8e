#pragma once
// A cairo font face made from a font file of the package, so the charts'
// labels look the same in the corner and on paper (where the PDF embeds the
// glyphs used) whatever fonts the computer has.

#include <string>

typedef struct _cairo cairo_t;
typedef struct _cairo_font_face cairo_font_face_t;

namespace charts {

class ChartFont {
public:
    /// Loads the face of the TrueType file at `path`; check ok().
    explicit ChartFont(const std::string& path);
    ~ChartFont();
    ChartFont(const ChartFont&) = delete;
    ChartFont& operator=(const ChartFont&) = delete;

    /// False when the file could not be loaded; error() says why.
    bool ok() const { return face_ != nullptr; }
    const std::string& error() const { return error_; }
    /// The face, owned by this object (null when not ok()).
    cairo_font_face_t* face() const { return face_; }

    /// Draws `text` in the current colour, `size` units high, its baseline
    /// at `y` and `align` of its width left of `x` (0 left, 0.5 centred, 1
    /// right). Text from records may be anything: a malformed byte shows as
    /// U+FFFD instead of putting cairo (and the whole page) in error.
    void show(cairo_t* cr, const std::string& text, double x, double y, double size, double align = 0) const;
    /// The width `text` takes at `size`.
    double width(cairo_t* cr, const std::string& text, double size) const;

private:
    cairo_font_face_t* face_ = nullptr;
    std::string error_;
};

} // namespace charts
