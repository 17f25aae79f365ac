// Rome: the Colosseum, the Trevi fountain, the Pantheon by night, St Peter's, the Forum.
#include <cmath>

#include "artgen/Scene.h"

namespace Artgen {

namespace {

// An arched opening, its foot at (x, y).
void ArchPath(cairo_t* cr, double x, double y, double w, double h) {
    // Only adds a closed shape to the current path and paints nothing, so several arches can be
    // collected and filled at once. h includes the round top, whose radius is w / 2: an arch 34
    // wide and 90 high has 73 of straight side and 17 of curve. h should be at least w / 2, or the
    // sides run downwards.
    cairo_move_to(cr, x - w / 2, y);
    cairo_line_to(cr, x - w / 2, y - h + w / 2);
    cairo_arc(cr, x, y - h + w / 2, w / 2, kPi, 2 * kPi);
    cairo_line_to(cr, x + w / 2, y);
    cairo_close_path(cr);
}

// h measures the shaft alone. The foot block lies within it, but the capital rises another 0.35 w
// above it, so a column of h = 460 and w = 44 is about 475 high. Allow for that when placing
// something on top.
void Column(cairo_t* cr, double x, double baseY, double h, double w, Rgb color) {
    FillRect(cr, x - w * 0.7, baseY - w * 0.4, w * 1.4, w * 0.4, color);
    FillRect(cr, x - w / 2, baseY - h, w, h, color);
    FillRect(cr, x - w * 0.75, baseY - h - w * 0.35, w * 1.5, w * 0.4, color);
}

// The inner ring is painted before the outer wall, so it remains visible only where the wall is
// broken down on the right. Trees, grass and path follow and cover the foot of the building.
void Colosseum(Canvas& c) {
    const Palette& p = c.pal;
    const double ground = 1300;
    Sky(c, ground);
    Glow(c, 820, 1000, 700, p.glow, 0.5);
    Sun(c, 820, 1010, 56);
    Clouds(c, 5, 280, 760, Mix(p.skyLow, p.skyMid, 0.4), 0.35);
    Skyline(c, -20, kWidth + 20, ground - 60, 50, 140, 60, 120, p.Layer(0.8), 0.0);
    const Rgb stone = Mix(p.Layer(0.35), p.glow, 0.12);
    const Rgb hollow = Mix(stone, p.near, 0.55);
    const Rgb inner = Mix(stone, p.skyLow, 0.3);
    // The inner ring showing through the broken side.
    FillRect(c.cr, 600, ground - 530, 420, 530, Mix(stone, p.haze, 0.35));
    for (int i = 0; i < 7; ++i) {
        ArchPath(c.cr, 630 + i * 58, ground - 380, 34, 90);
        ArchPath(c.cr, 630 + i * 58, ground - 230, 34, 90);
    }
    FillPath(c.cr, Mix(hollow, p.skyLow, 0.3));
    // The outer wall: high on the left, broken in steps to the right.
    const double x0 = 50, x1 = 1030;
    // Gives the top edge of the outer wall at x. It drops in steps at about 589, 716 and 854. The
    // outline and the placing of the arches both ask this function, so they cannot disagree about
    // where the wall ends.
    auto wallTop = [&](double x) {
        const double t = (x - x0) / (x1 - x0);
        if (t < 0.55) return ground - 700.0;
        if (t < 0.68) return ground - 560.0;
        if (t < 0.82) return ground - 450.0;
        return ground - 340.0;
    };
    std::vector<Pt> wall{{x0, ground}};
    // One point every 10 units. Those beyond 580 get a random shift of up to 6, which roughens the
    // broken part, while the intact part on the left keeps a straight edge.
    for (double x = x0; x <= x1; x += 10) wall.push_back(Pt{x, wallTop(x) + (x > 580 ? c.rng.Range(-6, 6) : 0)});
    wall.push_back(Pt{x1, ground});
    Polygon(c.cr, wall);
    FillPath(c.cr, stone);
    // The wall is traced a second time because filling it used up the path. With the clip in
    // place, the cornices can be drawn across the full width and still end at the broken edge.
    cairo_save(c.cr);
    Polygon(c.cr, wall);
    cairo_clip(c.cr);
    // Three tiers of arches, narrowing toward the sides as the oval turns away.
    const double tierH = 172;
    for (int tier = 0; tier < 4; ++tier) {
        const double foot = ground - tier * tierH - 8;
        FillRect(c.cr, x0, foot - tierH + 6, x1 - x0, 8, Mix(stone, p.near, 0.2));
        // The arches sit at equal angles around a curved front. The sine places them and the
        // cosine narrows them: k = 0 gives x = 540 and a width of 52, k = 9 about 1003 and 9. That
        // crowding at the sides is what makes the wall look round.
        for (int k = -9; k <= 9; ++k) {
            const double th = k * 0.155;
            const double x = 540 + 470 * std::sin(th);
            const double w = 52 * std::cos(th);
            // Leaves out an arch whose tier would come within 10 of the top of the wall. For the
            // third tier the upper limit is 776, so arches remain where the wall tops out at 600
            // or 740 but not where it drops to 850. The first tier, with its limit at 1120, fits
            // everywhere.
            if (foot - tierH < wallTop(x) + 10) continue;
            if (tier == 3) {
                FillRect(c.cr, x - w * 0.25, foot - 100, w * 0.5, 44, hollow);
                continue;
            }
            ArchPath(c.cr, x, foot, w, 128);
            // Arches above the ground tier and right of 600 use the colour mixed with sky, so that
            // they read as openings with light behind them.
            FillPath(c.cr, x > 600 && tier > 0 ? inner : hollow);
            FillRect(c.cr, x + w * 0.55, foot - 140, w * 0.14, 140, Mix(stone, p.glow, 0.2), 0.5);
        }
    }
    // Ends the clip. The trees, grass and path would otherwise show only inside the outline of the
    // wall.
    cairo_restore(c.cr);
    // Stone pines and cypresses around, dark against the wall.
    Forest(c, TreeKind::StonePine, -60, 260, ground + 40, 300, 380, 3, p.Layer(0.15));
    Forest(c, TreeKind::Cypress, 880, 1100, ground + 40, 260, 340, 3, p.Layer(0.15));
    FillBelowGradient(c.cr, RidgeLine(c.rng, -20, kWidth + 20, ground + 40, 30, 600, false), p.Layer(0.15), p.near);
    // A path leading up to it through the grass.
    Polygon(c.cr, {{470, ground + 50}, {610, ground + 50}, {900, kHeight + 10}, {180, kHeight + 10}});
    VerticalSource(c.cr, {{ground + 50, Mix(p.Layer(0.2), p.glow, 0.2)}, {kHeight, Mix(p.near, p.haze, 0.15)}});
    cairo_fill(c.cr);
    Forest(c, TreeKind::Round, -80, 200, 1700, 160, 240, 3, p.near);
    Forest(c, TreeKind::Round, 880, 1160, 1720, 150, 230, 3, p.near);
    Vignette(c, 0.45);
}

// The head is centred at 0.9 h with a radius of 0.1 h, so the figure is exactly h tall and its
// shoulders at 0.8 h touch the head. The right side sticks out a little further than the left,
// which keeps it from looking like a skittle.
void Statue(cairo_t* cr, double x, double baseY, double h, Rgb color) {
    FillCircle(cr, x, baseY - h * 0.9, h * 0.1, color);
    Polygon(cr, {{x - h * 0.12, baseY},
                 {x - h * 0.16, baseY - h * 0.5},
                 {x - h * 0.08, baseY - h * 0.8},
                 {x + h * 0.08, baseY - h * 0.8},
                 {x + h * 0.18, baseY - h * 0.55},
                 {x + h * 0.12, baseY}});
    FillPath(cr, color);
}

// Works in two coordinate systems. Sky and side houses use canvas positions; everything after the
// Frame is relative to (540, 1250). The surface of the basin at 40 therefore lies at 1290 on the
// canvas, and code moved across that line has to be converted.
void TreviFountain(Canvas& c) {
    const Palette& p = c.pal;
    Sky(c, 900);
    Clouds(c, 3, 160, 420, Mix(p.skyLow, Rgb{1, 1, 1}, 0.5), 0.4);
    const Rgb stone = Mix(Rgb{0.94, 0.9, 0.82}, p.skyLow, 0.25);
    const Rgb shade = Mix(stone, p.near, 0.3);
    const Rgb deep = Mix(stone, p.near, 0.55);
    // The houses of the square on both sides, warm plaster.
    for (int side = 0; side < 2; ++side) {
        // The houses leave the space from 220 to 860 open. The palace covers 210 to 870 and
        // overlaps each of them by 10.
        const double x = side == 0 ? -10 : 860;
        // Only the hue comes from the accent. Saturation and lightness are fixed, so the plaster
        // stays muted whatever the palette, and the right-hand house is mixed a little further
        // towards p.near.
        const Rgb wall = Mix(Hsl(ToHsl(p.accent).h, 0.5, 0.5), p.near, 0.35 + side * 0.08);
        FillRect(c.cr, x, 520, 230, 1000, wall);
        FillRect(c.cr, x, 500, 230, 26, Mix(wall, p.near, 0.4));
        Windows(c, x + 20, 560, 190, 600, 3, 6, 0.0, Mix(wall, p.near, 0.5));
    }
    // The palace front: a triumphal arch with columns and an attic with statues.
    Frame f(c, 540, 1250, 1);  // the vignette below is drawn in the same frame, centred on the fountain
    FillRect(c.cr, -330, -720, 660, 720, stone);
    FillRect(c.cr, -350, -740, 700, 30, shade);
    FillRect(c.cr, -300, -850, 600, 110, stone);
    FillRect(c.cr, -310, -862, 620, 16, shade);
    // Four figures 140 apart, centred on the middle axis, with their feet at -862 on the top edge
    // of the attic.
    for (int i = 0; i < 4; ++i) Statue(c.cr, -210 + i * 140, -862, 70, shade);
    Windows(c, -320, -690, 110, 560, 2, 4, 0.0, deep);
    Windows(c, 210, -690, 110, 560, 2, 4, 0.0, deep);
    for (double cx : {-190.0, -120.0, 120.0, 190.0}) Column(c.cr, cx, -30, 640, 34, shade);
    ArchPath(c.cr, 0, -200, 170, 430);
    FillPath(c.cr, deep);
    Statue(c.cr, 0, -220, 200, Mix(stone, Rgb{1, 1, 1}, 0.3));
    Statue(c.cr, -155, -300, 90, shade);
    Statue(c.cr, 155, -300, 90, shade);
    // Rocks and cascades down to the basin.
    for (int i = 0; i < 12; ++i) {
        // The values are drawn in the order written: height, width, y, x. Boulders overlap as they
        // come. Those that reach below 0 are covered by the edge of the basin, which is painted
        // after them.
        const double h = c.rng.Range(40, 90), w = c.rng.Range(90, 200), y = c.rng.Range(-60, 10),
                     x = c.rng.Range(-300, 300);
        Boulder(c, x, y, w, h, shade, stone);
    }
    const Rgb water = Hsl(185, 0.45, 0.45);
    // Each fall starts at -200, the foot of the central arch, and widens from 60 to 80 on its way
    // to the basin. The feet of neighbouring falls overlap by 20, so they merge at the bottom. The
    // gradient depends only on height and is the same for all three.
    for (double wx : {-60.0, 0.0, 60.0}) {
        cairo_move_to(c.cr, wx - 30, -200);
        cairo_line_to(c.cr, wx + 30, -200);
        cairo_line_to(c.cr, wx + 40, 0);
        cairo_line_to(c.cr, wx - 40, 0);
        cairo_close_path(c.cr);
        VerticalSourceAlpha(c.cr, {{-200, Rgb{1, 1, 1}, 0.8}, {0, water, 0.8}});
        cairo_fill(c.cr);
    }
    // The basin, turquoise and bright.
    FillRect(c.cr, -560, 0, 1120, 40, shade);
    FillRect(c.cr, -560, 40, 1120, 300, water);
    VerticalSourceAlpha(c.cr, {{40, Mix(water, Rgb{1, 1, 1}, 0.3), 1}, {340, Mix(water, p.near, 0.4), 1}});
    cairo_rectangle(c.cr, -560, 40, 1120, 300);
    cairo_fill(c.cr);
    cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
    // Short glints, each with its own stroke, so that they add up and look brighter where they
    // cross.
    for (int i = 0; i < 60; ++i) {
        const double y = c.rng.Range(50, 330);
        const double x = c.rng.Range(-540, 540);
        cairo_move_to(c.cr, x, y);
        cairo_line_to(c.cr, x + c.rng.Range(20, 70), y);
        cairo_set_line_width(c.cr, 3);
        SetColor(c.cr, Rgb{1, 1, 1}, 0.3);
        cairo_stroke(c.cr);
    }
    FillRect(c.cr, -560, 330, 1120, 50, shade);
    // Cobbles of the square, smaller as they go back.
    FillRect(c.cr, -560, 380, 1120, 400, Mix(p.near, stone, 0.22));
    // Rows and stones grow towards the viewer. The comma runs left to right, so y moves on by the
    // old size before size grows: y goes from 400 to 419.2, size becomes 17.92, and the next row
    // lies at about 440.7.
    for (double y = 400, size = 16; y < 700; y += size * 1.2, size *= 1.12) {
        // Each row starts at a random offset of up to one stone, which breaks up the vertical
        // joints. Stones are 1.6 sizes apart with a radius of 0.55, leaving half a size between
        // them.
        for (double x = -560 + c.rng.Range(0, size); x < 560; x += size * 1.6) {
            // Without a new sub-path cairo would join each circle to the last one with a straight
            // line, and the fill would cover the wedges in between.
            cairo_new_sub_path(c.cr);
            cairo_arc(c.cr, x, y, size * 0.55, 0, 2 * kPi);
        }
    }
    FillPath(c.cr, Mix(p.near, stone, 0.3), 0.35);
    for (int i = 0; i < 14; ++i) FillCircle(c.cr, -520 + i * 80, 342, 6, Mix(p.light, Rgb{1, 1, 1}, 0.4), 0.6);
    Vignette(c, 0.45);
}

// The dome is painted first and the portico in front of it. Inside the portico the order is the
// dark recess, the light rising from the ground, and then the columns, which have to stay on top
// of both.
void Pantheon(Canvas& c) {
    const Palette& p = c.pal;
    const double ground = 1300;
    Sky(c, ground);
    Stars(c, 140, 800);
    Moon(c, 240, 320, 50, 0.0);
    const Rgb stone = p.Layer(0.35);
    const Rgb lit = Mix(stone, p.light, 0.35);
    // The dome behind the portico.
    cairo_new_sub_path(c.cr);
    // A half disc with its flat side at ground - 430. The band drawn from ground - 470 to ground -
    // 410 covers that edge and works as the base of the dome.
    cairo_arc(c.cr, 540, ground - 430, 330, kPi, 2 * kPi);
    FillPath(c.cr, Mix(stone, p.near, 0.15));
    for (int i = 0; i < 4; ++i) {
        cairo_new_sub_path(c.cr);
        cairo_arc(c.cr, 540, ground - 430, 330 - i * 4, kPi + 0.2 + i * 0.55, kPi + 0.25 + i * 0.55);
        cairo_line_to(c.cr, 540, ground - 430);
        cairo_close_path(c.cr);
    }
    FillRect(c.cr, 200, ground - 470, 680, 60, Mix(stone, p.near, 0.2));
    FillCircle(c.cr, 540, ground - 760, 28, Mix(stone, p.near, 0.2));
    // The portico: pediment and eight columns, lit from below.
    FillRect(c.cr, 170, ground - 560, 740, 80, stone);
    Polygon(c.cr, {{150, ground - 560}, {540, ground - 720}, {930, ground - 560}});
    FillPath(c.cr, stone);
    Polygon(c.cr, {{230, ground - 574}, {540, ground - 700}, {850, ground - 574}});
    FillPath(c.cr, Mix(stone, p.near, 0.25));
    FillRect(c.cr, 170, ground - 480, 740, 480, Mix(p.near, stone, 0.35));
    // The light fades from 0.35 at the ground to nothing at the top of the recess. The source is
    // set before the rectangle is added, which is fine because cairo keeps source and path apart.
    VerticalSourceAlpha(c.cr, {{ground - 480, p.light, 0}, {ground, p.light, 0.35}});
    cairo_rectangle(c.cr, 170, ground - 480, 740, 480);
    cairo_fill(c.cr);
    // A spacing of 95.7 spreads the eight columns from 205 to about 875, which leaves 35 to the
    // edge of the recess at both ends. With its capital each one rises about 475, just under the
    // beam at 480.
    for (int i = 0; i < 8; ++i) Column(c.cr, 205 + i * 95.7, ground, 460, 44, lit);
    // The square: the fountain with its obelisk, lamps, and warm light on the stones.
    FillBelowGradient(c.cr, {{-10, ground}, {kWidth + 10, ground}}, Mix(p.near, p.light, 0.12), p.near, false);
    Glow(c, 540, ground + 40, 600, p.light, 0.25);
    const Rgb dark = Mix(p.near, stone, 0.1);
    // Base, basin block and shaft each overlap the piece below by a few units, so that the
    // monument reads as a single silhouette.
    FillRect(c.cr, 380, 1560, 320, 40, dark);
    FillRect(c.cr, 420, 1480, 240, 84, dark);
    FillRect(c.cr, 515, 1140, 50, 342, dark);
    Polygon(c.cr, {{515, 1142}, {540, 1090}, {565, 1142}});
    FillPath(c.cr, dark);
    for (double lx : {120.0, 960.0}) {
        FillRect(c.cr, lx - 4, 1320, 8, 300, dark);
        FillCircle(c.cr, lx, 1314, 14, p.light, 0.95);
        Glow(c, lx, 1314, 140, p.light, 0.35);
    }
    Vignette(c, 0.45);
}

// Drawn in its own units around the middle of the front steps, with the cross ending at 1080. At
// the scale of 0.72 used by Vatican() it rises about 778 above the ground, to roughly 462 on the
// canvas. The frame ends with this function, so the caller goes on in canvas coordinates.
void SaintPeters(Canvas& c, double x, double baseY, double s, Rgb color, Rgb lit) {
    cairo_t* cr = c.cr;
    Frame f(c, x, baseY, s);
    // Drum, dome, lantern and cross.
    FillRect(cr, -200, -620, 400, 160, color);
    cairo_move_to(cr, -190, -620);
    cairo_curve_to(cr, -190, -820, -90, -900, 0, -905);
    cairo_curve_to(cr, 90, -900, 190, -820, 190, -620);
    cairo_close_path(cr);
    FillPath(cr, color);
    cairo_set_line_width(cr, 4);
    // Seven ribs start 52 apart at the drum and come together 4 apart under the lantern, following
    // the swelling of the dome.
    for (int i = -3; i <= 3; ++i) {
        cairo_move_to(cr, i * 52, -620);
        cairo_curve_to(cr, i * 48, -760, i * 24, -870, i * 4, -900);
    }
    SetColor(cr, Mix(color, lit, 0.25));
    cairo_stroke(cr);
    FillRect(cr, -30, -985, 60, 85, color);
    Polygon(cr, {{-36, -985}, {0, -1030}, {36, -985}});
    FillPath(cr, color);
    FillRect(cr, -3, -1080, 6, 56, color);
    FillRect(cr, -16, -1062, 32, 6, color);
    for (int i = 0; i < 8; ++i) FillRect(cr, -180 + i * 48, -600, 18, 110, lit, 0.45);
    // The facade with its columns and the statues along the top.
    FillRect(cr, -460, -420, 920, 420, color);
    FillRect(cr, -480, -440, 960, 26, color);
    for (int i = 0; i < 13; ++i) FillCircle(cr, -450 + i * 75, -452, 12, color);
    for (int i = 0; i < 8; ++i) FillRect(cr, -400 + i * 114, -400, 30, 400, Mix(color, lit, 0.3), 0.6);
    // The doorways repeat every 114, the same step as the pilasters, so each falls between two of
    // them. The first runs from -254 to -202, between pilasters that end at -256 and begin at
    // -172.
    for (int i = 0; i < 5; ++i) ArchPath(cr, -228 + i * 114, 0, 52, 150);
    FillPath(cr, Mix(color, Rgb{0, 0, 0}, 0.3));
    Polygon(cr, {{-120, -440}, {0, -510}, {120, -440}});
    FillPath(cr, color);
}

void Vatican(Canvas& c) {
    const Palette& p = c.pal;
    const double ground = 1240;
    Sky(c, ground);
    Glow(c, 540, 800, 800, p.glow, 0.45);
    Sun(c, 250, 700, 44);
    Clouds(c, 5, 240, 700, Mix(p.skyLow, Rgb{1, 1, 1}, 0.3), 0.32);
    const Rgb lit = Mix(p.light, p.sun, 0.5);
    SaintPeters(c, 540, ground, 0.72, p.Layer(0.38), lit);
    // Bernini's colonnade sweeping out around the square.
    const Rgb colonnade = p.Layer(0.25);
    // side is -1 or 1 and multiplies every offset from x = 540, so one set of numbers draws both
    // arms as mirror images.
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 16; ++i) {
            // Dividing by 15 and not by 16 makes the last column reach t = 1. Between the ends a
            // column grows from 170 to 290 high and from 18 to 28 wide, while its foot comes down
            // by 130 towards the viewer. The sine makes the sideways steps shrink, which bends the
            // row.
            const double t = i / 15.0;
            const double x = 540 + side * (280 + 280 * std::sin(t * kPi / 2));
            const double y = ground + 130 * t;
            const double h = 170 + 120 * t;
            FillRect(c.cr, x - 9 - 5 * t, y - h, 18 + 10 * t, h, colonnade);
        }
        // The beam runs outwards along its upper edge and back along the lower one. It covers the
        // tops of the first and last columns, which lie at ground - 170 and ground - 160.
        cairo_move_to(c.cr, 540 + side * 270, ground - 180);
        cairo_curve_to(c.cr, 540 + side * 420, ground - 190, 540 + side * 540, ground - 150, 540 + side * 580,
                       ground - 170 + 10);
        cairo_line_to(c.cr, 540 + side * 580, ground - 130);
        cairo_curve_to(c.cr, 540 + side * 540, ground - 110, 540 + side * 420, ground - 150, 540 + side * 270,
                       ground - 150);
        cairo_close_path(c.cr);
        FillPath(c.cr, colonnade);
        for (int i = 0; i < 9; ++i) {
            Statue(c.cr, 540 + side * (290 + i * 32), ground - 175 - (i > 5 ? 0 : 5), 34, colonnade);
        }
    }
    // The square, the obelisk in the middle and the two fountains.
    FillBelowGradient(c.cr, {{-10, ground + 2}, {kWidth + 10, ground + 2}}, Mix(p.Layer(0.3), p.glow, 0.15), p.near,
                      false);
    cairo_set_line_width(c.cr, 3);
    // Sixteen rays, 22.5 degrees apart. They reach 900 sideways but only 300 up and down, so the
    // pattern looks as if it lay flat on the square.
    for (int i = 0; i < 16; ++i) {
        const double a = i * kPi / 8;
        cairo_move_to(c.cr, 540, 1500);
        cairo_line_to(c.cr, 540 + std::cos(a) * 900, 1500 + std::sin(a) * 300);
    }
    SetColor(c.cr, Mix(p.near, p.haze, 0.3), 0.35);
    cairo_stroke(c.cr);
    const Rgb dark = p.Layer(0.1);
    FillRect(c.cr, 500, 1470, 80, 40, dark);
    Polygon(c.cr, {{520, 1472}, {528, 1120}, {552, 1120}, {560, 1472}});
    FillPath(c.cr, dark);
    Polygon(c.cr, {{528, 1122}, {540, 1090}, {552, 1122}});
    FillPath(c.cr, dark);
    for (double fx : {230.0, 850.0}) {
        FillRect(c.cr, fx - 70, 1470, 140, 26, dark);
        FillRect(c.cr, fx - 12, 1400, 24, 72, dark);
        // Jets arching over into the basin.
        cairo_set_line_width(c.cr, 4);
        // Seven jets rise from just inside the top of the pedestal and spread to both sides. They
        // form one path, so the translucent white does not pile up at the nozzle.
        for (int k = -3; k <= 3; ++k) {
            cairo_move_to(c.cr, fx, 1402);
            cairo_curve_to(c.cr, fx + k * 8, 1340, fx + k * 22, 1350, fx + k * 26, 1468);
        }
        SetColor(c.cr, Mix(Rgb{1, 1, 1}, p.skyLow, 0.3), 0.55);
        cairo_stroke(c.cr);
        SoftPuff(c, fx, 1470, 70, Rgb{1, 1, 1}, 0.2);
    }
    Vignette(c, 0.45);
}

