/*
 * Loads one font file through FreeType, wraps it as a cairo font face, and turns strings into
 * outlines on a cairo context. If a load step fails, the constructor fills the error string and
 * leaves ok() false; the drawing methods do not check this, so test it first. Path and PathCentred
 * set the font through Select and leave the outline in the current path for the caller, while Draw
 * fills it.
 */
#include "artgen/Text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <cairo-ft.h>

namespace Artgen {

FontFace::FontFace(const std::string& path, std::string& error) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        error = "cannot start FreeType";
        return;
    }
    library_ = library;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        error = "cannot read the font " + path;
        return;
    }
    ftFace_ = face;
    face_ = cairo_ft_font_face_create_for_ft_face(face, 0);
}

FontFace::~FontFace() {
    // Released in the reverse order of creation, since each object depends on the one before.
    // Members left null by a constructor that stopped early are skipped.
    if (face_) cairo_font_face_destroy(face_);
    if (ftFace_) FT_Done_Face(static_cast<FT_Face>(ftFace_));
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

void FontFace::Select(cairo_t* cr, double size) const {
    cairo_set_font_face(cr, face_);
    cairo_set_font_size(cr, size);
    // Outlines without hinting: the same shapes at every size and in the SVG.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

void FontFace::Path(cairo_t* cr, const std::string& text, double x, double y, double size) const {
    Select(cr, size);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
}

void FontFace::PathCentred(cairo_t* cr, const std::string& text, double x, double y, double size) const {
    Select(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // The bearing is the gap from the pen to the ink. With x_bearing 2 and width 40 the pen starts
    // at x - 22, so the ink runs from x - 20 to x + 20.
    cairo_move_to(cr, x - ext.x_bearing - ext.width / 2, y - ext.y_bearing - ext.height / 2);
    cairo_text_path(cr, text.c_str());
}

void FontFace::Draw(cairo_t* cr, const std::string& text, double x, double y, double size) const {
    Path(cr, text, x, y, size);
    cairo_fill(cr);
}

}  // namespace Artgen
