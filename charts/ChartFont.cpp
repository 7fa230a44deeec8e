#include "charts/ChartFont.h"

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

ChartFont::~ChartFont() {
    if (face_ != nullptr) cairo_font_face_destroy(face_);
}

} // namespace charts
