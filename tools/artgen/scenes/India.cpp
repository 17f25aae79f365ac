// India: the Taj Mahal at dawn, Jaipur's palace of winds, Varanasi's ghats at night, a Kerala
// houseboat, the Gateway of India, the Golden Temple.
#include <cmath>

#include "artgen/Scene.h"

namespace Artgen {

namespace {

// An onion dome on (x, baseY) with its finial.
void OnionDome(cairo_t* cr, double x, double baseY, double r, Rgb color) {
    // The sides start 0.8 r from the centre, swell to about 0.94 r and close in a point 2 r up.
    // The finial reaches 2.45 r, so a radius of 120 needs 294 of height above baseY.
    cairo_move_to(cr, x - r * 0.8, baseY);
    cairo_curve_to(cr, x - r * 1.25, baseY - r * 0.9, x - r * 0.5, baseY - r * 1.5, x, baseY - r * 2.0);
    cairo_curve_to(cr, x + r * 0.5, baseY - r * 1.5, x + r * 1.25, baseY - r * 0.9, x + r * 0.8, baseY);
    cairo_close_path(cr);
    FillPath(cr, color);
    // Starts 0.05 r below the tip so that the spike and the dome join without a gap.
    FillRect(cr, x - r * 0.05, baseY - r * 2.45, r * 0.1, r * 0.5, color);
    FillCircle(cr, x, baseY - r * 2.2, r * 0.1, color);
}

void Minaret(cairo_t* cr, double x, double baseY, double h, double w, Rgb color) {
    Polygon(cr, {{x - w / 2, baseY}, {x - w * 0.38, baseY - h}, {x + w * 0.38, baseY - h}, {x + w / 2, baseY}});
    FillPath(cr, color);
    // Dividing by 3.2 and not 3 keeps the top gallery below the rim: at a height of 420 they sit
    // at about 131, 263 and 394.
    for (int i = 1; i <= 3; ++i) FillRect(cr, x - w * 0.65, baseY - h * i / 3.2, w * 1.3, w * 0.25, color);
    OnionDome(cr, x, baseY - h - w * 0.1, w * 0.5, color);
    // Painted last, as a collar over the seam between shaft and dome.
    FillRect(cr, x - w * 0.55, baseY - h - w * 0.12, w * 1.1, w * 0.15, color);
}

void Chhatri(cairo_t* cr, double x, double baseY, double w, Rgb color) {
    FillRect(cr, x - w * 0.45, baseY - w * 0.5, w * 0.1, w * 0.5, color);
    FillRect(cr, x + w * 0.35, baseY - w * 0.5, w * 0.1, w * 0.5, color);
    // The slab dips 0.02 w into the posts, and the dome rests on its top. Altogether the kiosk is
    // 1.56 w tall, about 109 for a width of 70.
    FillRect(cr, x - w * 0.55, baseY - w * 0.58, w * 1.1, w * 0.1, color);
    OnionDome(cr, x, baseY - w * 0.58, w * 0.4, color);
}

void TajMahal(Canvas& c) {
    const Palette& p = c.pal;
    const double terrace = 1180;
    Sky(c, terrace);
    Glow(c, 540, 900, 800, p.glow, 0.45);
    Sun(c, 820, 980, 44);
    Clouds(c, 3, 260, 620, Mix(p.skyLow, Rgb{1, 1, 1}, 0.3), 0.28);
    const Rgb marble = Mix(Rgb{0.98, 0.96, 0.94}, p.skyMid, 0.32);
    const Rgb shade = Mix(marble, p.skyMid, 0.3);
    const double pool = terrace + 60;
    Water(c, pool, Mix(p.skyLow, p.water, 0.35), p.water);
    // The mirror line is the pool's edge, 60 below the terrace. The platform is 62 tall so that it
    // reaches 2 past the water and leaves no gap.
    Reflected(c, pool, 0.55, 600, [&] {
        FillRect(c.cr, 60, terrace, 960, 62, shade);
        for (double mx : {140.0, 940.0}) Minaret(c.cr, mx, terrace, 420, 40, shade);
        // The main hall with its great arch, the four small domes and the big one.
        FillRect(c.cr, 300, terrace - 300, 480, 302, marble);
        FillRect(c.cr, 300, terrace - 300, 70, 302, shade);
        FillRect(c.cr, 710, terrace - 300, 70, 302, shade);
        cairo_move_to(c.cr, 470, terrace);
        cairo_line_to(c.cr, 470, terrace - 180);
        // The second control point equals the end point here, and the first equals the start in
        // the next curve, so neither side levels off at the top and they meet in a point, 270
        // above the terrace.
        cairo_curve_to(c.cr, 470, terrace - 240, 540, terrace - 270, 540, terrace - 270);
        cairo_curve_to(c.cr, 540, terrace - 270, 610, terrace - 240, 610, terrace - 180);
        cairo_line_to(c.cr, 610, terrace);
        cairo_close_path(c.cr);
        FillPath(c.cr, Mix(shade, p.near, 0.25));
        for (double ax : {330.0, 750.0}) {
            for (int k = 0; k < 2; ++k) {
                const double ay = terrace - 30 - k * 140;
                cairo_move_to(c.cr, ax - 18, ay);
                cairo_line_to(c.cr, ax - 18, ay - 70);
                // The arc runs through the top half, as y points down, and begins where the left
                // side ends, so the outline has no jump. The four niches are collected in one path
                // and filled together afterwards.
                cairo_arc(c.cr, ax, ay - 70, 18, kPi, 2 * kPi);
                cairo_line_to(c.cr, ax + 18, ay);
                cairo_close_path(c.cr);
            }
        }
        FillPath(c.cr, Mix(shade, p.near, 0.2));
        FillRect(c.cr, 440, terrace - 360, 200, 62, marble);
        OnionDome(c.cr, 540, terrace - 360, 120, marble);
        for (double cx : {350.0, 730.0}) Chhatri(c.cr, cx, terrace - 300, 70, shade);
    });
    Ripples(c, pool + 6, kHeight, Mix(p.skyLow, Rgb{1, 1, 1}, 0.25), 0.2, 80);
    // Cypress rows along the water, the garden paths.
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 5; ++i) {
            const double t = i / 4.0;
            // t goes from 0 at the far end to 1 in front. The trees move outwards from 250 to 510
            // off the centre and grow from 140 to 400, which gives the rows their perspective.
            Cypress(c, 540 + side * (250 + 260 * t), 1340 + 360 * t, 140 + 260 * t, p.Layer(0.2 - 0.15 * t));
        }
    }
    FillBelowGradient(c.cr, {{-10, 1800}, {kWidth + 10, 1800}}, p.near, p.near, false);
    Vignette(c, 0.45);
}

