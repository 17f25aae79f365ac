// Iceland: the capital's bright houses, the milky lagoon, the geyser, the falls, the aurora.
#include <cmath>

#include "artgen/Scene.h"

namespace Artgen {

namespace {

// Full white would ignore the time of day; a 22 percent tint of the low sky lets snow take on the
// scene's light.
Rgb SnowOf(const Palette& p) { return Mix(Rgb{1, 1, 1}, p.skyLow, 0.22); }

// A snowy crest along the top of a ridge line.
void SnowyCrest(Canvas& c, const std::vector<Pt>& line, double depth, double alpha) {
    cairo_t* cr = c.cr;
    // A clip can only be narrowed, so the save and restore pair is what gives later drawing the
    // whole canvas back. The clip holds the snow under the ridge line, which must have at least
    // one point.
    cairo_save(cr);
    SmoothThrough(cr, line);
    cairo_line_to(cr, line.back().x, kHeight);
    cairo_line_to(cr, line.front().x, kHeight);
    cairo_close_path(cr);
    cairo_clip(cr);
    std::vector<Pt> lower;
    // Each ridge point drops by 0.3 to 1.2 times depth, so a depth of 34 gives snow about 10 to 41
    // thick with a ragged lower edge.
    for (const Pt& p : line) lower.push_back(Pt{p.x, p.y + depth * c.rng.Range(0.3, 1.2)});
    // cairo_clip used up the first path, so the line is traced again. The lower edge is then
    // walked from right to left, which closes the band without crossing over.
    SmoothThrough(cr, line);
    for (auto it = lower.rbegin(); it != lower.rend(); ++it) cairo_line_to(cr, it->x, it->y);
    cairo_close_path(cr);
    FillPath(cr, SnowOf(c.pal), alpha);
    cairo_restore(cr);
}

void Hallgrimskirkja(Canvas& c, double x, double baseY, double s, Rgb color) {
    cairo_t* cr = c.cr;
    // From here on coordinates are local: the origin is the middle of the church's foot, up is
    // negative and s scales the lot. The figures below are therefore unscaled, with a total height
    // of 800.
    Frame f(c, x, baseY, s);
    // The stepped wings, like basalt columns, rising to the tower.
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 9; ++i) {
            const double x0 = 36 + i * 19;
            const double h = 440 - i * 46;
            // Columns are 22 wide on a pitch of 19, so they overlap by 3 and leave no gaps.
            // Heights fall from 440 to 72. The two branches mirror each other about x = 0.
            cairo_rectangle(cr, side > 0 ? x0 - 2 : -x0 - 20, -h, 22, h + 1);
        }
    }
    cairo_rectangle(cr, -38, -600, 76, 601);
    Polygon(cr, {{-38, -598}, {0, -640}, {38, -598}});
    Polygon(cr, {{-16, -630}, {0, -760}, {16, -630}});
    // Wings, tower, roof and spire are one path with one fill. They wind the same way, so under
    // cairo's default winding rule the overlaps stay solid.
    FillPath(cr, color);
    FillRect(cr, -2, -800, 4, 46, color);
    FillRect(cr, -12, -785, 24, 4, color);
    // Belfry openings and the clock.
    const Rgb lit = Mix(color, c.pal.light, c.pal.IsNight() ? 0.8 : 0.25);
    for (int i = 0; i < 3; ++i) FillRect(cr, -26 + i * 20, -575, 12, 40, lit, 0.8);
    FillCircle(cr, 0, -500, 14, lit, 0.7);
    // A lit column edge where the light falls.
    for (int i = 0; i < 9; ++i)
        FillRect(cr, -36 - i * 19 - 22, -(440 - i * 46), 5, 440 - i * 46, Mix(color, c.pal.skyLow, 0.25), 0.6);
}

