#pragma once
// Text drawn from a font file of our own content folder (not the system's fonts), so the
// letters look the same wherever the generator runs.

#include <cairo.h>

#include <string>

namespace Artgen {

class FontFace {
public:
    FontFace(const std::string& path, std::string& error);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool ok() const { return face_ != nullptr; }
    // Adds the outline of text to the current path, its left end of the baseline at (x, y).
    void Path(cairo_t* cr, const std::string& text, double x, double y, double size) const;
    // The same, centred on (x, y) both ways by the ink of the letters.
    void PathCentred(cairo_t* cr, const std::string& text, double x, double y, double size) const;
    // Fills the text with the current source.
    void Draw(cairo_t* cr, const std::string& text, double x, double y, double size) const;

private:
    void Select(cairo_t* cr, double size) const;
    void* library_ = nullptr;  // FT_Library
    void* ftFace_ = nullptr;   // FT_Face
    cairo_font_face_t* face_ = nullptr;
};

}  // namespace Artgen