void Jaipur(Canvas& c) {
    const Palette& p = c.pal;
    Sky(c, 1000);
    Sun(c, 840, 340, 40);
    Clouds(c, 4, 200, 560, Mix(p.skyLow, Rgb{1, 1, 1}, 0.45), 0.4);
    Ridge(c, 900, 160, 700, p.Layer(0.78));
    // The Hawa Mahal: a pink honeycomb front rising in steps, little domes and windows everywhere.
    const Rgb pink = Mix(Hsl(ToHsl(p.accent).h - 18, 0.6, 0.58), p.Layer(0.4), 0.3);
    const Rgb pinkDeep = Mix(pink, p.near, 0.3);
    const Rgb white = Mix(Rgb{0.98, 0.95, 0.9}, pink, 0.35);
    const double base = 1500;
    // halfWidth is measured from the axis at x = 540 and top is a y coordinate, so a smaller top
    // means a higher tier.
    struct Tier {
        double halfWidth, top;
    };
    // Widest and lowest first. Each tier is a full block down to base, and the next one paints
    // over the kiosks in the middle of the one before, leaving those on the open steps. Another
    // order would leave kiosks standing in front of the facade.
    const Tier tiers[] = {{520, 1020}, {420, 880}, {300, 760}, {180, 660}, {90, 580}};
    for (const Tier& t : tiers) {
        FillRect(c.cr, 540 - t.halfWidth, t.top, t.halfWidth * 2, base - t.top, pink);
        for (double x = 540 - t.halfWidth + 30; x < 540 + t.halfWidth - 20; x += 60) {
            Chhatri(c.cr, x, t.top + 2, 46, pinkDeep);
        }
    }
    for (int row = 0; row < 12; ++row) {
        const double y = 620 + row * 72;
        double half = 0;
        // Finds the width of the front at this height: the widest tier whose top lies more than 30
        // above y. Row 0 at 620 gets 90 from the top tier, row 1 at 692 gets 180.
        for (const Tier& t : tiers)
            if (y > t.top + 30) half = std::max(half, t.halfWidth);
        for (double x = 540 - half + 36; x < 540 + half - 30; x += 60) {
            cairo_move_to(c.cr, x - 16, y + 50);
            cairo_line_to(c.cr, x - 16, y + 16);
            cairo_arc(c.cr, x, y + 16, 16, kPi, 2 * kPi);
            cairo_line_to(c.cr, x + 16, y + 50);
            cairo_close_path(c.cr);
        }
    }
    FillPath(c.cr, pinkDeep);
    for (int row = 0; row < 12; ++row) {
        // Starts at 676, just under the windows of the same row, which end at 670, so the white
        // bands run between the rows.
        const double y = 676 + row * 72;
        double half = 0;
        for (const Tier& t : tiers)
            if (y > t.top + 4) half = std::max(half, t.halfWidth);
        if (half > 0) FillRect(c.cr, 540 - half, y, half * 2, 6, white, 0.35);
    }
    // The street in front with a rickshaw and market awnings.
    FillBelowGradient(c.cr, {{-10, base}, {kWidth + 10, base}}, Mix(p.near, pink, 0.25), p.near, false);
    const Rgb awn[] = {Hsl(50, 0.85, 0.55), Hsl(330, 0.6, 0.5), Hsl(180, 0.5, 0.45)};
    for (int i = 0; i < 3; ++i) {
        const double x = 60 + i * 360;
        Polygon(c.cr, {{x, 1560}, {x + 260, 1560}, {x + 290, 1620}, {x - 30, 1620}});
        FillPath(c.cr, Mix(awn[i], p.near, 0.35));
        FillRect(c.cr, x, 1620, 8, 120, p.near);
        FillRect(c.cr, x + 252, 1620, 8, 120, p.near);
    }
    FillBelowGradient(c.cr, {{-10, 1740}, {kWidth + 10, 1740}}, p.near, p.near, false);
    Vignette(c, 0.4);
}

