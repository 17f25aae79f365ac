// Paris: the Eiffel Tower by night, the Louvre's pyramid, Sacre-Coeur over Montmartre, Notre-Dame
// in the rain.
#include <cmath>

#include "artgen/Scene.h"

namespace Artgen {

namespace {

// Draws in its own units, with the origin at the middle of the feet and heights negative. The mast
// ends at 1190 units; with the scale of 0.95 and the base at 1320 used below, the tip comes to
// about 190 on the canvas. The lights value controls both how strongly the lattice shows and how
// many lamps are scattered.
void EiffelTower(Canvas& c, double x, double baseY, double s, Rgb color, Rgb glow, double lights) {
    cairo_t* cr = c.cr;
    // The frame has to stay a named variable, since it holds the moved and scaled coordinates for
    // as long as it lives, here until the function returns.
    Frame f(c, x, baseY, s);
    // Curved legs meeting under the first platform, the arch between them.
    cairo_move_to(cr, -300, 0);
    // One closed outline goes up the left leg, across the top, down the right leg and back along
    // the underside of the arch. The opening therefore lies outside the shape and needs no second
    // fill to cut it out.
    cairo_curve_to(cr, -230, -140, -170, -260, -140, -330);
    cairo_line_to(cr, 140, -330);
    cairo_curve_to(cr, 170, -260, 230, -140, 300, 0);
    cairo_line_to(cr, 200, 0);
    cairo_curve_to(cr, 150, -150, 80, -200, 0, -205);
    cairo_curve_to(cr, -80, -200, -150, -150, -200, 0);
    cairo_close_path(cr);
    FillPath(cr, color);
    // The platform spans -360 to -326 and so covers both the top of the legs at -330 and the start
    // of the next stage at -358. The second platform below hides its seam in the same way.
    FillRect(cr, -170, -360, 340, 34, color);
    // The long taper to the second platform and up to the top.
    cairo_move_to(cr, -128, -358);
    cairo_curve_to(cr, -100, -480, -70, -560, -60, -620);
    cairo_line_to(cr, 60, -620);
    cairo_curve_to(cr, 70, -560, 100, -480, 128, -358);
    cairo_close_path(cr);
    FillPath(cr, color);
    FillRect(cr, -84, -644, 168, 26, color);
    cairo_move_to(cr, -54, -642);
    cairo_curve_to(cr, -30, -850, -16, -1000, -12, -1080);
    cairo_line_to(cr, 12, -1080);
    cairo_curve_to(cr, 16, -1000, 30, -850, 54, -642);
    cairo_close_path(cr);
    FillPath(cr, color);
    FillRect(cr, -20, -1100, 40, 22, color);
    FillRect(cr, -3, -1190, 6, 92, color);
    // Lattice lines in the light colour, and twinkling lamps when lit.
    cairo_set_line_width(cr, 2.5);
    for (int i = 1; i < 24; ++i) {
        const double y = -i * 44.0;
        // Half the width of the tower at height y, following the outline drawn above: 300 at the
        // ground to 140, then 128 to 60, then 54 to 12. At y = -44 it gives about 267. If the
        // outline changes, these numbers must change too, and so must their copy in the lamp loop.
        double half;
        if (y > -330) {
            half = 140 + 160 * std::pow((330 + y) / 330.0, 1.6);
        } else if (y > -620) {
            half = 60 + 68 * (620 + y) / 290.0;
        } else {
            half = 12 + 42 * std::pow((1080 + y) / 460.0, 1.4);
        }
        if (y < -1060) break;
        // Two mirrored diagonals make a cross at each level. Their upper ends stop at 0.85 of the
        // half-width, because the tower is narrower 22 units higher up.
        cairo_move_to(cr, -half, y);
        cairo_line_to(cr, half * 0.85, y - 22);
        cairo_move_to(cr, half, y);
        cairo_line_to(cr, -half * 0.85, y - 22);
    }
    SetColor(cr, glow, 0.35 + 0.3 * lights);
    cairo_stroke(cr);
    // The count is cut down to a whole number: full light gives 160 lamps, and zero gives none.
    for (int i = 0; i < static_cast<int>(160 * lights); ++i) {
        // Heights are spread evenly, so the lamps crowd together where the tower is narrow. The
        // range ends at -1080, below the mast, which also keeps the base of the last pow from
        // going negative; with a fractional exponent that would yield NaN.
        const double t = c.rng.Unit();
        const double y = -t * 1080;
        const double half =
            y > -330 ? 140 + 160 * std::pow((330 + y) / 330.0, 1.6)
                     : (y > -620 ? 60 + 68 * (620 + y) / 290.0 : 12 + 42 * std::pow((1080 + y) / 460.0, 1.4));
        // Again a new x, this time the offset from the middle of the tower and not the parameter.
        // Multiplying by 0.9 when drawing keeps the lamps off the very edge.
        const double alpha = c.rng.Range(0.5, 1), r = c.rng.Range(2, 4), x = c.rng.Range(-half, half);
        FillCircle(cr, x * 0.9, y, r, Rgb{1, 1, 0.9}, alpha);
    }
}

// The one gold colour is shared by the halo, the tower, its path of light on the river and the
// bridge lamps, which ties them together. The tower, its light path and the halo all use x = 540.
void EiffelScene(Canvas& c) {
    const Palette& p = c.pal;
    const double river = 1380;
    Sky(c, river);
    Stars(c, 160, 900);
    Moon(c, 250, 330, 44, 0.0);
    const Rgb gold = Hsl(40, 0.95, 0.6);
    Glow(c, 540, 880, 620, gold, 0.28);
    Water(c, river, Mix(p.skyLow, p.water, 0.55), p.water);
    Reflected(c, river, 0.55, 420, [&] {
        Skyline(c, -20, kWidth + 20, river - 20, 40, 110, 60, 130, p.Layer(0.65), 0.4);
        // The tower stands 60 above the waterline, behind the trees. They are painted next, from
        // 50 lower down, and cover its feet.
        EiffelTower(c, 540, river - 60, 0.95, Mix(gold, p.near, 0.4), gold, 1.0);
        Forest(c, TreeKind::Round, -40, kWidth + 40, river - 10, 90, 140, 16, p.Layer(0.4));
    });
    LightPath(c, 540, river + 10, 1700, 140, gold, 0.5);
    Ripples(c, river + 6, kHeight, Mix(gold, p.skyLow, 0.5), 0.2, 90);
    // The bridge in front, with its lamps.
    const Rgb bridge = p.near;
    FillRect(c.cr, -20, 1600, kWidth + 40, 40, bridge);
    for (int i = 0; i < 5; ++i) {
        const double ax = -80 + i * 290;
        cairo_move_to(c.cr, ax, 1640);
        cairo_curve_to(c.cr, ax + 40, 1700, ax + 200, 1700, ax + 240, 1640);
        cairo_line_to(c.cr, ax + 240, 1760);
        cairo_line_to(c.cr, ax, 1760);
        cairo_close_path(c.cr);
    }
    FillBelowGradient(c.cr, {{-10, 1760}, {kWidth + 10, 1760}}, bridge, bridge, false);
    // Six lamps 192 apart, from 60 to 1020. Their poles end at 1602, 2 units into the bridge deck
    // that starts at 1600.
    for (int i = 0; i < 6; ++i) {
        const double lx = 60 + i * 192;
        FillRect(c.cr, lx - 3, 1520, 6, 82, bridge);
        FillCircle(c.cr, lx, 1516, 9, gold, 0.95);
        Glow(c, lx, 1516, 80, gold, 0.3);
    }
    Vignette(c, 0.45);
}

void Louvre(Canvas& c) {
    const Palette& p = c.pal;
    const double ground = 1240;
    Sky(c, ground);
    Glow(c, 540, 1000, 800, p.glow, 0.5);
    Sun(c, 760, 1020, 48);
    Clouds(c, 4, 260, 700, Mix(p.skyLow, p.skyMid, 0.4), 0.3);
    // The palace wings with their mansard roofs.
    const Rgb palace = p.Layer(0.45);
    // The wings span -20 to 380 and 700 to 1100, so both stop 160 short of the middle line at 540.
    // The pyramid, painted afterwards, stands in front of that gap.
    for (int side = 0; side < 2; ++side) {
        const double x0 = side == 0 ? -20 : 700;
        FillRect(c.cr, x0, ground - 260, 400, 262, palace);
        // The roof leans in by 20 at each end and starts 2 below the top of the wall, so that
        // smoothing along the shared edge leaves no light line.
        Polygon(c.cr,
                {{x0, ground - 258}, {x0 + 20, ground - 320}, {x0 + 380, ground - 320}, {x0 + 400, ground - 258}});
        FillPath(c.cr, Mix(palace, p.near, 0.2));
        Windows(c, x0 + 10, ground - 240, 380, 210, 9, 3, p.IsNight() ? 0.7 : 0.15, Mix(palace, p.skyLow, 0.2));
        FillRect(c.cr, x0 + 150, ground - 380, 100, 70, Mix(palace, p.near, 0.2));
    }
    // The glass pyramid, its panes catching the sky.
    const double apexY = ground - 420;
    Polygon(c.cr, {{220, ground + 40}, {540, apexY}, {860, ground + 40}});
    // The gradient starts and ends at the heights of the apex and the base, so its full range
    // falls on the glass. At an opacity of 0.85 the palace still shows faintly through. FillPath
    // takes a flat colour, so here the source is set first and cairo_fill uses it.
    VerticalSource(c.cr, {{apexY, Mix(p.skyLow, Rgb{1, 1, 1}, 0.3)}, {ground + 40, Mix(p.skyMid, p.near, 0.35)}}, 0.85);
    cairo_fill(c.cr);
    Polygon(c.cr, {{540, apexY}, {860, ground + 40}, {600, ground + 40}});
    FillPath(c.cr, p.near, 0.25);
    cairo_set_line_width(c.cr, 2);
    // Each pass adds one level bar and one line from the apex to the base. The bar's half-width
    // grows with its depth, so its ends land on the sloping sides: for i = 6 it lies at 1050 and
    // runs from 380 to 700. The loop leaves out 0 and 12, which would only trace the edges.
    for (int i = 1; i < 12; ++i) {
        const double t = i / 12.0;
        cairo_move_to(c.cr, 540 - 320 * t, apexY + (ground + 40 - apexY) * t);
        cairo_line_to(c.cr, 540 + 320 * t, apexY + (ground + 40 - apexY) * t);
        cairo_move_to(c.cr, 540, apexY);
        cairo_line_to(c.cr, 220 + 640 * t, ground + 40);
    }
    SetColor(c.cr, p.near, 0.35);
    cairo_stroke(c.cr);
    // The paved court, then pools in front mirroring the pyramid.
    FillRect(c.cr, -10, ground + 40, kWidth + 20, 70, Mix(p.Layer(0.35), p.glow, 0.2));
    FillRect(c.cr, -10, ground + 104, kWidth + 20, 8, p.Layer(0.2));
    const double pool = ground + 110;
    Water(c, pool, Mix(p.skyLow, p.water, 0.4), p.water);
    Reflected(c, pool, 0.45, 400, [&] {
        // The base at pool - 70 equals ground + 40, the level where the pyramid itself stands. A
        // change to the height of the court has to keep the two equal.
        Polygon(c.cr, {{220, pool - 70}, {540, apexY + 40}, {860, pool - 70}});
        FillPath(c.cr, Mix(p.skyLow, p.near, 0.3));
    });
    Ripples(c, pool + 6, 1560, Mix(p.skyLow, Rgb{1, 1, 1}, 0.2), 0.22, 60);
    for (double fx : {150.0, 930.0}) {
        cairo_set_line_width(c.cr, 4);
        // Five jets leave the same nozzle and come down 24 apart, with k = 0 going straight up and
        // over itself. They share a single stroke, so the translucent white does not build up
        // where they start together.
        for (int k = -2; k <= 2; ++k) {
            cairo_move_to(c.cr, fx, 1400);
            cairo_curve_to(c.cr, fx + k * 6, 1320, fx + k * 20, 1330, fx + k * 24, 1420);
        }
        SetColor(c.cr, Rgb{1, 1, 1}, 0.45);
        cairo_stroke(c.cr);
    }
    FillBelowGradient(c.cr, {{-10, 1560}, {kWidth + 10, 1560}}, Mix(p.near, p.haze, 0.3), p.near, false);
    // The poles reach 1570, 10 below the edge of the paving at 1560, and are painted after it.
    for (int i = 0; i < 4; ++i) {
        const double lx = 120 + i * 280;
        FillRect(c.cr, lx - 3, 1430, 6, 140, p.near);
        FillCircle(c.cr, lx, 1424, 10, p.light, 0.9);
        Glow(c, lx, 1424, 90, p.light, 0.3);
    }
    Vignette(c, 0.45);
}

// r is half the width at the foot and h the nominal height. The curve peaks at 1.05 h, and the
// lantern and ball add about 0.67 r on top. For r = 95 and h = 230 the whole thing rises about 305
// above baseY. The first control point sits directly above each foot, so the sides start out
// upright.
void Dome(cairo_t* cr, double x, double baseY, double r, double h, Rgb color) {
    cairo_move_to(cr, x - r, baseY);
    cairo_curve_to(cr, x - r, baseY - h * 0.7, x - r * 0.3, baseY - h, x, baseY - h * 1.05);
    cairo_curve_to(cr, x + r * 0.3, baseY - h, x + r, baseY - h * 0.7, x + r, baseY);
    cairo_close_path(cr);
    FillPath(cr, color);
    FillRect(cr, x - r * 0.12, baseY - h * 1.05 - r * 0.5, r * 0.24, r * 0.5, color);
    FillCircle(cr, x, baseY - h * 1.05 - r * 0.55, r * 0.12, color);
}

// The basilica goes on top of the hill first, then the rows of houses from far to near, so that
// each row covers the feet of the one behind. The steps follow and cut through the houses, and the
// lamps and trees stand in front of everything.
void Montmartre(Canvas& c) {
    const Palette& p = c.pal;
    Sky(c, 1200);
    Glow(c, 800, 1050, 700, p.glow, 0.5);
    Sun(c, 820, 1080, 48);
    Clouds(c, 5, 260, 780, Mix(p.skyLow, Rgb{1, 1, 1}, 0.35), 0.32);
    // The hill, Sacre-Coeur white on its top.
    std::vector<Pt> hill{{-20, 1150}, {200, 1080}, {400, 1000},        {540, 985},
                         {700, 1000}, {900, 1090}, {kWidth + 20, 1160}};
    FillBelowGradient(c.cr, hill, p.Layer(0.45), p.Layer(0.3));
    const Rgb basilica = Mix(Rgb{0.97, 0.95, 0.93}, p.skyMid, 0.3);
    const Rgb shade = Mix(basilica, p.skyMid, 0.35);
    const double base = 990;
    FillRect(c.cr, 400, base - 160, 280, 162, basilica);
    Dome(c.cr, 540, base - 160, 95, 230, basilica);
    // This drum is drawn after the big dome on purpose: it spans 790 to 834 and covers the flat
    // lower edge of the dome at 830.
    FillRect(c.cr, 450, base - 200, 180, 44, basilica);
    Dome(c.cr, 420, base - 150, 40, 90, shade);
    Dome(c.cr, 660, base - 150, 40, 90, shade);
    FillRect(c.cr, 690, base - 300, 40, 300, shade);
    Dome(c.cr, 710, base - 300, 26, 60, shade);
    for (int i = 0; i < 3; ++i) FillRect(c.cr, 470 + i * 50, base - 140, 24, 90, Mix(basilica, p.skyTop, 0.4), 0.6);
    // Houses climbing the slope, steps down the middle, trees between.
    for (int row = 0; row < 5; ++row) {
        const double y = 1100 + row * 120;
        // Nearer rows take a lower layer value, from 0.36 down to 0.08, which sets each row off
        // against the one behind it.
        const Rgb wall = p.Layer(0.36 - row * 0.07);
        // Odd rows start 70 further right, so that houses do not line up in columns. The step to
        // the next house is drawn at random in the loop header, which means it is also taken when
        // a house is skipped.
        for (double x = -40 + (row % 2) * 70; x < kWidth + 60; x += c.rng.Range(120, 170)) {
            // Leaves room for the steps, 80 to each side of the middle in the first row and 200 in
            // the last. Only the centre of a house is tested, so a wall may still reach into the
            // gap; the steps are painted later and cover it. A skipped house draws no width or
            // height from c.rng.
            if (std::abs(x - 540) < 80 + row * 30) continue;
            const double w = c.rng.Range(100, 150);
            const double h = c.rng.Range(140, 220);
            // The wall goes on for 130 below the row's level. Rows are 120 apart, so it reaches
            // past the level of the next row and leaves no hillside showing between them.
            FillRect(c.cr, x - w / 2, y - h, w, h + 130, wall);
            Polygon(c.cr, {{x - w / 2 - 6, y - h},
                           {x - w / 2 + 14, y - h - 40},
                           {x + w / 2 - 14, y - h - 40},
                           {x + w / 2 + 6, y - h}});
            FillPath(c.cr, Mix(wall, p.near, 0.3));
            FillRect(c.cr, x - w * 0.1, y - h - 64, 16, 30, Mix(wall, p.near, 0.3));
            Windows(c, x - w / 2 + 8, y - h + 10, w - 16, h - 30, 3, 3, 0.3, Mix(wall, p.skyLow, 0.15));
        }
    }
    const Rgb step = Mix(p.Layer(0.3), p.glow, 0.15);
    for (int i = 0; i < 22; ++i) {
        const double t = i / 22.0;
        // The exponent above 1 packs the steps tightly at the top and spreads them towards the
        // viewer. Halfway, at t = 0.5, a step lies at about 1375, is 320 wide and 20 high, against
        // 60 wide and 10 high for the first one.
        const double y = 1010 + 900 * std::pow(t, 1.3);
        const double half = 30 + 260 * t;
        FillRect(c.cr, 540 - half, y, half * 2, 10 + 20 * t, i % 2 ? step : Mix(step, p.near, 0.3));
    }
    for (int i = 0; i < 6; ++i) {
        const double y = 1200 + i * 130;
        // The pairs move apart by 60 on each side as they come nearer, from 60 off the middle to
        // 360, following the widening of the steps.
        const double half = 60 + 60 * i;
        for (int side = -1; side <= 1; side += 2) {
            FillRect(c.cr, 540 + side * half - 3, y - 100, 6, 100, p.near);
            FillCircle(c.cr, 540 + side * half, y - 104, 8, p.light, 0.9);
        }
    }
    Tree(c, 80, 1900, 520, p.near);
    Tree(c, 1000, 1920, 480, p.near);
    Vignette(c, 0.45);
}

// The church stands on base, 60 above the river, and the embankment painted near the end of the
// callback fills the space between. Nave, spire and buttresses come first because the west front
// has to overlap them.
void NotreDame(Canvas& c) {
    const Palette& p = c.pal;
    const double river = 1360;
    Sky(c, river);
    Clouds(c, 9, 150, 900, Mix(p.skyMid, p.skyLow, 0.4), 0.45);
    Water(c, river, Mix(p.skyLow, p.water, 0.45), p.water);
    Reflected(c, river, 0.45, 420, [&] {
        const Rgb stone = p.Layer(0.4);
        const Rgb dark = Mix(stone, p.near, 0.35);
        const double base = river - 60;
        // The nave and the spire behind the towers.
        FillRect(c.cr, 560, base - 360, 440, 362, Mix(stone, p.haze, 0.2));
        Polygon(c.cr, {{560, base - 358}, {780, base - 470}, {1000, base - 358}});
        FillPath(c.cr, Mix(stone, p.haze, 0.2));
        Polygon(c.cr, {{800, base - 460}, {812, base - 760}, {824, base - 460}});
        FillPath(c.cr, Mix(stone, p.haze, 0.2));
        // Flying buttresses along the nave.
        cairo_set_line_width(c.cr, 8);
        // The five arcs start 85 apart, and the last one ends at 996, just inside the nave's right
        // edge at 1000. They are collected into one path and stroked once.
        for (int i = 0; i < 5; ++i) {
            const double bx = 620 + i * 85;
            cairo_move_to(c.cr, bx, base - 300);
            cairo_curve_to(c.cr, bx + 10, base - 220, bx + 30, base - 170, bx + 36, base - 100);
        }
        SetColor(c.cr, Mix(stone, p.haze, 0.2));
        cairo_stroke(c.cr);
        // The west front: two square towers and the rose window.
        FillRect(c.cr, 100, base - 620, 150, 622, stone);
        FillRect(c.cr, 430, base - 620, 150, 622, stone);
        FillRect(c.cr, 92, base - 632, 166, 14, dark);
        FillRect(c.cr, 422, base - 632, 166, 14, dark);
        // The middle block is 10 units wider than the gap on each side, so it runs into both
        // towers and no background shows through.
        FillRect(c.cr, 240, base - 470, 200, 472, stone);
        // The open gallery between the towers.
        for (int k = 0; k < 6; ++k) FillRect(c.cr, 248 + k * 32, base - 520, 10, 52, stone);
        FillRect(c.cr, 240, base - 530, 200, 12, stone);
        for (int side = 0; side < 2; ++side) {
            const double tx = side == 0 ? 100 : 430;
            // Two openings per tower, each 40 wide. In the left tower they span 130 to 170 and 180
            // to 220, which leaves 30 of stone on either side. The half circle from kPi to 2 * kPi
            // bulges upwards, because y grows downwards. All four wait in the path for the single
            // fill after the loops.
            for (int k = 0; k < 2; ++k) {
                const double wx = tx + 30 + k * 50;
                cairo_move_to(c.cr, wx, base - 440);
                cairo_line_to(c.cr, wx, base - 590);
                cairo_arc(c.cr, wx + 20, base - 590, 20, kPi, 2 * kPi);
                cairo_line_to(c.cr, wx + 40, base - 440);
                cairo_close_path(c.cr);
            }
        }
        FillPath(c.cr, dark);
        FillCircle(c.cr, 340, base - 330, 80, dark);
        // The glass is smaller than the dark disc behind it, 64 against 80, which leaves a rim of
        // 16. The twelve spokes below use the same 64 and end where the glass does.
        FillCircle(c.cr, 340, base - 330, 64, Mix(p.light, p.accent, 0.4), p.IsNight() ? 0.8 : 0.35);
        cairo_set_line_width(c.cr, 3);
        for (int k = 0; k < 12; ++k) {
            const double a = k * kPi / 6;
            cairo_move_to(c.cr, 340, base - 330);
            cairo_line_to(c.cr, 340 + std::cos(a) * 64, base - 330 + std::sin(a) * 64);
        }
        SetColor(c.cr, dark);
        cairo_stroke(c.cr);
        // The portals are centred on 190, 340 and 490. The middle one shares its x with the rose
        // window, so the two have to move together.
        for (int k = 0; k < 3; ++k) {
            const double dx = 190 + k * 150;
            cairo_move_to(c.cr, dx - 40, base);
            cairo_line_to(c.cr, dx - 40, base - 120);
            cairo_arc(c.cr, dx, base - 120, 40, kPi, 2 * kPi);
            cairo_line_to(c.cr, dx + 40, base);
            cairo_close_path(c.cr);
        }
        FillPath(c.cr, dark);
        // Reaches from the foot of the church to 2 below the waterline, so the bank meets the
        // river without a gap.
        FillRect(c.cr, -20, base, kWidth + 40, 62, Mix(stone, p.near, 0.3));
        Forest(c, TreeKind::Round, 560, kWidth + 40, base + 10, 140, 200, 5, p.Layer(0.25));
    });
    Ripples(c, river + 6, kHeight, Mix(p.skyLow, Rgb{1, 1, 1}, 0.2), 0.22, 100);
    // The quay in front.
    FillBelowGradient(c.cr, {{-10, 1720}, {kWidth + 10, 1720}}, Mix(p.near, p.haze, 0.2), p.near, false);
    for (int i = 0; i < 4; ++i) {
        const double lx = 140 + i * 270;
        FillRect(c.cr, lx - 4, 1560, 8, 170, p.near);
        FillCircle(c.cr, lx, 1554, 11, p.light, 0.9);
        Glow(c, lx, 1554, 100, p.light, 0.3);
    }
    Vignette(c, 0.45);
}

}  // namespace

// Each entry stores a function that takes nothing but the canvas. That is why the tower itself,
// which needs a position, scale and colours, is drawn through EiffelScene.
void AddParis(SceneTable& t) {
    t["backgrounds/paris_eiffel_tower"] = {Mood::Night, 0, EiffelScene};
    t["backgrounds/paris_louvre"] = {Mood::Dusk, 0, Louvre};
    t["backgrounds/paris_montmartre"] = {Mood::Dawn, 15, Montmartre};
    t["backgrounds/paris_notre_dame"] = {Mood::Dawn, -10, NotreDame};
}

}  // namespace Artgen