void Reykjavik(Canvas& c) {
    const Palette& p = c.pal;
    const double horizon = 1140;
    Sky(c, horizon);
    Glow(c, 760, 1060, 760, p.glow, 0.55);
    Sun(c, 760, 1080, 46);
    Clouds(c, 5, 280, 760, Mix(p.skyLow, Rgb{1, 1, 1}, 0.3), 0.32);
    Water(c, horizon, Mix(p.skyLow, p.water, 0.45), p.water);
    Reflected(c, horizon, 0.45, 170, [&] {
        auto esja = RidgeLine(c.rng, -20, kWidth + 20, horizon + 2, 150, 1000, false);
        // Lifted before both uses, so mountain and snow share exactly the same edge.
        for (auto& q : esja) q.y -= 10;
        FillBelow(c.cr, esja, p.Layer(0.72));
        SnowyCrest(c, esja, 34, 0.55);
    });
    LightPath(c, 760, horizon + 8, 1330, 90, p.sun, 0.7);
    Ripples(c, horizon + 6, 1340, Mix(p.skyLow, Rgb{1, 1, 1}, 0.2), 0.25, 70);

    // The far shore of town and the church above it.
    const double town = 1390;
    Skyline(c, -10, kWidth + 10, town, 40, 110, 50, 120, p.Layer(0.42), 0.25);
    Hallgrimskirkja(c, 330, town + 4, 0.8, p.Layer(0.36));

    // Bright wooden houses with snow on the roofs, in front.
    const double street = 1640;
    const Rgb walls[] = {Hsl(4, 0.55, 0.5),   Hsl(45, 0.6, 0.55), Hsl(180, 0.35, 0.45), Hsl(212, 0.45, 0.5),
                         Hsl(130, 0.3, 0.45), Hsl(22, 0.6, 0.52), Hsl(340, 0.35, 0.5)};
    double x = -30;
    int i = 0;
    // Houses are set side by side from just off the left edge until the next would start at kWidth
    // + 60 or beyond. Their number varies with the random widths, and so does the amount of c.rng
    // used.
    while (x < kWidth + 60) {
        const double w = c.rng.Range(120, 170);
        const double h = c.rng.Range(150, 230);
        const double roof = w * c.rng.Range(0.38, 0.5);
        // Steps through the seven colours three at a time: 2, 5, 1, 4, 0, 3, 6, then again. As 3
        // and 7 share no factor, each colour gets its turn and neighbours differ.
        const Rgb wall = Mix(walls[(i * 3 + 2) % 7], p.near, 0.52);
        const Rgb roofColor = Mix(wall, p.near, 0.55);
        GableHouse(c, x + w / 2, street, w, h, roof, wall, roofColor, 0.45);
        // Snow on the roof.
        Polygon(c.cr, {{x - w * 0.04, street - h - 2},
                       {x + w / 2, street - h - roof},
                       {x + w * 1.04, street - h - 2},
                       {x + w * 0.86, street - h - roof * 0.28},
                       {x + w / 2, street - h - roof * 0.78},
                       {x + w * 0.14, street - h - roof * 0.28}});
        // The outline runs over the peak with eaves 4 percent of the width beyond the walls, then
        // back along a lower inner edge. At the peak the snow is 22 percent of the roof height
        // thick, and the middle of the roof stays uncovered.
        FillPath(c.cr, SnowOf(p), 0.85);
        x += w + c.rng.Range(4, 14);
        ++i;
    }
    FillBelowGradient(c.cr, {{-10, street}, {kWidth + 10, street}}, Mix(p.near, p.haze, 0.3), p.near, false);
    // A snowy kerb and street lamps.
    FillRect(c.cr, 0, street, kWidth, 10, SnowOf(p), 0.5);
    for (double lx : {160.0, 560.0, 930.0}) {
        FillRect(c.cr, lx - 3, street - 190, 6, 190, p.near);
        FillCircle(c.cr, lx, street - 196, 10, p.light, 0.95);
        Glow(c, lx, street - 196, 90, p.light, 0.35);
    }
    Vignette(c, 0.45);
}