void Shikhara(cairo_t* cr, double x, double baseY, double h, double w, Rgb color) {
    cairo_move_to(cr, x - w / 2, baseY);
    // The first control point lies straight above the corner, so the walls rise upright before
    // they bend in to the tip.
    cairo_curve_to(cr, x - w / 2, baseY - h * 0.6, x - w * 0.2, baseY - h * 0.9, x, baseY - h);
    cairo_curve_to(cr, x + w * 0.2, baseY - h * 0.9, x + w / 2, baseY - h * 0.6, x + w / 2, baseY);
    cairo_close_path(cr);
    FillPath(cr, color);
    FillRect(cr, x - 3, baseY - h - 40, 6, 42, color);
    Polygon(cr, {{x + 3, baseY - h - 40}, {x + 30, baseY - h - 32}, {x + 3, baseY - h - 24}});
    FillPath(cr, color);
}

void Varanasi(Canvas& c) {
    const Palette& p = c.pal;
    const double river = 1280;
    Sky(c, river);
    Stars(c, 140, 800);
    Moon(c, 820, 320, 48, 0.3);
    Water(c, river, Mix(p.skyLow, p.water, 0.55), p.water);
    const Rgb flame = Hsl(36, 1.0, 0.62);
    Reflected(c, river, 0.55, 480, [&] {
        // Palaces and temples above the ghats, their steps running down to the river.
        const Rgb build = p.Layer(0.35);
        Skyline(c, -20, kWidth + 20, river - 200, 120, 300, 80, 160, build, 0.35);
        Shikhara(c.cr, 300, river - 380, 300, 120, build);
        Shikhara(c.cr, 760, river - 380, 240, 100, build);
        const Rgb steps = p.Layer(0.28);
        // Ten steps of 20 fill exactly the 200 between the foot of the skyline and the river. The
        // alternating shades are what makes them visible.
        for (int i = 0; i < 10; ++i)
            FillRect(c.cr, -20, river - 200 + i * 20, kWidth + 40, 20, i % 2 ? steps : Mix(steps, p.near, 0.2));
        for (int i = 0; i < 14; ++i) {
            const double x = 40 + i * 76;
            // The glow goes first so that the flame dot stays sharp on top of it.
            Glow(c, x, river - 30, 60, flame, 0.4);
            FillCircle(c.cr, x, river - 30, 5, flame);
        }
        // Umbrellas on the ghats.
        for (int i = 0; i < 6; ++i) {
            const double x = 90 + i * 180;
            cairo_new_sub_path(c.cr);
            cairo_arc(c.cr, x, river - 120, 46, kPi, 2 * kPi);
            FillPath(c.cr, Mix(p.near, build, 0.5));
            FillRect(c.cr, x - 2, river - 120, 4, 70, p.near);
        }
    });
    Ripples(c, river + 6, kHeight, Mix(flame, p.skyLow, 0.5), 0.2, 80);
    // Floating lamps drifting on the water, and a boat with lanterns.
    for (int i = 0; i < 40; ++i) {
        const double t = c.rng.Unit();
        // t is the nearness: lamps lower in the picture get a glow of up to 66 and a dot of up to
        // 6, against 26 and 2 at the far end.
        const double y = river + 40 + 600 * t;
        const double x = c.rng.Range(0, kWidth);
        Glow(c, x, y, 26 + 40 * t, flame, 0.35);
        FillCircle(c.cr, x, y, 2 + 4 * t, Mix(flame, Rgb{1, 1, 1}, 0.4));
    }
    const Rgb boat = p.near;
    cairo_move_to(c.cr, 160, 1640);
    cairo_curve_to(c.cr, 300, 1700, 700, 1700, 900, 1620);
    cairo_line_to(c.cr, 860, 1680);
    cairo_curve_to(c.cr, 700, 1740, 300, 1740, 200, 1690);
    cairo_close_path(c.cr);
    FillPath(c.cr, boat);
    for (int i = 0; i < 4; ++i) {
        FillCircle(c.cr, 300 + i * 150, 1600, 10, flame);
        Glow(c, 300 + i * 150, 1600, 90, flame, 0.4);
        FillRect(c.cr, 298 + i * 150, 1610, 4, 80, boat);
    }
    FillBelowGradient(c.cr, {{-10, 1790}, {kWidth + 10, 1790}}, p.near, p.near, false);
    Vignette(c, 0.45);
}

