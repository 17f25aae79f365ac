/*
 * Draws the icon in a fixed 512-unit design and writes it as one PNG per size and one SVG.
 * WriteIcons runs the same DrawIcon on each image surface, then on an SVG surface whose output is
 * collected in a string, so that it can be edited before it goes to disk. The first failure ends
 * the run: ok stays false, the error says why, and files already written remain.
 */
#include "artgen/Icon.h"

#include <cairo-svg.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <vector>

#include "artgen/Color.h"
#include "artgen/Kit.h"
#include "artgen/PngWriter.h"
#include "artgen/Text.h"

namespace Artgen {

namespace {

// Four quarter arcs, clockwise from the top right corner; cairo joins them with the straight sides
// by itself. The new sub-path prevents a line from an earlier current point to the first arc.
void RoundedSquare(cairo_t* cr, double x, double y, double w, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + w - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + w - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}

}  // namespace

bool DrawIcon(cairo_t* cr, double size, const std::string& fontPath, std::string& error) {
    FontFace font(fontPath, error);
    // Nothing has been drawn or changed on cr at this point. Once the font is loaded, the function
    // returns true.
    if (!font.ok()) return false;
    const Rgb top = Hex("#5B4BC4");
    const Rgb bottom = Hex("#1C2657");
    const Rgb gold = Hex("#FFC83D");
    const Rgb goldDeep = Hex("#F5A623");
    const Rgb tile = Hex("#FBF8F2");
    const Rgb ink = Hex("#2B2D42");

    cairo_save(cr);
    // All coordinates below are in the 512-unit design; for a 48-pixel icon the factor is 0.09375.
    cairo_scale(cr, size / 512.0, size / 512.0);
    // The plate.
    RoundedSquare(cr, 24, 24, 464, 104);
    VerticalSource(cr, {{24, top}, {488, bottom}});
    // Keeps the path, because the clip below reuses it to hold the shine inside the plate.
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_pattern_t* shine = cairo_pattern_create_radial(180, 80, 0, 180, 80, 420);
    cairo_pattern_add_color_stop_rgba(shine, 0, 1, 1, 1, 0.22);
    cairo_pattern_add_color_stop_rgba(shine, 1, 1, 1, 1, 0);
    cairo_set_source(cr, shine);
    cairo_paint(cr);
    // The context holds its own reference while the pattern is its source, so this gives up only
    // ours.
    cairo_pattern_destroy(shine);
    cairo_restore(cr);
    cairo_new_path(cr);

    // The wheel with a soft shadow.
    const double cx = 256, cy = 262, r = 178;
    FillCircle(cr, cx, cy + 14, r + 4, bottom, 0.45);
    FillCircle(cr, cx, cy, r, tile);

    // Five letters; the first four are being swiped, joined by the selection line.
    const char* letters[] = {"W", "O", "R", "D", "S"};
    std::vector<Pt> at;
    for (int i = 0; i < 5; ++i) {
        // Starts at the top and goes clockwise in steps of 72 degrees, as y grows downward. The
        // first letter lands at (256, 151.6), since 178 * 0.62 is 110.4.
        const double a = -kPi / 2 + i * 2 * kPi / 5;
        at.push_back(Pt{cx + std::cos(a) * r * 0.62, cy + std::sin(a) * r * 0.62});
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 26);
    // The line is stroked before the discs, so that they cover its ends and corners.
    cairo_move_to(cr, at[0].x, at[0].y);
    for (int i = 1; i < 4; ++i) cairo_line_to(cr, at[i].x, at[i].y);
    SetColor(cr, goldDeep, 0.95);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {
        // The fifth letter gets no disc and stands directly on the wheel, as one not yet chosen.
        if (i < 4) {
            FillCircle(cr, at[i].x, at[i].y + 4, 50, goldDeep);
            FillCircle(cr, at[i].x, at[i].y, 50, gold);
        }
        font.PathCentred(cr, letters[i], at[i].x, at[i].y, 72);
        FillPath(cr, ink);
    }
    cairo_restore(cr);
    return true;
}

IconSet WriteIcons(const std::filesystem::path& dir, const std::string& fontPath, std::string& error) {
    namespace fs = std::filesystem;
    IconSet set;
    std::error_code ec;
    for (int size : kIconSizes) {
        const fs::path file = dir / "hicolor" / (std::to_string(size) + "x" + std::to_string(size)) / "apps" /
                              (std::string(kIconName) + ".png");
        fs::create_directories(file.parent_path(), ec);
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
        cairo_t* cr = cairo_create(s);
        const bool drawn = DrawIcon(cr, size, fontPath, error);
        cairo_destroy(cr);
        // Skips the writing after a failed drawing, so the error from DrawIcon is kept.
        const bool written = drawn && WritePng(s, file.string(), error);
        cairo_surface_destroy(s);
        if (!written) return set;
        set.bytes += fs::file_size(file);
    }
    const fs::path svg = dir / "hicolor" / "scalable" / "apps" / (std::string(kIconName) + ".svg");
    fs::create_directories(svg.parent_path(), ec);
    std::string text;
    // Cairo hands over the document in pieces, which the callback appends to text. A C callback
    // cannot capture, so the string travels as the closure pointer and has to outlive the surface.
    cairo_surface_t* s = cairo_svg_surface_create_for_stream(
        [](void* closure, const unsigned char* data, unsigned int length) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &text, 512, 512);
    cairo_svg_surface_restrict_to_version(s, CAIRO_SVG_VERSION_1_1);
    cairo_svg_surface_set_document_unit(s, CAIRO_SVG_UNIT_PX);
    cairo_t* cr = cairo_create(s);
    const bool drawn = DrawIcon(cr, 512, fontPath, error);
    cairo_destroy(cr);
    // Finishing pushes the rest of the document through the callback, so text is complete only
    // after this. The status is read next, while the surface still exists.
    cairo_surface_finish(s);
    const bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    if (!drawn) return set;
    // Cairo numbers its surfaces across the whole process; a fixed name keeps the file the same
    // however many pictures were drawn before it.
    text = std::regex_replace(text, std::regex("surface[0-9]+"), "lexiweave");
    std::ofstream out(svg, std::ios::binary);
    out << text;
    // Closing first flushes the buffer, so a write that fails late still shows in the stream state
    // tested below.
    out.close();
    if (!ok || !out) {
        error = "cannot write " + svg.string();
        return set;
    }
    set.bytes += fs::file_size(svg);
    set.ok = true;
    return set;
}

}  // namespace Artgen