void BlueLagoon(Canvas& c) {
    const Palette& p = c.pal;
    const double horizon = 1090;
    Sky(c, horizon);
    Sun(c, 800, 420, 40);
    Clouds(c, 4, 250, 760, Mix(p.skyLow, Rgb{1, 1, 1}, 0.5), 0.4);
    Ridge(c, horizon, 120, 900, p.Layer(0.78));
    // Moss-grey lava field.
    Ridge(c, horizon + 40, 50, 300, Mix(p.Layer(0.5), Hsl(100, 0.2, 0.35), 0.3), true);
    // The power plant, far right, and its steam.
    const Rgb plant = p.Layer(0.55);
    const Rgb steam = Mix(Rgb{1, 1, 1}, p.skyLow, 0.15);
    FillRect(c.cr, 820, horizon - 20, 180, 70, plant);
    FillRect(c.cr, 860, horizon - 110, 22, 110, plant);
    FillRect(c.cr, 930, horizon - 90, 20, 90, plant);
    // Both plumes start 10 above their chimney and on its centre: 860 plus half of 22 is 871, 930
    // plus half of 20 is 940. Moving a chimney means moving its plume.
    Plume(c, 871, horizon - 120, 520, 20, 110, -260, steam, 0.3);
    Plume(c, 940, horizon - 100, 380, 16, 80, -180, steam, 0.25);
    // Milky blue water, lightest far away, deep in front.
    const Rgb milk = Hsl(ToHsl(p.accent).h - 22, 0.6, 0.66);
    const Rgb deep = Hsl(ToHsl(p.accent).h - 10, 0.55, 0.26);
    const double shore = horizon + 60;
    Water(c, shore, milk, deep);
    Ripples(c, shore + 5, kHeight, Mix(milk, Rgb{1, 1, 1}, 0.35), 0.25, 110);
    // Steam drifting low over the water.
    for (int i = 0; i < 4; ++i) Haze(c, shore + 30 + i * 110, 160, Rgb{1, 1, 1}, 0.16);
    for (int i = 0; i < 26; ++i) {
        const double r = c.rng.Range(70, 150), y = c.rng.Range(shore, shore + 420), x = c.rng.Range(-50, kWidth + 50);
        SoftPuff(c, x, y, r, steam, 0.16);
    }
    // Black lava rocks: a jagged bank in front and a few boulders in the pool.
    const Rgb rock = Mix(p.near, Rgb{0, 0, 0}, 0.3);
    const Rgb rockLit = Mix(rock, milk, 0.25);
    for (int i = 0; i < 6; ++i) {
        const double by = c.rng.Range(shore + 100, shore + 440);
        // Rocks lower in the picture are nearer and so larger: the factor runs from 0.75 at 100
        // below the shore to 1.6 at 440.
        const double scale = 0.5 + (by - shore) / 400;
        const double h = c.rng.Range(28, 50), w = c.rng.Range(90, 180), x = c.rng.Range(60, 1020);
        Boulder(c, x, by, w * scale, h * scale, rock, rockLit);
    }
    Haze(c, shore + 4, 60, Rgb{1, 1, 1}, 0.3);
    auto bank = RidgeLine(c.rng, -20, kWidth + 20, 1720, 200, 400, true);
    // Lifts the ends of the bank with the square of the distance from the centre: nothing in the
    // middle, 30 halfway out and 120 at the picture's edges, so the rocks frame the pool.
    for (auto& q : bank) q.y -= 120 * std::pow(std::abs(q.x - kWidth / 2) / (kWidth / 2), 2);
    FillBelow(c.cr, bank, rockLit, 1, false);
    for (auto& q : bank) q.y += 8;
    FillBelowGradient(c.cr, bank, rock, Mix(rock, Rgb{0, 0, 0}, 0.4), false);
    Vignette(c, 0.4);
}

