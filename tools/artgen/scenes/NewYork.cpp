// New York: the park under the towers, Times Square, the Brooklyn Bridge, the Statue of Liberty,
// the Empire State Building in the snow.
#include <cmath>

#include "artgen/Scene.h"

namespace Artgen {

namespace {

// The origin is the middle of the foot, with y negative upwards. Tiers narrow as they rise and
// overlap by ten units, as where the main shaft ends at -290 and the base starts at -300. At scale
// 1 on ground 1500 the mast tip is at y = 200.
void EmpireState(Canvas& c, double x, double baseY, double s, Rgb color, Rgb crown, double lit) {
    cairo_t* cr = c.cr;
    Frame f(c, x, baseY, s);
    FillRect(cr, -170, -300, 340, 301, color);
    FillRect(cr, -130, -820, 260, 530, color);
    FillRect(cr, -100, -900, 200, 90, color);
    FillRect(cr, -70, -960, 140, 70, color);
    FillRect(cr, -50, -1010, 100, 60, color);
    FillRect(cr, -34, -1080, 68, 80, color);
    Polygon(cr, {{-26, -1078}, {0, -1170}, {26, -1078}});
    FillPath(cr, color);
    FillRect(cr, -4, -1300, 8, 140, color);
    // Vertical piers and the lit crown.
    for (int i = 0; i < 7; ++i) FillRect(cr, -110 + i * 36, -800, 6, 500, Mix(color, crown, 0.15), 0.8);
    Windows(c, -126, -800, 252, 480, 8, 16, lit, Mix(color, Rgb{0, 0, 0}, 0.2));
    // The lit bands stop two units short of their tier on both sides, 68 against 70 for this one,
    // so a thin dark outline remains.
    FillRect(cr, -68, -958, 136, 20, crown, 0.85);
    FillRect(cr, -48, -1008, 96, 18, crown, 0.85);
    FillRect(cr, -32, -1074, 64, 60, crown, 0.7);
    // Drawn last and still inside the Frame, so the halo lies over the tower and its centre and
    // size scale with it.
    Glow(c, 0, -1040, 320, crown, 0.3);
}

// Works from far to near around the waterline at lake. Glow, sun and light path share x = 300 and
// must move together.
void CentralPark(Canvas& c) {
    const Palette& p = c.pal;
    const double lake = 1300;
    Sky(c, lake);
    Glow(c, 300, 900, 700, p.glow, 0.45);
    Sun(c, 300, 920, 50);
    Clouds(c, 4, 240, 700, Mix(p.skyLow, Rgb{1, 1, 1}, 0.3), 0.3);
    Water(c, lake, Mix(p.skyLow, p.water, 0.4), p.water);
    // The hue is taken from the accent, turned by 8 degrees, and then blended with a layer colour
    // so the trees sit in the haze. The near bank and the framing trees mix in the same colour.
    const Rgb autumn = Mix(Hsl(ToHsl(p.accent).h - 8, 0.75, 0.5), p.Layer(0.4), 0.45);
    Reflected(c, lake, 0.5, 460, [&] {
        // The skylines are given lines above the lake, 1150 and 1180, while the trees start just
        // below the waterline. The trees must follow, as they fill the strip between.
        Skyline(c, -20, kWidth + 20, lake - 150, 260, 620, 50, 110, p.Layer(0.75), 0.1);
        Skyline(c, -20, kWidth + 20, lake - 120, 120, 320, 60, 120, p.Layer(0.62), 0.1);
        Forest(c, TreeKind::Round, -40, kWidth + 40, lake + 2, 170, 260, 22, autumn);
        Forest(c, TreeKind::Round, -40, kWidth + 40, lake + 4, 110, 170, 16, Mix(autumn, p.near, 0.3));
    });
    LightPath(c, 300, lake + 10, 1600, 100, p.sun, 0.5);
    Ripples(c, lake + 6, kHeight, Mix(p.skyLow, Rgb{1, 1, 1}, 0.2), 0.22, 90);
    // Bow Bridge across the lake.
    const Rgb iron = Mix(p.Layer(0.25), Rgb{0.9, 0.9, 0.85}, 0.25);
    // The deck is a closed band between two curves. Its upper edge rises from 1470 to 1425 in the
    // middle and its lower edge from 1486 to 1444, so it is slightly thicker at the crown.
    cairo_move_to(c.cr, 80, 1470);
    cairo_curve_to(c.cr, 300, 1410, 780, 1410, 1000, 1470);
    cairo_line_to(c.cr, 1000, 1486);
    cairo_curve_to(c.cr, 780, 1430, 300, 1430, 80, 1486);
    cairo_close_path(c.cr);
    FillPath(c.cr, iron);
    cairo_set_line_width(c.cr, 3);
    for (int i = 0; i < 30; ++i) {
        // Dividing by 29 places the first and last of the 30 posts exactly on the bridge's ends, x
        // = 80 and 1000.
        const double t = i / 29.0;
        const double x = 80 + 920 * t;
        const double y = 1470 - 52 * std::sin(t * kPi) * 1.05;
        cairo_move_to(c.cr, x, y);
        cairo_line_to(c.cr, x, y - 34);
    }
    SetColor(c.cr, iron);
    cairo_stroke(c.cr);
    // The handrail is the deck's upper curve raised by 34, the height of the posts. It reuses the
    // colour and line width set for them.
    cairo_move_to(c.cr, 80, 1436);
    cairo_curve_to(c.cr, 300, 1376, 780, 1376, 1000, 1436);
    cairo_stroke(c.cr);
    FillBelowGradient(c.cr, RidgeLine(c.rng, -20, kWidth + 20, 1700, 50, 700, false), Mix(p.near, autumn, 0.2), p.near);
    BigTree(c, 20, 1760, 1000, 40, Mix(p.near, autumn, 0.15));
    BigTree(c, 1070, 1780, 820, -40, Mix(p.near, autumn, 0.1));
    Vignette(c, 0.45);
}

// The glow goes first so the panel covers its centre and just the halo shows around it. The bars
// are fractions of the panel: on a 260 by 150 board the upper one is 130 by 45.
void Billboard(Canvas& c, double x, double y, double w, double h, Rgb color) {
    Glow(c, x + w / 2, y + h / 2, std::max(w, h) * 0.9, color, 0.2);
    FillRect(c.cr, x, y, w, h, Mix(color, c.pal.near, 0.45));
    FillRect(c.cr, x + w * 0.08, y + h * 0.15, w * 0.5, h * 0.3, Mix(color, Rgb{1, 1, 1}, 0.3), 0.5);
    FillRect(c.cr, x + w * 0.08, y + h * 0.58, w * 0.8, h * 0.14, color, 0.5);
}

void TimesSquare(Canvas& c) {
    const Palette& p = c.pal;
    const double street = 1420;
    Sky(c, street);
    Haze(c, 900, 800, Mix(p.accent, p.light, 0.3), 0.2);
    Skyline(c, -20, kWidth + 20, street - 300, 500, 900, 60, 120, p.Layer(0.72), 0.15);
    // The first colour follows the palette's accent and the others are fixed. Code below indexes
    // with % 6, so a change in the number of entries has to be made there too.
    const Rgb colours[] = {Hsl(ToHsl(p.accent).h, 0.95, 0.55),
                           Hsl(350, 0.85, 0.55),
                           Hsl(200, 0.9, 0.55),
                           Hsl(280, 0.7, 0.6),
                           Hsl(150, 0.7, 0.5),
                           Hsl(20, 0.9, 0.55)};
    // One Times Square in the middle, stacked with screens, the towers on both sides.
    const Rgb tower = p.Layer(0.28);
    FillRect(c.cr, 400, street - 980, 280, 982, tower);
    FillRect(c.cr, 440, street - 1040, 200, 62, tower);
    FillRect(c.cr, 537, street - 1120, 6, 80, tower);
    FillCircle(c.cr, 540, street - 1126, 16, Mix(p.light, Rgb{1, 1, 1}, 0.4), 0.9);
    Glow(c, 540, street - 1126, 120, p.light, 0.4);
    // Boards are 150 high at a pitch of 180, leaving gaps of 30. They start at y = 480 and the
    // last ends at 1350, above the street at 1420.
    for (int i = 0; i < 5; ++i) Billboard(c, 410, street - 940 + i * 180, 260, 150, colours[(i + 1) % 6]);
    for (int side = 0; side < 2; ++side) {
        // The side towers cover -20 to 380 and 700 to 1100, leaving 20 units of background on
        // either side of the middle tower.
        const double x0 = side == 0 ? -20 : 700;
        FillRect(c.cr, x0, street - 820, 400, 822, Mix(tower, p.near, 0.25));
        Windows(c, x0 + 10, street - 800, 380, 260, 12, 8, 0.25, Mix(tower, p.skyLow, 0.1));
        for (int i = 0; i < 3; ++i) {
            const double bw = 300 - i * 30;
            // The colour index gives 0, 2 and 4 on the left and 1, 3 and 5 on the right, so no two
            // of these six boards match. Boards narrow from 300 to 240 going down.
            Billboard(c, x0 + (side == 0 ? 40 : 60) + i * 10, street - 500 + i * 150, bw, 120,
                      colours[(i * 2 + side) % 6]);
        }
    }
    // The street: yellow cabs, the red steps, the crowd.
    FillBelowGradient(c.cr, {{-10, street}, {kWidth + 10, street}}, Mix(p.near, p.accent, 0.12), p.near, false);
    for (int i = 0; i < 6; ++i) {
        const Rgb col = colours[i % 6];
        // Streaks of coloured light on the street, fading out over 320 units. The gradient is
        // already the cairo source, so the rectangle is filled with a plain cairo_fill, as setting
        // a colour would replace it.
        VerticalSourceAlpha(c.cr, {{street, col, 0.25}, {street + 320, col, 0}});
        cairo_rectangle(c.cr, i * 180 + 20, street, 120, 320);
        cairo_fill(c.cr);
    }
    const Rgb cab = Hsl(46, 0.95, 0.55);
    for (int i = 0; i < 4; ++i) {
        // Cabs are 200 long at a pitch of 270, and the shift is at most 20 either way, so at least
        // 30 units remain between neighbours. The headlamp at x + 196 makes them face right.
        const double x = 60 + i * 270 + c.rng.Range(-20, 20);
        const double y = 1540;
        FillRect(c.cr, x, y - 60, 200, 50, Mix(cab, p.near, 0.25));
        Polygon(c.cr, {{x + 40, y - 60}, {x + 60, y - 100}, {x + 140, y - 100}, {x + 165, y - 60}});
        FillPath(c.cr, Mix(cab, p.near, 0.35));
        FillRect(c.cr, x + 70, y - 94, 60, 28, Mix(p.light, p.near, 0.4));
        FillCircle(c.cr, x + 40, y - 10, 18, p.near);
        FillCircle(c.cr, x + 160, y - 10, 18, p.near);
        FillCircle(c.cr, x + 196, y - 40, 7, p.light, 0.95);
    }
    for (int i = 0; i < 30; ++i) {
        const double x = c.rng.Range(-20, kWidth + 20);
        const double y = c.rng.Range(1640, 1760);
        // Size grows with y to suggest depth, from 0.8 at 1640 to 1.4 at 1760. The figures are not
        // sorted by y, which does not show because they share one solid colour.
        const double s = 0.8 + (y - 1640) / 200;
        FillCircle(c.cr, x, y - 96 * s, 12 * s, p.near);
        Polygon(c.cr, {{x - 18 * s, y}, {x - 16 * s, y - 80 * s}, {x + 16 * s, y - 80 * s}, {x + 18 * s, y}});
        FillPath(c.cr, p.near);
    }
    // The same dark colour from 1740 down merges with the feet of the nearest people.
    FillBelowGradient(c.cr, {{-10, 1740}, {kWidth + 10, 1740}}, p.near, p.near, false);
    Vignette(c, 0.45);
}

// The sun's x of 620 falls to the right of the tower, which covers 320 to 540, so the tower does
// not hide it. The glow and light path use the same x.
void BrooklynBridge(Canvas& c) {
    const Palette& p = c.pal;
    const double river = 1380;
    Sky(c, river);
    Glow(c, 620, 1150, 760, p.glow, 0.55);
    Sun(c, 620, 1180, 56);
    Clouds(c, 5, 260, 820, Mix(p.skyLow, p.skyMid, 0.4), 0.32);
    Water(c, river, Mix(p.skyLow, p.water, 0.45), p.water);
    Reflected(c, river, 0.5, 460, [&] {
        // Manhattan behind.
        Skyline(c, -20, kWidth + 20, river - 10, 160, 520, 50, 110, p.Layer(0.68), 0.25);
        const Rgb stone = p.Layer(0.3);
        const double tx = 430, top = 560;
        // The tower with its two pointed arches.
        FillRect(c.cr, tx - 110, top, 220, river - top, stone);
        FillRect(c.cr, tx - 120, top - 20, 240, 30, stone);
        // The openings are painted in a sky-like colour, not cut out, so the skyline behind does
        // not show through. They reach down to top + 520, and the deck painted next crosses their
        // lower edge.
        for (int k = 0; k < 2; ++k) {
            const double ax = tx - 55 + k * 110;
            cairo_move_to(c.cr, ax - 30, top + 520);
            cairo_line_to(c.cr, ax - 30, top + 170);
            cairo_curve_to(c.cr, ax - 30, top + 120, ax - 8, top + 90, ax, top + 80);
            cairo_curve_to(c.cr, ax + 8, top + 90, ax + 30, top + 120, ax + 30, top + 170);
            cairo_line_to(c.cr, ax + 30, top + 520);
            cairo_close_path(c.cr);
        }
        FillPath(c.cr, Mix(p.skyLow, p.glow, 0.3));
        // The deck and the web of cables.
        FillRect(c.cr, -20, top + 500, kWidth + 40, 36, stone);
        cairo_set_line_width(c.cr, 5);
        for (int side = -1; side <= 1; side += 2) {
            const double ex = side < 0 ? -40 : kWidth + 40;
            cairo_move_to(c.cr, tx + side * 100, top + 10);
            // Subtracting side * 200 pulls the second control point back towards the tower, so the
            // cable flattens near its end: on the left, -40 becomes 160. It finishes ten units
            // above the deck's top.
            cairo_curve_to(c.cr, tx + side * 200, top + 300, ex - side * 200, top + 460, ex, top + 490);
        }
        SetColor(c.cr, stone);
        cairo_stroke(c.cr);
        // cairo uses the line width in force when it strokes, so the main cables must be stroked
        // before this thinner width is set.
        cairo_set_line_width(c.cr, 1.6);
        for (int side = -1; side <= 1; side += 2) {
            for (int i = 1; i < 14; ++i) {
                const double ex = tx + side * (110 + i * 50);
                cairo_move_to(c.cr, tx + side * 90, top + 30);
                cairo_line_to(c.cr, ex, top + 500);
                cairo_move_to(c.cr, ex, top + 500);
                // Hangers shorten away from the tower: about 347 units at i = 1, 135 at i = 7 and
                // 16 at i = 13. i has to stay at or below 14, since pow of a negative base with
                // this exponent gives NaN.
                cairo_line_to(c.cr, ex, top + 500 - 380 * std::pow(1 - i / 14.0, 1.6) - 10);
            }
        }
        SetColor(c.cr, stone, 0.7);
        cairo_stroke(c.cr);
    });
    LightPath(c, 620, river + 10, 1700, 130, p.sun, 0.55);
    Ripples(c, river + 6, kHeight, Mix(p.skyLow, Rgb{1, 1, 1}, 0.2), 0.22, 100);
    FillBelowGradient(c.cr, RidgeLine(c.rng, -20, kWidth + 20, 1740, 20, 600, false), Mix(p.near, p.haze, 0.15),
                      p.near);
    for (double x = 0; x < kWidth; x += 34) FillRect(c.cr, x, 1680, 5, 50, p.near);
    FillRect(c.cr, 0, 1676, kWidth, 8, p.near);
    Vignette(c, 0.45);
}

// The origin is the middle of the fort's base. The flame tip is at -1090, so a base at 1250 with
// scale 0.82 puts it at about y = 356.
void Liberty(Canvas& c, double x, double baseY, double s, Rgb color, Rgb flame) {
    cairo_t* cr = c.cr;
    Frame f(c, x, baseY, s);
    // Star fort, pedestal, the robed figure, the torch held high and the crown.
    Polygon(cr, {{-300, 0}, {-250, -60}, {250, -60}, {300, 0}});
    FillPath(cr, color);
    // Pedestal tiers overlap the part below, here by two units into the fort whose top is at -60,
    // so no seams show between separate fills.
    FillRect(cr, -110, -330, 220, 272, color);
    FillRect(cr, -130, -350, 260, 30, color);
    FillRect(cr, -90, -400, 180, 54, color);
    cairo_move_to(cr, -70, -400);
    cairo_curve_to(cr, -80, -520, -70, -640, -40, -720);
    cairo_line_to(cr, -26, -760);
    cairo_line_to(cr, 30, -760);
    cairo_curve_to(cr, 56, -700, 70, -560, 80, -400);
    cairo_close_path(cr);
    FillPath(cr, color);
    FillCircle(cr, 0, -790, 32, color);
    for (int i = 0; i < 7; ++i) {
        // Seven rays fan from -pi + 0.25 to -0.25; negative angles point up because y grows
        // downwards. At i = 3 the angle is -pi / 2 and the tip is at (0, -864).
        const double a = -kPi + 0.25 + i * (kPi - 0.5) / 6;
        Polygon(cr, {{std::cos(a) * 26, -800 + std::sin(a) * 26},
                     {std::cos(a) * 64, -800 + std::sin(a) * 64},
                     {std::cos(a + 0.08) * 26, -800 + std::sin(a + 0.08) * 26}});
    }
    FillPath(cr, color);
    // The raised arm and torch.
    Polygon(cr, {{24, -740}, {48, -770}, {86, -930}, {64, -940}, {34, -800}});
    FillPath(cr, color);
    FillRect(cr, 58, -990, 34, 56, color);
    FillRect(cr, 50, -1000, 50, 12, color);
    cairo_move_to(cr, 60, -1000);
    cairo_curve_to(cr, 56, -1040, 80, -1060, 75, -1090);
    cairo_curve_to(cr, 96, -1060, 96, -1030, 90, -1000);
    cairo_close_path(cr);
    FillPath(cr, flame);
    // The glow comes after the flame and takes local coordinates, so it follows the statue's
    // position and scale.
    Glow(c, 75, -1030, 140, flame, 0.4);
    // The tablet.
    Polygon(cr, {{-70, -620}, {-108, -560}, {-90, -520}, {-56, -580}});
    FillPath(cr, color);
}

void StatueOfLiberty(Canvas& c) {
    const Palette& p = c.pal;
    const double sea = 1300;
    Sky(c, sea);
    Glow(c, 780, 1120, 700, p.glow, 0.5);
    Sun(c, 780, 1150, 50);
    Clouds(c, 5, 240, 760, Mix(p.skyLow, Rgb{1, 1, 1}, 0.3), 0.3);
    Water(c, sea, Mix(p.skyLow, p.water, 0.45), p.water);
    const Rgb copper = Mix(Hsl(165, 0.35, 0.45), p.Layer(0.35), 0.45);
    Reflected(c, sea, 0.45, 460, [&] {
        Skyline(c, 560, kWidth + 20, sea - 6, 60, 300, 30, 70, p.Layer(0.78), 0.0);
        // The island's flat top is at sea - 56 between x = 300 and 640. The statue's base is given
        // as sea - 50, six units lower, so the fort sinks into the ground instead of hovering.
        FillBelow(c.cr, {{140, sea - 30}, {300, sea - 56}, {640, sea - 56}, {820, sea - 20}, {900, sea}}, p.Layer(0.3));
        Forest(c, TreeKind::Round, 160, 380, sea - 40, 60, 90, 5, p.Layer(0.25));
        Liberty(c, 480, sea - 50, 0.82, copper, Hsl(42, 1, 0.62));
    });
    LightPath(c, 780, sea + 10, 1600, 110, p.sun, 0.55);
    Ripples(c, sea + 6, kHeight, Mix(p.skyLow, Rgb{1, 1, 1}, 0.2), 0.22, 100);
    // Gulls and a ferry crossing in front.
    cairo_set_line_width(c.cr, 4);
    // The cap style stays set on the context after this stroke, so it also applies to later
    // strokes that do not choose their own.
    cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 5; ++i) {
        // The three values are drawn in written order, because declarators are evaluated one after
        // another; swapping them would give different gulls.
        const double gx = c.rng.Range(100, 980), gy = c.rng.Range(300, 700), s = c.rng.Range(0.6, 1.2);
        cairo_move_to(c.cr, gx - 24 * s, gy);
        // Two mirrored curves dip to meet at (gx, gy), forming the wings. The span is 48 * s,
        // about 29 to 58 units.
        cairo_curve_to(c.cr, gx - 14 * s, gy - 12 * s, gx - 6 * s, gy - 10 * s, gx, gy);
        cairo_curve_to(c.cr, gx + 6 * s, gy - 10 * s, gx + 14 * s, gy - 12 * s, gx + 24 * s, gy);
    }
    SetColor(c.cr, p.near, 0.6);
    cairo_stroke(c.cr);
    Boat(c, 780, 1560, 260, p.Layer(0.1), false);
    FillBelowGradient(c.cr, RidgeLine(c.rng, -20, kWidth + 20, 1760, 10, 600, false), Mix(p.near, p.haze, 0.15),
                      p.near);
    Vignette(c, 0.45);
}

// The tower stands between two skylines: the far one goes first, and the near one, set 60 units
// below the tower's base, hides its foot. The dark fill from ground + 50 then covers the lower
// edge of the near buildings.
void EmpireStateScene(Canvas& c) {
    const Palette& p = c.pal;
    const double ground = 1500;
    Sky(c, ground);
    Stars(c, 90, 700);
    Moon(c, 230, 330, 40, 0.4);
    Haze(c, ground - 300, 600, Mix(p.accent, p.light, 0.4), 0.18);
    Skyline(c, -20, kWidth + 20, ground - 100, 300, 700, 60, 120, p.Layer(0.75), 0.12);
    // This colour lights only the tower's crown, while the haze above uses a slightly different
    // mix of the same two palette colours.
    const Rgb crown = Mix(p.accent, p.light, 0.3);
    EmpireState(c, 560, ground, 1.0, p.Layer(0.35), crown, 0.3);
    Skyline(c, -20, kWidth + 20, ground + 60, 200, 460, 80, 170, p.Layer(0.15), 0.18);
    FillBelowGradient(c.cr, {{-10, ground + 50}, {kWidth + 10, ground + 50}}, p.near, p.near, false);
    Vignette(c, 0.45);
}

}  // namespace

// Entries pair a key with a mood, a number and the function that paints the scene. The functions
// are local to this source file, so a new scene stays unreachable until it is added here.
void AddNewYork(SceneTable& t) {
    t["backgrounds/new_york_central_park"] = {Mood::Dawn, 0, CentralPark};
    t["backgrounds/new_york_times_square"] = {Mood::Night, 0, TimesSquare};
    t["backgrounds/new_york_brooklyn_bridge"] = {Mood::Dusk, -10, BrooklynBridge};
    t["backgrounds/new_york_statue_of_liberty"] = {Mood::Day, 0, StatueOfLiberty};
    t["backgrounds/new_york_empire_state"] = {Mood::Night, 20, EmpireStateScene};
}

}  // namespace Artgen
