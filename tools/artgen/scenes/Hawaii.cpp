// Hawaii: Waikiki beach, Diamond Head, sunrise over Haleakala's clouds, the Arizona memorial,
// lava at night.
#include <cmath>

#include "artgen/Scene.h"

namespace Artgen {

namespace {

// White surf lines rolling toward the beach.
void Surf(Canvas& c, double y0, double y1, int lines, double alpha) {
    cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < lines; ++i) {
        // The half-slot offset keeps lines clear of both ends: six lines between 1280 and 1480 sit
        // from about 1297 to 1463. t also drives width, ripple and opacity, so lines grow stronger
        // towards y1. With zero lines the loop is skipped and nothing divides by zero.
        const double t = (i + 0.5) / lines;
        const double y = y0 + (y1 - y0) * t;
        cairo_set_line_width(c.cr, 3 + 6 * t);
        const double x0 = c.rng.Range(-200, 300);
        cairo_move_to(c.cr, x0, y);
        // The end is drawn afresh at each test, so the last point lies at least 360 to the right
        // of x0 and the number of random draws varies. Changing this shifts what later users of
        // c.rng get.
        for (double x = x0; x < x0 + c.rng.Range(400, 900); x += 40) {
            cairo_line_to(c.cr, x, y + std::sin(x * 0.02 + i) * 4 * (1 + t));
        }
        SetColor(c.cr, Rgb{1, 1, 1}, alpha * (0.4 + 0.6 * t));
        cairo_stroke(c.cr);
    }
}

// Builds the outline from 61 samples of a relative height h, 0 at baseY and 1 at peakY. It climbs
// to the top at a quarter of the width and has dropped to about 0.45 at x1, so the right end
// stands as a cliff unless x1 lies outside the picture or something covers it.
void DiamondHeadShape(Canvas& c, double baseY, double x0, double x1, double peakY, Rgb color) {
    std::vector<Pt> ridge;
    for (int i = 0; i <= 60; ++i) {
        const double t = i / 60.0;
        const double x = x0 + (x1 - x0) * t;
        // A steep face on the left, the long crater rim sloping away to the right.
        double h = t < 0.25 ? std::pow(t / 0.25, 0.6) : 1 - 0.55 * std::pow((t - 0.25) / 0.75, 1.3);
        h += 0.04 * std::sin(t * 40) * (t > 0.25 ? 1 : 0.3);
        ridge.push_back(Pt{x, baseY - (baseY - peakY) * std::max(0.0, h)});
    }
    FillBelow(c.cr, ridge, color);
    // Ribs down the face.
    cairo_set_line_width(c.cr, 4);
    for (int i = 0; i < 14; ++i) {
        // Ribs start at ridge points 4, 8 and so on up to 56, out of indices 0 to 60. More ribs or
        // a wider step must stay within that, since operator[] does not check.
        const Pt& top = ridge[4 + i * 4];
        cairo_move_to(c.cr, top.x, top.y + 8);
        cairo_line_to(c.cr, top.x + c.rng.Range(-20, 30), baseY);
    }
    // One stroke for the whole set of ribs, so where they cross the tint isn't laid down twice.
    SetColor(c.cr, Mix(color, Rgb{0, 0, 0}, 0.2), 0.45);
    cairo_stroke(c.cr);
}

void Waikiki(Canvas& c) {
    const Palette& p = c.pal;
    const double sea = 1150;
    Sky(c, sea);
    Sun(c, 260, 380, 44);
    Clouds(c, 5, 240, 780, Mix(p.skyLow, Rgb{1, 1, 1}, 0.5), 0.45);
    DiamondHeadShape(c, sea + 4, 500, 1200, 900, p.Layer(0.7));
    Skyline(c, -20, 520, sea, 80, 260, 40, 90, p.Layer(0.6), 0.0);
    const Rgb lagoon = Hsl(ToHsl(p.accent).h + 10, 0.55, 0.46);
    Water(c, sea, Mix(lagoon, p.skyLow, 0.4), Mix(lagoon, p.near, 0.25));
    Ripples(c, sea + 6, 1500, Mix(lagoon, Rgb{1, 1, 1}, 0.5), 0.3, 80);
    Surf(c, 1280, 1480, 6, 0.55);
    // The sand, wet edge then dry, and the palms.
    const Rgb sand = Mix(Rgb{0.9, 0.78, 0.55}, p.Layer(0.4), 0.4);
    std::vector<Pt> beach = RidgeLine(c.rng, -20, kWidth + 20, 1520, 30, 800, false);
    FillBelowGradient(c.cr, beach, Mix(sand, lagoon, 0.25), Mix(sand, p.near, 0.5));
    FillBelowGradient(c.cr, RidgeLine(c.rng, -20, kWidth + 20, 1760, 30, 600, false), Mix(p.near, sand, 0.2), p.near);
    Palm(c, 110, 1800, 760, 0.22, p.near);
    Palm(c, 280, 1790, 560, 0.3, p.near);
    Palm(c, 990, 1820, 680, -0.25, p.near);
    // A surfboard stuck in the sand.
    cairo_save(c.cr);
    cairo_translate(c.cr, 730, 1620);
    // Cairo applies the latest transform first to what is drawn: the circle of radius 90 is
    // squeezed to about 40 by 180, then tilted by 0.12 radians, roughly 7 degrees, then moved.
    // Scaling before rotating would skew the board.
    cairo_rotate(c.cr, 0.12);
    cairo_scale(c.cr, 0.22, 1);
    FillCircle(c.cr, 0, 0, 90, Mix(p.accent, p.near, 0.3));
    cairo_restore(c.cr);
    Vignette(c, 0.4);
}

void DiamondHead(Canvas& c) {
    const Palette& p = c.pal;
    const double sea = 1260;
    Sky(c, sea);
    Glow(c, 300, 1100, 700, p.glow, 0.55);
    Sun(c, 300, 1130, 56);
    Clouds(c, 5, 260, 800, Mix(p.skyLow, p.skyMid, 0.4), 0.32);
    Water(c, sea, Mix(p.skyLow, p.water, 0.45), p.water);
    Reflected(c, sea, 0.45, 420, [&] { DiamondHeadShape(c, sea + 2, 120, 1300, 780, p.Layer(0.3)); });
    LightPath(c, 300, sea + 10, 1600, 120, p.sun, 0.55);
    Ripples(c, sea + 6, kHeight, Mix(p.skyLow, Rgb{1, 1, 1}, 0.2), 0.22, 100);
    Surf(c, 1560, 1680, 3, 0.35);
    FillBelowGradient(c.cr, RidgeLine(c.rng, -20, kWidth + 20, 1720, 30, 600, false), Mix(p.near, p.glow, 0.1), p.near);
    Palm(c, 80, 1760, 760, 0.3, p.near);
    Palm(c, 960, 1780, 640, -0.25, p.near);
    Palm(c, 1060, 1800, 520, -0.1, p.near);
    Vignette(c, 0.45);
}

void Maui(Canvas& c) {
    const Palette& p = c.pal;
    const double clouds = 1120;
    Sky(c, clouds);
    Glow(c, 600, 900, 800, p.glow, 0.6);
    Sun(c, 600, 900, 60);
    // Sunbeams fanning up from the sunrise.
    for (int i = 0; i < 9; ++i) {
        // Cairo's y axis points down, so -kPi / 2 is straight up. The nine beams spread 0.72
        // radians, about 41 degrees, to either side; at 0.06 wide and 0.18 apart they meet at the
        // sun alone.
        const double a = -kPi / 2 + (i - 4) * 0.18;
        Polygon(c.cr, {{600, 900},
                       {600 + std::cos(a - 0.03) * 1400, 900 + std::sin(a - 0.03) * 1400},
                       {600 + std::cos(a + 0.03) * 1400, 900 + std::sin(a + 0.03) * 1400}});
    }
    FillPath(c.cr, p.sun, 0.05);
    // A sea of clouds below the summit, lit from the sunrise.
    for (int row = 0; row < 6; ++row) {
        const double y = clouds - 60 + row * 60;
        const Rgb col = Mix(Mix(p.skyLow, Rgb{1, 1, 1}, 0.35), p.haze, row / 6.0);
        for (int i = 0; i < 8; ++i) {
            // Separate declarators fix the order of the random draws. Inside the argument list of
            // Cloud the order would be up to the compiler, and the picture could differ between
            // builds.
            const double w = c.rng.Range(260, 420), dy = c.rng.Range(-10, 20), x = c.rng.Range(-100, kWidth + 100);
            Cloud(c, x, y + dy, w, col, 0.9);
        }
        // Fills the gaps between clouds. Strips are 70 tall and rows 60 apart, so neighbouring
        // strips overlap by 10.
        FillRect(c.cr, -10, y + 10, kWidth + 20, 70, col, 0.9);
    }
    // The summit ridge with the observatory domes, the crater rim in front.
    const Rgb rock = p.Layer(0.22);
    std::vector<Pt> summit{{-20, 1260}, {200, 1180}, {420, 1140},        {560, 1170},
                           {720, 1240}, {900, 1300}, {kWidth + 20, 1330}};
    FillBelowGradient(c.cr, summit, Mix(rock, p.glow, 0.2), rock);
    const Rgb dome = Mix(Rgb{0.95, 0.95, 0.95}, p.skyMid, 0.3);
    for (double dx : {260.0, 380.0, 470.0}) {
        // Matched by hand to the summit points: straight lines between them give about 1169, 1147
        // and 1151 at the three domes. Move the ridge and these must move too.
        const double y = dx < 300 ? 1172 : 1148;
        FillRect(c.cr, dx - 30, y - 40, 60, 42, dome);
        cairo_new_sub_path(c.cr);
        cairo_arc(c.cr, dx, y - 40, 30, kPi, 2 * kPi);
        FillPath(c.cr, dome);
    }
    // Cinder cones down in the crater, and the rim nearest us.
    std::vector<Pt> rim = RidgeLine(c.rng, -20, kWidth + 20, 1560, 120, 700, false);
    FillBelowGradient(c.cr, rim, Mix(rock, Hsl(15, 0.5, 0.4), 0.25), p.Layer(0.1));
    for (double cx : {300.0, 780.0}) {
        cairo_move_to(c.cr, cx - 150, 1600);
        cairo_curve_to(c.cr, cx - 70, 1510, cx + 70, 1510, cx + 150, 1600);
        cairo_close_path(c.cr);
        FillPath(c.cr, Mix(rock, Hsl(15, 0.55, 0.4), 0.35));
    }
    FillBelowGradient(c.cr, RidgeLine(c.rng, -20, kWidth + 20, 1720, 50, 600, false), p.Layer(0.06), p.near);
    Vignette(c, 0.45);
}

void PearlHarbor(Canvas& c) {
    const Palette& p = c.pal;
    const double harbour = 1260;
    Sky(c, harbour);
    Clouds(c, 8, 160, 800, Mix(p.skyMid, p.skyLow, 0.5), 0.45);
    Ridge(c, harbour - 30, 220, 900, p.Layer(0.8));
    Ridge(c, harbour, 80, 500, p.Layer(0.65));
    Water(c, harbour, Mix(p.skyLow, p.water, 0.45), p.water);
    const Rgb white = Mix(Rgb{0.97, 0.97, 0.97}, p.skyMid, 0.25);
    // The mirror line is 120 below the horizon, since the memorial stands nearer than the far
    // shore. Heights inside are measured up from that same line.
    Reflected(c, harbour + 120, 0.45, 300, [&] {
        // The memorial: a long white hall sagging in the middle, the flag above.
        const double y = harbour + 120;
        // Both edges sag toward the middle, so the hall is thinnest at its centre.
        cairo_move_to(c.cr, 140, y - 150);
        cairo_curve_to(c.cr, 380, y - 60, 700, y - 60, 940, y - 150);
        cairo_line_to(c.cr, 940, y - 80);
        cairo_curve_to(c.cr, 700, y - 20, 380, y - 20, 140, y - 80);
        cairo_close_path(c.cr);
        FillPath(c.cr, white);
        for (int i = 0; i < 7; ++i) {
            const double t = (i + 0.5) / 7;
            const double x = 260 + 560 * t;
            // A parabola that is 1 at the centre and 0 at the ends. Window tops thus sit 66 above
            // the waterline in the middle and about 112 at the outer windows, following the sag of
            // the hall.
            const double sag = 4 * t * (1 - t);
            FillRect(c.cr, x - 14, y - 128 + sag * 62, 28, 26, Mix(white, p.near, 0.45));
        }
        FillRect(c.cr, 150, y - 80, 36, 82, Mix(white, p.near, 0.3));
        FillRect(c.cr, 894, y - 80, 36, 82, Mix(white, p.near, 0.3));
        FillRect(c.cr, 537, y - 300, 5, 222, Mix(white, p.near, 0.5));
        FillRect(c.cr, 542, y - 300, 60, 36, Mix(p.accent, white, 0.2));
    });
    Ripples(c, harbour + 6, kHeight, Mix(p.skyLow, Rgb{1, 1, 1}, 0.2), 0.22, 100);
    // A battleship far off, and the shore in front.
    const Rgb grey = p.Layer(0.55);
    FillRect(c.cr, 40, harbour - 24, 260, 26, grey);
    FillRect(c.cr, 110, harbour - 60, 90, 36, grey);
    FillRect(c.cr, 150, harbour - 100, 14, 40, grey);
    FillBelowGradient(c.cr, RidgeLine(c.rng, -20, kWidth + 20, 1700, 20, 600, false), Mix(p.near, p.haze, 0.15),
                      p.near);
    Palm(c, 1000, 1780, 600, -0.2, p.near);
    Vignette(c, 0.45);
}

void Volcanoes(Canvas& c) {
    const Palette& p = c.pal;
    const double sea = 1400;
    Sky(c, sea);
    Stars(c, 180, 900);
    const Rgb lava = Hsl(18, 1.0, 0.55);
    const Rgb lavaHot = Hsl(40, 1.0, 0.65);
    // The shield volcano with its glowing vent and a plume lit from beneath.
    Glow(c, 560, 900, 700, lava, 0.35);
    // Drawn before the mountain, so its root is hidden behind the crater rim; the second glow
    // comes after and lights the rim itself.
    Plume(c, 560, 880, 600, 60, 200, -200, Mix(p.haze, lava, 0.35), 0.35);
    std::vector<Pt> shield{{-20, 1250}, {200, 1100}, {420, 930},  {520, 880},
                           {600, 880},  {720, 950},  {940, 1120}, {kWidth + 20, 1200}};
    FillBelowGradient(c.cr, shield, p.Layer(0.2), p.near);
    Glow(c, 560, 880, 160, lavaHot, 0.8);
    // Rivers of lava running down to the sea.
    cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(c.cr, CAIRO_LINE_JOIN_ROUND);
    for (int k = 0; k < 3; ++k) {
        // A lava river meanders down the flank, wider where it slows.
        std::vector<Pt> river;
        const double drift = (k - 1) * 180.0;
        const double phase = c.rng.Range(0, 2 * kPi);
        for (int i = 0; i <= 12; ++i) {
            const double t = i / 12.0;
            // The swing is multiplied by t, so the three rivers leave the vent at the same point,
            // 560 by 890, and wander up to 40 sideways further down. drift spreads their ends by
            // -180, 0 and 180.
            river.push_back(Pt{560 + drift * t + 40 * std::sin(t * 7 + phase) * t, 890 + (sea - 890) * t});
        }
        SmoothThrough(c.cr, river);
        cairo_set_line_width(c.cr, 24 - k * 4);
        SetColor(c.cr, lava, 0.85);
        cairo_stroke(c.cr);
        // cairo_stroke has emptied the path, so it is laid again for the hot core. The core stays
        // 8 wide while the lava around it is 24, 20 and 16.
        SmoothThrough(c.cr, river);
        cairo_set_line_width(c.cr, 8);
        SetColor(c.cr, lavaHot, 0.9);
        cairo_stroke(c.cr);
    }
    // Painted after the rivers so that it covers their round ends, which reach up to 12 past the
    // sea line.
    Water(c, sea, Mix(p.water, lava, 0.15), p.water);
    Glow(c, 600, sea, 400, lava, 0.3);
    Plume(c, 620, sea + 10, 400, 40, 160, 200, Mix(Rgb{1, 1, 1}, lava, 0.3), 0.25);
    Ripples(c, sea + 6, kHeight, Mix(lava, Rgb{1, 1, 1}, 0.2), 0.25, 80);
    // Black lava rocks in front, where the wheel sits.
    auto rocks = RidgeLine(c.rng, -20, kWidth + 20, 1700, 120, 400, true);
    FillBelowGradient(c.cr, rocks, p.near, Mix(p.near, Rgb{0, 0, 0}, 0.4), false);
    Vignette(c, 0.45);
}

}  // namespace

// The scene functions have internal linkage, so this table is how other code reaches them, and a
// new scene needs an entry here. Writing to a key that is already there replaces its scene.
void AddHawaii(SceneTable& t) {
    t["backgrounds/hawaii_waikiki"] = {Mood::Day, 0, Waikiki};
    t["backgrounds/hawaii_diamond_head"] = {Mood::Dusk, 0, DiamondHead};
    t["backgrounds/hawaii_maui"] = {Mood::Dawn, 10, Maui};
    t["backgrounds/hawaii_pearl_harbor"] = {Mood::Day, -15, PearlHarbor};
    t["backgrounds/hawaii_volcanoes"] = {Mood::Night, 0, Volcanoes};
}

}  // namespace Artgen