void Houseboat(Canvas& c, double x, double y, double w, Rgb hull, Rgb thatch, double lit) {
    // The outlines are fractions of w, so the boat scales as a whole. y sets the depth of the
    // hull's control points; the curve itself bottoms out 0.04 w above it.
    cairo_move_to(c.cr, x - w / 2, y - w * 0.16);
    cairo_curve_to(c.cr, x - w * 0.3, y, x + w * 0.3, y, x + w / 2, y - w * 0.16);
    cairo_line_to(c.cr, x + w * 0.42, y - w * 0.08);
    cairo_line_to(c.cr, x - w * 0.42, y - w * 0.08);
    cairo_close_path(c.cr);
    FillPath(c.cr, hull);
    // The roof starts at deck level and peaks 0.26 w above y, as the curve rises three quarters of
    // the way to its control points.
    cairo_move_to(c.cr, x - w * 0.36, y - w * 0.08);
    cairo_curve_to(c.cr, x - w * 0.36, y - w * 0.32, x + w * 0.36, y - w * 0.32, x + w * 0.36, y - w * 0.08);
    cairo_close_path(c.cr);
    FillPath(c.cr, thatch);
    Windows(c, x - w * 0.3, y - w * 0.17, w * 0.6, w * 0.08, 6, 1, lit, Mix(thatch, hull, 0.5));
    cairo_set_line_width(c.cr, 2);
    // Ribs at t from 1/24 to 23/24 stay off the roof's ends; the sine makes the middle ones
    // longest. One stroke draws the lot, so width and tint are set once.
    for (int i = 0; i < 12; ++i) {
        const double t = (i + 0.5) / 12;
        cairo_move_to(c.cr, x - w * 0.36 + w * 0.72 * t, y - w * 0.09);
        cairo_line_to(c.cr, x - w * 0.36 + w * 0.72 * t, y - w * 0.22 - std::sin(t * kPi) * w * 0.06);
    }
    SetColor(c.cr, Mix(thatch, hull, 0.4), 0.5);
    cairo_stroke(c.cr);
}

