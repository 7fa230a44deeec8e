#include "charts/ChartFont.h"

#include "common/Utf8.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace charts {

namespace {

struct FreeType {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~FreeType() {
        if (face != nullptr) FT_Done_Face(face);
        if (library != nullptr) FT_Done_FreeType(library);
    }
};

void releaseFreeType(void* freeType) {
    delete static_cast<FreeType*>(freeType);
}

// No label of ours is longer; a longer text from records is cut.
constexpr size_t kLongestText = 400;

// Address-only token under which a font face holds its FreeType face.
const cairo_user_data_key_t kFreeTypeKey{};

} // namespace

ChartFont::ChartFont(const std::string& path) {
    auto freeType = new FreeType;
    if (FT_Init_FreeType(&freeType->library) != 0 ||
        FT_New_Face(freeType->library, path.c_str(), 0, &freeType->face) != 0) {
        delete freeType;
        error_ = path + ": cannot load the font";
        return;
    }
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(freeType->face, 0);
    // Cairo's font caches may keep the face after we let go of it, so the
    // FreeType face is freed with cairo's last reference, not with ours.
    if (cairo_font_face_set_user_data(face, &kFreeTypeKey, freeType, releaseFreeType) != CAIRO_STATUS_SUCCESS) {
        delete freeType;
        cairo_font_face_destroy(face);
        error_ = path + ": cannot keep the font";
        return;
    }
    face_ = face;
}

void ChartFont::show(cairo_t* cr, const std::string& text, double x, double y, double size, double align) const {
    const std::string shown = common::Utf8::printable(text, kLongestText);
    cairo_set_font_face(cr, face_);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, shown.c_str(), &extents);
    cairo_move_to(cr, x - extents.x_advance * align, y);
    cairo_show_text(cr, shown.c_str());
}

double ChartFont::width(cairo_t* cr, const std::string& text, double size) const {
    const std::string shown = common::Utf8::printable(text, kLongestText);
    cairo_set_font_face(cr, face_);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, shown.c_str(), &extents);
    return extents.x_advance;
}

ChartFont::~ChartFont() {
    if (face_ != nullptr) cairo_font_face_destroy(face_);
}

} // namespace charts
