#include "artgen/Scene.h"

#include <cmath>

namespace Artgen {

namespace {

// Tiny silhouettes of the packs' landmarks along the far horizon of the main picture.
void MiniLandmarks(Canvas& c, double baseY, Rgb color) {
    cairo_t* cr = c.cr;
    auto tower = [&](double x, double w, double h) { FillRect(cr, x - w / 2, baseY - h, w, h + 1, color); };
    // Big Ben, its clock catching the light.
    tower(90, 26, 170);
    FillRect(cr, 74, baseY - 150, 32, 34, color);
    Polygon(cr, {{74, baseY - 168}, {90, baseY - 215}, {106, baseY - 168}});
    FillPath(cr, color);
    FillCircle(cr, 90, baseY - 133, 9, Hex("#FFD66B"), 0.8);
    // Colosseum, its arches in the sky colour behind.
    FillRect(cr, 140, baseY - 80, 130, 81, color);
    FillPath(cr, color);
    for (int row = 0; row < 2; ++row) {
        for (int k = 0; k < 6; ++k) {
            const double ax = 150 + k * 20, ay = baseY - 10 - row * 36;
            cairo_move_to(cr, ax, ay);
            cairo_line_to(cr, ax, ay - 16);
            cairo_arc(cr, ax + 5, ay - 16, 5, kPi, 2 * kPi);
            cairo_line_to(cr, ax + 10, ay);
            cairo_close_path(cr);
        }
    }
    FillPath(cr, Mix(color, c.pal.skyLow, 0.35));
    // A pagoda.
    for (int i = 0; i < 4; ++i) {
        tower(330, 22, 60 + i * 34);
        Polygon(
            cr,
            {{300 + i * 5.0, baseY - 56 - i * 34}, {330, baseY - 70 - i * 34}, {360 - i * 5.0, baseY - 56 - i * 34}});
    }
    FillPath(cr, color);
    // The Eiffel Tower, open under its first platform.
    cairo_move_to(cr, 430, baseY);
    cairo_curve_to(cr, 460, baseY - 60, 480, baseY - 160, 488, baseY - 250);
    cairo_line_to(cr, 492, baseY - 250);
    cairo_curve_to(cr, 500, baseY - 160, 520, baseY - 60, 550, baseY);
    cairo_line_to(cr, 528, baseY);
    cairo_curve_to(cr, 515, baseY - 40, 500, baseY - 48, 490, baseY - 48);
    cairo_curve_to(cr, 480, baseY - 48, 465, baseY - 40, 452, baseY);
    cairo_close_path(cr);
    FillRect(cr, 455, baseY - 70, 70, 8, color);
    FillRect(cr, 470, baseY - 140, 40, 6, color);
    // The Taj Mahal's dome and minarets.
    FillRect(cr, 590, baseY - 60, 110, 61, color);
    cairo_move_to(cr, 612, baseY - 60);
    cairo_curve_to(cr, 600, baseY - 110, 640, baseY - 130, 645, baseY - 140);
    cairo_curve_to(cr, 650, baseY - 130, 690, baseY - 110, 678, baseY - 60);
    cairo_close_path(cr);
    tower(585, 8, 110);
    tower(705, 8, 110);
    // The Empire State.
    tower(780, 50, 160);
    tower(780, 30, 200);
    tower(780, 4, 250);
    // A Golden Gate tower and its cable.
    tower(880, 12, 190);
    tower(900, 12, 190);
    FillRect(cr, 874, baseY - 150, 32, 8, color);
    FillPath(cr, color);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, 890, baseY - 190);
    cairo_curve_to(cr, 940, baseY - 90, 1000, baseY - 60, 1090, baseY - 50);
    SetColor(cr, color);
    cairo_stroke(cr);
    // Sagrada's spires.
    for (int i = 0; i < 4; ++i)
        Polygon(cr, {{990 + i * 20.0, baseY}, {1000 + i * 20.0, baseY - 120 - (i % 2) * 40}, {1010 + i * 20.0, baseY}});
    FillPath(cr, color);
}

}  // namespace

const SceneTable& CategoryScenes() {
    static const SceneTable table = [] {
        SceneTable t;
        AddIceland(t);
        AddLondon(t);
        AddRome(t);
        AddJapan(t);
        AddParis(t);
        AddNewYork(t);
        AddSpain(t);
        AddNorway(t);
        AddHawaii(t);
        AddIndia(t);
        AddFiji(t);
        AddSanFrancisco(t);
        return t;
    }();
    return table;
}

Rgb GameColour() { return Hex("#4A3F9C"); }

void DrawMainBackground(Canvas& c) {
    cairo_t* cr = c.cr;
    // The game screen's own indigo, deepening to the top and to the bottom.
    const Rgb top = Hex("#1E1B4B");
    const Rgb mid = Hex("#4A3F9C");
    const Rgb glow = Hex("#8E6FD8");
    const Rgb low = Hex("#1C2657");
    VerticalSource(cr, {{0, top}, {760, mid}, {1240, Mix(mid, glow, 0.55)}, {1500, low}, {kHeight, Hex("#121838")}});
    cairo_paint(cr);
    Stars(c, 220, 1100);
    // A big soft moon-glow behind the title, and a crescent.
    Glow(c, 540, 1150, 900, glow, 0.45);
    Glow(c, 780, 360, 380, Hex("#B9A8F0"), 0.25);
    c.pal.sun = Hex("#F4EFFF");
    c.pal.glow = Hex("#B9A8F0");
    Moon(c, 780, 360, 64, 0.35);
    Cloud(c, 260, 620, 420, Mix(mid, glow, 0.5), 0.35);
    Cloud(c, 880, 860, 360, Mix(mid, glow, 0.4), 0.3);
    // The world's landmarks on the far horizon, then rolling hills in front.
    const double horizon = 1330;
    MiniLandmarks(c, horizon, Mix(low, glow, 0.45));
    FillBelow(cr, RidgeLine(c.rng, -20, kWidth + 20, horizon + 10, 40, 700, false), Mix(low, glow, 0.38));
    FillBelow(cr, RidgeLine(c.rng, -20, kWidth + 20, horizon + 120, 90, 800, false), Mix(low, glow, 0.22));
    FillBelowGradient(cr, RidgeLine(c.rng, -20, kWidth + 20, horizon + 280, 110, 900, false), Mix(low, glow, 0.1),
                      Hex("#121838"));
    // Lit windows of far-off villages on the hills.
    for (int i = 0; i < 40; ++i) {
        const double x = c.rng.Range(0, kWidth);
        const double y = c.rng.Range(horizon + 150, horizon + 420);
        const double alpha = c.rng.Range(0.4, 0.9);
        FillCircle(cr, x, y, c.rng.Range(2, 4), Hex("#FFD66B"), alpha);
    }
    Vignette(c, 0.5);
}

}  // namespace Artgen