void Kerala(Canvas& c) {
    const Palette& p = c.pal;
    const double water = 1200;
    Sky(c, water);
    Sun(c, 780, 420, 42);
    Clouds(c, 5, 240, 760, Mix(p.skyLow, Rgb{1, 1, 1}, 0.5), 0.42);
    Water(c, water, Mix(p.skyLow, p.water, 0.4), p.water);
    const Rgb green = Mix(Hsl(110, 0.45, 0.35), p.Layer(0.4), 0.45);
    Reflected(c, water, 0.55, 500, [&] {
        Forest(c, TreeKind::Palm, -40, kWidth + 40, water + 4, 220, 360, 16, Mix(green, p.haze, 0.4));
        // Covers the feet of the palms and reaches 4 past the water line, so no gap opens between
        // bank and river.
        FillRect(c.cr, -20, water - 14, kWidth + 40, 18, Mix(green, p.haze, 0.3));
        Houseboat(c, 560, water + 6, 420, Mix(Hsl(25, 0.5, 0.3), p.Layer(0.35), 0.3),
                  Mix(Hsl(38, 0.55, 0.5), p.Layer(0.35), 0.3), 0.0);
    });
    Ripples(c, water + 6, kHeight, Mix(p.skyLow, Rgb{1, 1, 1}, 0.25), 0.22, 90);
    // A canoe in front, palms leaning over from the near bank.
    cairo_move_to(c.cr, 200, 1520);
    cairo_curve_to(c.cr, 350, 1560, 600, 1560, 760, 1510);
    // Both curves share their end points, so the hull is a crescent, about 22 thick in the middle
    // and pointed at both ends.
    cairo_curve_to(c.cr, 600, 1590, 350, 1590, 200, 1520);
    cairo_close_path(c.cr);
    FillPath(c.cr, p.Layer(0.1));
    FillRect(c.cr, 440, 1460, 6, 110, p.Layer(0.1));
    FillCircle(c.cr, 443, 1450, 14, p.Layer(0.1));
    FillBelowGradient(c.cr, RidgeLine(c.rng, -20, kWidth + 20, 1740, 40, 600, false), Mix(p.near, green, 0.3), p.near);
    Palm(c, 40, 1800, 820, 0.22, p.near);
    Palm(c, 1040, 1800, 720, -0.25, p.near);
    Vignette(c, 0.4);
}

void GatewayOfIndia(Canvas& c) {
    const Palette& p = c.pal;
    const double sea = 1300;
    Sky(c, sea);
    Glow(c, 780, 1100, 700, p.glow, 0.5);
    Sun(c, 780, 1130, 52);
    Clouds(c, 7, 200, 820, Mix(p.skyMid, p.skyLow, 0.4), 0.38);
    Water(c, sea, Mix(p.skyLow, p.water, 0.45), p.water);
    const Rgb stone = p.Layer(0.3);
    Reflected(c, sea, 0.5, 460, [&] {
        // The hotel behind with its red domes.
        FillRect(c.cr, 620, sea - 380, 440, 382, p.Layer(0.55));
        Windows(c, 630, sea - 360, 420, 330, 10, 7, 0.3, Mix(p.Layer(0.55), p.near, 0.3));
        OnionDome(c.cr, 840, sea - 380, 60, p.Layer(0.5));
        for (double dx : {660.0, 1020.0}) OnionDome(c.cr, dx, sea - 380, 26, p.Layer(0.5));
        // The Gateway: the great arch with four turrets along its top.
        FillRect(c.cr, 120, sea - 560, 460, 562, stone);
        FillRect(c.cr, 100, sea - 590, 500, 40, stone);
        for (int i = 0; i < 4; ++i) {
            // Four turrets 133 apart, from 150 to 549, which centres them on the gate's axis at
            // 350 to within a pixel. Their shafts run 10 into the cornice.
            const double tx = 150 + i * 133;
            FillRect(c.cr, tx - 22, sea - 680, 44, 100, stone);
            OnionDome(c.cr, tx, sea - 680, 22, stone);
        }
        cairo_move_to(c.cr, 260, sea);
        cairo_line_to(c.cr, 260, sea - 290);
        cairo_curve_to(c.cr, 260, sea - 380, 350, sea - 420, 350, sea - 420);
        cairo_curve_to(c.cr, 350, sea - 420, 440, sea - 380, 440, sea - 290);
        cairo_line_to(c.cr, 440, sea);
        cairo_close_path(c.cr);
        // The passage isn't cut out of the stone but painted over it in sky and glow colours, so
        // it has to be changed along with the sky.
        FillPath(c.cr, Mix(p.skyLow, p.glow, 0.3));
        for (double ax : {170.0, 530.0}) {
            cairo_move_to(c.cr, ax - 26, sea - 60);
            cairo_line_to(c.cr, ax - 26, sea - 200);
            cairo_arc(c.cr, ax, sea - 200, 26, kPi, 2 * kPi);
            cairo_line_to(c.cr, ax + 26, sea - 60);
            cairo_close_path(c.cr);
        }
        FillPath(c.cr, Mix(stone, p.near, 0.4));
    });
    LightPath(c, 780, sea + 10, 1640, 120, p.sun, 0.5);
    Ripples(c, sea + 6, kHeight, Mix(p.skyLow, Rgb{1, 1, 1}, 0.2), 0.22, 100);
    Boat(c, 300, 1520, 240, p.Layer(0.12), false);
    Boat(c, 820, 1580, 200, p.Layer(0.08), true);
    FillBelowGradient(c.cr, {{-10, 1730}, {kWidth + 10, 1730}}, Mix(p.near, p.haze, 0.15), p.near, false);
    // Posts run from 1700 to 1732, into the quay at 1730, and the rail is laid last over their
    // tops.
    for (double x = 0; x < kWidth; x += 40) FillRect(c.cr, x, 1700, 8, 32, p.near);
    FillRect(c.cr, 0, 1696, kWidth, 8, p.near);
    Vignette(c, 0.45);
}