void Geysir(Canvas& c) {
    const Palette& p = c.pal;
    const double horizon = 1200;
    Sky(c, horizon);
    Glow(c, 240, 1150, 650, p.glow, 0.5);
    Sun(c, 240, 1170, 40);
    Clouds(c, 4, 300, 700, Mix(p.skyLow, Rgb{1, 1, 1}, 0.35), 0.3);
    Ridge(c, horizon - 10, 110, 800, p.Layer(0.8));
    Ridge(c, horizon + 30, 60, 500, p.Layer(0.6));
    // The plume: a bright jet that blooms into billows and drifts with the wind.
    const double gx = 560, gy = 1290;
    const Rgb steam = Mix(Rgb{1, 1, 1}, p.skyLow, 0.18);
    Plume(c, gx, gy - 150, 700, 70, 190, 160, steam, 0.3);
    cairo_move_to(c.cr, gx - 16, gy);
    cairo_curve_to(c.cr, gx - 30, gy - 300, gx - 50, gy - 500, gx - 70, gy - 640);
    cairo_line_to(c.cr, gx + 70, gy - 640);
    cairo_curve_to(c.cr, gx + 50, gy - 500, gx + 30, gy - 300, gx + 16, gy);
    cairo_close_path(c.cr);
    // Opacity falls from 0.85 at the vent to 0 at 640 up, so the flat top of the jet's outline
    // can't be seen and it melts into the plumes.
    VerticalSourceAlpha(c.cr, {{gy - 640, steam, 0}, {gy - 420, steam, 0.5}, {gy, Rgb{1, 1, 1}, 0.85}});
    cairo_fill(c.cr);
    Plume(c, gx, gy - 40, 360, 30, 90, 20, Rgb{1, 1, 1}, 0.3);
    Glow(c, gx, gy - 260, 300, Rgb{1, 1, 1}, 0.25);
    // The plain, the pool and smaller vents.
    const Rgb plain = p.Layer(0.35);
    FillBelow(c.cr, RidgeLine(c.rng, -20, kWidth + 20, gy + 20, 30, 600, false), plain);
    cairo_save(c.cr);
    cairo_translate(c.cr, gx, gy + 20);
    // Flattens circles of radius 190 and 130 into ellipses about 84 and 57 tall, so the pool looks
    // seen from a low angle. The restore undoes this for the plumes.
    cairo_scale(c.cr, 1, 0.22);
    FillCircle(c.cr, 0, 0, 190, Mix(plain, Rgb{1, 1, 1}, 0.12));
    FillCircle(c.cr, 0, 0, 130, Hsl(ToHsl(p.accent).h - 15, 0.35, 0.42));
    cairo_restore(c.cr);
    Plume(c, gx, gy + 10, 120, 40, 100, 0, Rgb{1, 1, 1}, 0.22);
    for (double vx : {150.0, 900.0}) Plume(c, vx, gy + 10, 260, 14, 60, 90, steam, 0.2);
    // Grassy tussocks in front.
    const Rgb ground = p.near;
    FillBelow(c.cr, RidgeLine(c.rng, -20, kWidth + 20, 1520, 50, 400, false), Mix(ground, plain, 0.45));
    FillBelowGradient(c.cr, RidgeLine(c.rng, -20, kWidth + 20, 1680, 80, 500, false), Mix(ground, plain, 0.2), ground);
    cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 80; ++i) {
        const double x = c.rng.Range(0, kWidth);
        const double y = c.rng.Range(1640, 1900);
        cairo_move_to(c.cr, x, y);
        const double rise = c.rng.Range(20, 50), dx = c.rng.Range(-12, 12);
        cairo_line_to(c.cr, x + dx, y - rise);
        cairo_set_line_width(c.cr, 3);
        SetColor(c.cr, Mix(ground, p.skyLow, 0.15), 0.7);
        cairo_stroke(c.cr);
    }
    Vignette(c, 0.4);
}

