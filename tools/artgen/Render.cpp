/*
 * Draws a scene on a new cairo surface at a requested pixel width, or tiles existing PNG files
 * into a labelled sheet. Both single-picture functions build a palette and go through Render,
 * which scales the fixed canvas to the output size before the draw function runs. The returned
 * surfaces belong to the caller.
 */
#include "artgen/Render.h"

#include <cmath>

#include "artgen/Text.h"

namespace Artgen {

namespace {

cairo_surface_t* Render(const Palette& pal, const std::string& name, int width, DrawFn draw) {
    const int height = static_cast<int>(std::lround(width * kHeight / kWidth));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    // Each axis has its own scale because the height was rounded: width 100 gives 178 rows, not
    // 177.78, and the canvas still fills them exactly.
    cairo_scale(cr, width / kWidth, height / kHeight);
    Canvas canvas{cr, pal, Rng::ForName(name)};
    draw(canvas);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

}  // namespace

cairo_surface_t* RenderScene(const SceneSpec& spec, const std::string& name, Rgb pack, int width) {
    return Render(MakePalette(pack, spec.mood, spec.hueShift), name, width, spec.draw);
}

cairo_surface_t* RenderMainBackground(int width) {
    return Render(MakePalette(GameColour(), Mood::Night, 0), kMainBackground, width, DrawMainBackground);
}

cairo_surface_t* ContactSheet(const std::vector<std::pair<std::string, std::string>>& namedFiles, int thumbWidth,
                              int columns, const std::string& fontPath, std::string& error) {
    const int thumbHeight = thumbWidth * 16 / 9;
    const int label = 22;
    const int gap = 8;
    // Rounds up so a partly filled last row gets its space: 7 files in 3 columns give (7 + 2) / 3
    // = 3 rows. columns must not be zero.
    const int rows = (static_cast<int>(namedFiles.size()) + columns - 1) / columns;
    const int width = columns * (thumbWidth + gap) + gap;
    const int height = rows * (thumbHeight + label + gap) + gap;
    FontFace font(fontPath, error);
    // Tested before any surface exists, so this return has nothing to free.
    if (!font.ok()) return nullptr;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.12, 0.12, 0.14);
    cairo_paint(cr);
    for (size_t i = 0; i < namedFiles.size(); ++i) {
        const int col = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        const double x = gap + col * (thumbWidth + gap);
        const double y = gap + row * (thumbHeight + label + gap);
        cairo_surface_t* pic = cairo_image_surface_create_from_png(namedFiles[i].second.c_str());
        // A picture that fails to load leaves its cell blank but still gets its label.
        if (cairo_surface_status(pic) == CAIRO_STATUS_SUCCESS) {
            // The saved state confines the thumbnail's offset and scale, so the label below is
            // placed in sheet pixels.
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, static_cast<double>(thumbWidth) / cairo_image_surface_get_width(pic),
                        static_cast<double>(thumbHeight) / cairo_image_surface_get_height(pic));
            cairo_set_source_surface(cr, pic, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        cairo_surface_destroy(pic);
        cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
        font.Draw(cr, namedFiles[i].first, x + 2, y + thumbHeight + 16, thumbWidth < 200 ? 10 : 13);
    }
    cairo_destroy(cr);
    return sheet;
}

}  // namespace Artgen