void GoldenTemple(Canvas& c) {
    const Palette& p = c.pal;
    const double pool = 1240;
    Sky(c, pool);
    Stars(c, 130, 760);
    Moon(c, 230, 330, 42, 0.0);
    const Rgb gold = Hsl(42, 0.9, 0.55);
    const Rgb goldLit = Hsl(45, 1.0, 0.7);
    const Rgb marble = Mix(Rgb{0.95, 0.94, 0.92}, p.skyMid, 0.55);
    Water(c, pool, Mix(p.skyLow, p.water, 0.5), p.water);
    Reflected(c, pool, 0.6, 520, [&] {
        // The white buildings around the tank, lit along their arcades.
        FillRect(c.cr, -20, pool - 220, kWidth + 40, 222, Mix(marble, p.near, 0.3));
        // Arches are 40 wide on a pitch of 70. They are gathered into one path and filled once, at
        // 0.7 opacity, so the wall behind shows through.
        for (double x = 20; x < kWidth; x += 70) {
            cairo_move_to(c.cr, x, pool - 40);
            cairo_line_to(c.cr, x, pool - 120);
            cairo_arc(c.cr, x + 20, pool - 120, 20, kPi, 2 * kPi);
            cairo_line_to(c.cr, x + 40, pool - 40);
            cairo_close_path(c.cr);
        }
        FillPath(c.cr, Mix(p.light, marble, 0.4), 0.7);
        for (double x = 60; x < kWidth; x += 240) Chhatri(c.cr, x, pool - 220, 50, Mix(marble, p.near, 0.3));
        // The temple itself, gold, its dome and small domes on the roof.
        Glow(c, 540, pool - 260, 420, goldLit, 0.3);
        FillRect(c.cr, 370, pool - 260, 340, 262, gold);
        FillRect(c.cr, 350, pool - 280, 380, 24, goldLit);
        Windows(c, 390, pool - 240, 300, 200, 5, 3, 0.9, Mix(gold, p.near, 0.4));
        OnionDome(c.cr, 540, pool - 280, 90, gold);
        for (double cx : {390.0, 690.0}) Chhatri(c.cr, cx, pool - 280, 50, gold);
        // The causeway to the temple.
        FillRect(c.cr, 700, pool - 24, 380, 26, marble);
        for (double x = 720; x < 1080; x += 40) FillCircle(c.cr, x, pool - 34, 6, goldLit);
    });
    Ripples(c, pool + 6, kHeight, Mix(goldLit, p.skyLow, 0.4), 0.22, 90);
    FillBelowGradient(c.cr, {{-10, 1720}, {kWidth + 10, 1720}}, Mix(marble, p.near, 0.7), p.near, false);
    for (double x = 0; x < kWidth; x += 60) FillRect(c.cr, x, 1716, 30, 6, Mix(marble, p.near, 0.5));
    Vignette(c, 0.45);
}

}  // namespace

// Keys needn't match the function names: india_mumbai draws GatewayOfIndia. Search for the key as
// well as the function when tracing a background back to its code.
void AddIndia(SceneTable& t) {
    t["backgrounds/india_taj_mahal"] = {Mood::Dawn, 0, TajMahal};
    t["backgrounds/india_jaipur"] = {Mood::Day, 0, Jaipur};
    t["backgrounds/india_varanasi"] = {Mood::Night, 0, Varanasi};
    t["backgrounds/india_kerala"] = {Mood::Day, 20, Kerala};
    t["backgrounds/india_mumbai"] = {Mood::Dusk, 0, GatewayOfIndia};
    t["backgrounds/india_golden_temple"] = {Mood::Night, 10, GoldenTemple};
}

}  // namespace Artgen