void Gullfoss(Canvas& c) {
    const Palette& p = c.pal;
    const double horizon = 900;
    Sky(c, horizon);
    Clouds(c, 6, 200, 700, Mix(p.skyMid, Rgb{1, 1, 1}, 0.3), 0.35);
    // The glacier far away and the plateau the river crosses.
    Mountain(c, 300, 760, -120, 760, horizon + 10, p.Layer(0.82), 0.45);
    Mountain(c, 820, 800, 420, 1260, horizon + 10, p.Layer(0.76), 0.4);
    const Rgb moss = Mix(p.Layer(0.5), Hsl(95, 0.35, 0.4), 0.4);
    const Rgb water = Mix(Rgb{1, 1, 1}, p.skyLow, 0.22);
    const Rgb waterShade = Mix(water, p.skyMid, 0.4);
    FillBelowGradient(c.cr, RidgeLine(c.rng, -20, kWidth + 20, horizon + 20, 30, 700, false), Mix(moss, p.haze, 0.4),
                      moss);
    // The river, wide as it reaches the first step.
    const Rgb river = Mix(water, p.skyMid, 0.45);
    cairo_save(c.cr);
    Polygon(c.cr, {{510, horizon + 12}, {570, horizon + 12}, {900, 1086}, {180, 1090}});
    // cairo_paint fills whatever the clip allows, so the clip gives the river its shape and also
    // trims the ripples. It has to be undone before the falls, which reach outside it.
    cairo_clip(c.cr);
    VerticalSource(c.cr, {{horizon, Mix(river, p.haze, 0.4)}, {1090, river}});
    cairo_paint(c.cr);
    Ripples(c, horizon + 30, 1080, water, 0.35, 50);
    cairo_restore(c.cr);
    // A fall: a curved curtain from the lip down to the ledge, streaked, foaming at the foot.
    auto curtain = [&](double x0, double x1, double top, double bottom, double bow, int streaks) {
        cairo_move_to(c.cr, x0, top);
        cairo_curve_to(c.cr, x0 + (x1 - x0) * 0.3, top + bow, x0 + (x1 - x0) * 0.7, top + bow, x1, top);
        cairo_line_to(c.cr, x1 - 8, bottom);
        cairo_curve_to(c.cr, x0 + (x1 - x0) * 0.7, bottom + bow, x0 + (x1 - x0) * 0.3, bottom + bow, x0 + 8, bottom);
        cairo_close_path(c.cr);
        VerticalSourceAlpha(c.cr, {{top, Rgb{1, 1, 1}, 0.9}, {bottom + bow, waterShade, 0.8}});
        cairo_fill(c.cr);
        cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
        for (int i = 0; i < streaks; ++i) {
            const double t = c.rng.Unit();
            // Streaks start 12 in from the sides. They may lean 4 outwards on the way down, which
            // brings them just to the corners of the foot, 8 narrower at both ends.
            const double x = x0 + 12 + (x1 - x0 - 24) * t;
            const double sag = std::sin(t * kPi) * bow * 0.75;
            cairo_move_to(c.cr, x, top + sag + 10);
            cairo_line_to(c.cr, x + c.rng.Range(-4, 4), bottom + sag - 4);
            cairo_set_line_width(c.cr, c.rng.Range(2, 6));
            SetColor(c.cr, i % 3 == 0 ? Rgb{1, 1, 1} : waterShade, 0.4);
            cairo_stroke(c.cr);
        }
        for (int i = 0; i < 10; ++i) {
            const double t = (i + 0.5) / 10;
            SoftPuff(c, x0 + (x1 - x0) * t, bottom + bow * 0.75 * std::sin(t * kPi), (x1 - x0) * 0.09, Rgb{1, 1, 1},
                     0.35);
        }
    };
    // The ledge between the steps, then the two falls.
    Polygon(c.cr, {{-10, 1080}, {kWidth + 10, 1070}, {kWidth + 10, 1300}, {-10, 1310}});
    FillPath(c.cr, p.Layer(0.3));
    // The first fall starts where the river polygon ends, 180 to 900 across and at about 1088; the
    // two have to be moved together.
    curtain(180, 900, 1088, 1170, 26, 80);
    // The pool goes in before the second fall, whose foot sags to about 1486 and so covers the
    // pool's edge at 1480.
    FillBelowGradient(c.cr, {{300, 1480}, {780, 1480}}, Mix(p.water, water, 0.15), Scale(p.water, 0.6), false);
    curtain(320, 740, 1230, 1470, 22, 60);
    Ripples(c, 1520, kHeight, water, 0.25, 40);
    // Basalt walls of the gorge, with columns and moss on top.
    const Rgb wall = p.Layer(0.12);
    const Rgb column = Mix(wall, p.skyLow, 0.12);
    // Lays the outline once to fill it and once as a clip, since filling uses the path up. The
    // clip trims the column strips, which are 800 tall and would spill over the gorge.
    auto wallShape = [&](std::vector<Pt> pts, double x0, double x1) {
        Polygon(c.cr, pts);
        FillPath(c.cr, wall);
        cairo_save(c.cr);
        Polygon(c.cr, pts);
        cairo_clip(c.cr);
        for (double x = x0; x < x1; x += c.rng.Range(18, 30)) FillRect(c.cr, x, 1180, 4, 800, column, 0.55);
        cairo_restore(c.cr);
    };
    wallShape({{-10, 1220}, {280, 1215}, {330, 1400}, {300, 1650}, {400, kHeight + 10}, {-10, kHeight + 10}}, 0, 420);
    wallShape(
        {{kWidth + 10, 1210}, {790, 1205}, {740, 1380}, {780, 1640}, {680, kHeight + 10}, {kWidth + 10, kHeight + 10}},
        660, kWidth);
    FillRect(c.cr, -10, 1200, 292, 24, moss);
    FillRect(c.cr, 788, 1190, 302, 24, moss);
    // Spray, a faint rainbow and the dark water below.
    for (int i = 0; i < 12; ++i) {
        const double r = c.rng.Range(80, 150), y = c.rng.Range(1420, 1640), x = c.rng.Range(300, 780);
        SoftPuff(c, x, y, r, Rgb{1, 1, 1}, 0.14);
    }
    const Rgb bands[] = {Hsl(0, 0.8, 0.6),    Hsl(35, 0.9, 0.6),  Hsl(58, 0.9, 0.6),
                         Hsl(120, 0.6, 0.55), Hsl(210, 0.7, 0.6), Hsl(270, 0.5, 0.6)};
    cairo_set_line_width(c.cr, 14);
    for (int i = 0; i < 6; ++i) {
        cairo_new_sub_path(c.cr);
        // Radii shrink by 14, the same as the line width, so the bands from 380 down to 310 touch
        // without overlapping. The arc covers the upper left of the circle, from a little above
        // level to straight up.
        cairo_arc(c.cr, 560, 1760, 380 - i * 14, kPi * 1.12, kPi * 1.5);
        SetColor(c.cr, bands[i], 0.14);
        cairo_stroke(c.cr);
    }
    Vignette(c, 0.5);
}