// The depth comes from layer values that fall from 0.85 for the hills to 0.12 for the ground in
// front. The columns are painted after the arch, and the ground after both, so its edge can
// overlap their surroundings.
void RomanForum(Canvas& c) {
    const Palette& p = c.pal;
    const double ground = 1320;
    Sky(c, ground);
    Glow(c, 300, 1080, 700, p.glow, 0.55);
    Sun(c, 300, 1100, 58);
    Clouds(c, 4, 300, 800, Mix(p.skyLow, p.skyMid, 0.4), 0.3);
    Ridge(c, ground - 120, 90, 800, p.Layer(0.85));
    Skyline(c, -20, kWidth + 20, ground - 80, 40, 130, 50, 110, p.Layer(0.72), 0.0);
    Forest(c, TreeKind::StonePine, -40, kWidth + 40, ground - 40, 200, 280, 6, p.Layer(0.6));
    const Rgb stone = p.Layer(0.3);
    // The Arch of Septimius Severus.
    FillRect(c.cr, 560, ground - 360, 420, 362, stone);
    FillRect(c.cr, 545, ground - 420, 450, 66, stone);
    // The wide passage is centred on the arch at 770, and the narrow ones lie 140 to each side.
    // All three share one fill, tinted with sky so that they look open.
    ArchPath(c.cr, 770, ground, 130, 260);
    ArchPath(c.cr, 630, ground, 60, 150);
    ArchPath(c.cr, 910, ground, 60, 150);
    FillPath(c.cr, Mix(stone, p.skyLow, 0.35));
    for (double cx : {600.0, 700.0, 840.0, 940.0})
        FillRect(c.cr, cx - 10, ground - 350, 20, 350, Mix(stone, p.glow, 0.15), 0.6);
    // Three tall columns still holding their entablature.
    const Rgb temple = p.Layer(0.18);
    FillRect(c.cr, 120, ground - 40, 340, 42, temple);
    for (double cx : {170.0, 290.0, 410.0}) {
        // The shaft ends at ground - 660 and its capital at about ground - 676, a few units inside
        // the beam that starts at ground - 670. Changing the column height means moving the beam
        // too.
        Column(c.cr, cx, ground - 40, 620, 46, temple);
        cairo_set_line_width(c.cr, 2);
        // The flutes stop 20 short of the shaft at both ends. They are stroked inside the loop, so
        // each column's lines lie over that column before the next is painted.
        for (int k = -1; k <= 1; ++k) {
            cairo_move_to(c.cr, cx + k * 12, ground - 60);
            cairo_line_to(c.cr, cx + k * 12, ground - 640);
        }
        SetColor(c.cr, Mix(temple, p.glow, 0.25), 0.5);
        cairo_stroke(c.cr);
    }
    FillRect(c.cr, 130, ground - 740, 330, 70, temple);
    FillRect(c.cr, 120, ground - 760, 350, 22, temple);
    // Broken columns and fallen stones in front, grass between.
    FillBelowGradient(c.cr, RidgeLine(c.rng, -20, kWidth + 20, ground + 60, 40, 500, false), p.Layer(0.12), p.near);
    const Rgb near = Mix(p.near, p.haze, 0.1);
    Column(c.cr, 80, 1560, 200, 44, near);
    Column(c.cr, 980, 1600, 130, 50, near);
    FillRect(c.cr, 950, 1440, 60, 30, p.near);
    // Fallen blocks of marble.
    for (int i = 0; i < 4; ++i) {
        // One block for every 200 units with a shift of up to 30, so the stones are spread across
        // the front and do not gather in one place. The lighter strip along the top edge suggests
        // the low light falling on them.
        const double x = 180 + i * 200 + c.rng.Range(-30, 30), y = 1600 + c.rng.Range(0, 140);
        const double w = c.rng.Range(110, 170), h = c.rng.Range(40, 60);
        FillRect(c.cr, x - w / 2, y - h, w, h, near);
        FillRect(c.cr, x - w / 2, y - h, w, 6, Mix(near, p.glow, 0.3));
    }
    Cypress(c, 1000, 1500, 420, p.near);
    Vignette(c, 0.45);
}

}  // namespace

// The helpers that draw columns, arches, statues and the basilica need more than a canvas, so they
// are not listed here. Assigning by name means that a name used twice would keep only the later
// scene.
void AddRome(SceneTable& t) {
    t["backgrounds/rome_colosseum"] = {Mood::Dusk, 0, Colosseum};
    t["backgrounds/rome_trevi_fountain"] = {Mood::Day, 0, TreviFountain};
    t["backgrounds/rome_pantheon"] = {Mood::Night, 0, Pantheon};
    t["backgrounds/rome_vatican"] = {Mood::Dawn, 10, Vatican};
    t["backgrounds/rome_roman_forum"] = {Mood::Dusk, -12, RomanForum};
}

}  // namespace Artgen