void NorthernLights(Canvas& c) {
    const Palette& p = c.pal;
    const double horizon = 1180;
    Sky(c, horizon);
    Stars(c, 260, horizon - 100);
    const Rgb green = Hsl(150, 0.85, 0.55);
    const Rgb violet = Hsl(ToHsl(p.accent).h + 70, 0.7, 0.6);
    const Rgb snow = Mix(Rgb{1, 1, 1}, p.skyLow, 0.45);
    Water(c, horizon, Mix(p.skyLow, p.water, 0.6), p.water);
    Reflected(c, horizon, 0.55, 420, [&] {
        Aurora(c, 520, 150, 380, green, violet, 0.6);
        Aurora(c, 760, 100, 260, Mix(green, Rgb{0.4, 1, 0.8}, 0.3), violet, 0.35);
        Mountain(c, 300, 840, -160, 760, horizon + 2, p.Layer(0.55), 0.28);
        Mountain(c, 800, 900, 420, 1240, horizon + 2, p.Layer(0.45), 0.25);
        Ridge(c, horizon + 2, 40, 300, p.Layer(0.25));
    });
    Ripples(c, horizon + 6, 1420, Mix(green, Rgb{1, 1, 1}, 0.4), 0.18, 60);
    // A lit cabin on the shore and pines around.
    const double shore = 1450;
    FillBelow(c.cr, RidgeLine(c.rng, -20, kWidth + 20, shore, 40, 500, false), p.near);
    GableHouse(c, 250, shore - 24, 120, 80, 60, Mix(p.near, p.haze, 0.25), Mix(p.near, snow, 0.5), 1.0);
    Glow(c, 250, shore - 60, 160, p.light, 0.3);
    // The two ranges leave the shore open from 150 to 720, which keeps the cabin at 250 in view.
    Forest(c, TreeKind::Pine, -30, 150, shore - 10, 160, 300, 5, p.near);
    Forest(c, TreeKind::Pine, 720, kWidth + 40, shore - 10, 180, 340, 7, p.near);
    // Snow in front, lit faintly by the sky.
    auto drift = RidgeLine(c.rng, -20, kWidth + 20, 1560, 60, 600, false);
    FillBelowGradient(c.cr, drift, Mix(p.near, snow, 0.3), Mix(p.near, snow, 0.06));
    Forest(c, TreeKind::Pine, 60, 320, 1640, 60, 110, 4, p.near);
    Forest(c, TreeKind::Pine, 820, 1040, 1650, 50, 100, 3, p.near);
    Vignette(c, 0.45);
}

}  // namespace

// The order of entries doesn't matter, as scenes are stored by key. The key is the name the rest
// of the program has to use, so renaming one breaks whoever looks it up.
void AddIceland(SceneTable& t) {
    t["backgrounds/iceland_reykjavik"] = {Mood::Dawn, 0, Reykjavik};
    t["backgrounds/iceland_blue_lagoon"] = {Mood::Day, -10, BlueLagoon};
    t["backgrounds/iceland_geysir"] = {Mood::Dusk, 12, Geysir};
    t["backgrounds/iceland_gullfoss"] = {Mood::Day, 8, Gullfoss};
    t["backgrounds/iceland_northern_lights"] = {Mood::Night, 0, NorthernLights};
}

}  // namespace Artgen
