// Fiji: Suva's harbour under rain clouds, the Coral Coast lagoon, the Mamanuca islets, Yasawa at
// sunset, Taveuni's rainforest falls by moonlight.
#include <cmath>

#include "artgen/Scene.h"

namespace Artgen {

namespace {

// Paints five Fiji scenes and registers them by picture name. Each scene works from the sky
// forward to the foreground and ends with the vignette, so the order of calls decides what covers
// what. Colours come mainly from the canvas palette, with Lagoon taking its hue 8 degrees below
// the pack colour, and the scattered shapes come from the canvas's random stream. Adding, removing
// or reordering a random draw therefore changes everything random that follows it in the same
// picture.
Rgb Lagoon(const Palette& p, double lightness) { return Hsl(ToHsl(p.accent).h - 8, 0.6, lightness); }

// A small round island with a beach ring and palms.
void Islet(Canvas& c, double x, double y, double w, Rgb land, Rgb sand, int palms) {
    // The flattened scale turns circles into a beach seen at a low angle: for w = 200 the sand is
    // 200 wide and 56 high. It is undone before the land and palms, which must keep their
    // proportions.
    cairo_save(c.cr);
    cairo_translate(c.cr, x, y);
    cairo_scale(c.cr, 1, 0.28);
    FillCircle(c.cr, 0, 0, w * 0.58, Mix(sand, Rgb{1, 1, 1}, 0.2), 0.5);
    FillCircle(c.cr, 0, 0, w * 0.5, sand);
    cairo_restore(c.cr);
    // The land is 0.84 w wide at its foot, leaving 0.08 w of sand showing on either side. The
    // curve stays below its control points and rises only to about 0.24 w.
    cairo_move_to(c.cr, x - w * 0.42, y);
    cairo_curve_to(c.cr, x - w * 0.3, y - w * 0.3, x + w * 0.2, y - w * 0.34, x + w * 0.42, y);
    cairo_close_path(c.cr);
    FillPath(c.cr, land);
    for (int i = 0; i < palms; ++i) {
        // Drawn into a local because C++ does not fix the order in which arguments are evaluated;
        // with two draws inside the Palm call, lean and size could swap between compilers.
        const double lean = c.rng.Range(-0.2, 0.2);
        // Centres each palm in its own equal share of the middle half: 4 palms stand at -0.1875,
        // -0.0625, 0.0625 and 0.1875 times w from x.
        Palm(c, x - w * 0.25 + w * 0.5 * (i + 0.5) / palms, y - w * 0.12, w * c.rng.Range(0.35, 0.5), lean, land);
    }
}

// x is the middle of the hull and w its length; all other sizes are fractions of w, so the boat
// scales as a whole. The two curves share their end points and differ only in sag, which leaves a
// thin crescent about 0.03 w thick in the middle, or 9 units for w = 300.
void Outrigger(Canvas& c, double x, double y, double w, Rgb color, bool sail) {
    cairo_move_to(c.cr, x - w / 2, y - w * 0.05);
    cairo_curve_to(c.cr, x - w * 0.2, y + w * 0.04, x + w * 0.2, y + w * 0.04, x + w / 2, y - w * 0.05);
    cairo_curve_to(c.cr, x + w * 0.2, y + w * 0.08, x - w * 0.2, y + w * 0.08, x - w / 2, y - w * 0.05);
    cairo_close_path(c.cr);
    FillPath(c.cr, color);
    FillRect(c.cr, x - w * 0.3, y + w * 0.1, w * 0.6, w * 0.025, color);
    // The two struts run from y down to y + 0.1 w, exactly where the float begins.
    FillRect(c.cr, x - w * 0.2, y, w * 0.02, w * 0.1, color);
    FillRect(c.cr, x + w * 0.18, y, w * 0.02, w * 0.1, color);
    if (sail) {
        Polygon(c.cr, {{x - w * 0.05, y - w * 0.05}, {x + w * 0.05, y - w * 0.75}, {x + w * 0.35, y - w * 0.1}});
        FillPath(c.cr, color);
    }
}

void Suva(Canvas& c) {
    const Palette& p = c.pal;
    const double harbour = 1280;
    Sky(c, harbour);
    for (int i = 0; i < 10; ++i) {
        // Declarators in one statement are evaluated left to right, so w, y and x take their
        // random values in a fixed order. Reordering them would change the sky.
        const double w = c.rng.Range(380, 640), y = c.rng.Range(150, 760), x = c.rng.Range(-100, kWidth + 100);
        Cloud(c, x, y, w, Mix(p.skyMid, p.near, 0.2), 0.45);
    }
    // Green hills, the town along the shore with its clock tower, ships at the wharf.
    const Rgb hills = Mix(Hsl(120, 0.35, 0.35), p.Layer(0.6), 0.5);
    FillBelow(c.cr, RidgeLine(c.rng, -20, kWidth + 20, harbour - 120, 260, 800, false), Mix(hills, p.haze, 0.4));
    FillBelow(c.cr, RidgeLine(c.rng, -20, kWidth + 20, harbour - 60, 140, 500, false), hills);
    Water(c, harbour, Mix(p.skyLow, p.water, 0.45), p.water);
    // The block draws from c.rng, so every run of it advances the stream and would lay out a
    // different town.
    Reflected(c, harbour, 0.5, 420, [&] {
        const Rgb town = Mix(Rgb{0.95, 0.93, 0.88}, p.Layer(0.45), 0.45);
        double x = -20;
        // Starts and ends beyond the picture's edges so no gap shows there. Each step is at least
        // 76 units, the narrowest house plus the smallest gap.
        while (x < kWidth + 20) {
            const double w = c.rng.Range(70, 130), h = c.rng.Range(60, 140);
            // The extra 2 units carry the wall just below the waterline, so no seam opens between
            // house and water.
            FillRect(c.cr, x, harbour - h, w, h + 2, Mix(town, p.near, c.rng.Range(0, 0.25)));
            Polygon(c.cr, {{x - 4, harbour - h}, {x + w / 2, harbour - h - 30}, {x + w + 4, harbour - h}});
            FillPath(c.cr, Mix(Hsl(ToHsl(p.accent).h, 0.4, 0.35), p.near, 0.3));
            // The insets leave even the smallest house, 70 by 60, a window area of 58 by 40.
            Windows(c, x + 6, harbour - h + 10, w - 12, h - 20, 3, 2, 0.2, Mix(town, p.near, 0.4));
            x += w + c.rng.Range(6, 20);
        }
        FillRect(c.cr, 420, harbour - 300, 60, 300, town);
        Polygon(c.cr, {{414, harbour - 298}, {450, harbour - 360}, {486, harbour - 298}});
        FillPath(c.cr, town);
        FillCircle(c.cr, 450, harbour - 260, 16, Mix(town, p.near, 0.4));
        // Hull, deckhouse and funnel are stacked boxes, each starting at the height where the one
        // below ends: 70, then 120, then 170 above the harbour line.
        FillRect(c.cr, 700, harbour - 70, 320, 70, p.Layer(0.4));
        FillRect(c.cr, 800, harbour - 120, 100, 50, p.Layer(0.4));
        FillRect(c.cr, 840, harbour - 170, 18, 50, p.Layer(0.4));
    });
    Ripples(c, harbour + 6, kHeight, Mix(p.skyLow, Rgb{1, 1, 1}, 0.2), 0.22, 100);
    Outrigger(c, 300, 1560, 260, p.Layer(0.1), false);
    FillBelowGradient(c.cr, RidgeLine(c.rng, -20, kWidth + 20, 1730, 20, 600, false), Mix(p.near, p.haze, 0.15),
                      p.near);
    Palm(c, 1000, 1800, 700, -0.25, p.near);
    Vignette(c, 0.45);
}

void CoralCoast(Canvas& c) {
    const Palette& p = c.pal;
    const double sea = 1060;
    Sky(c, sea);
    Sun(c, 800, 380, 42);
    Clouds(c, 5, 240, 720, Mix(p.skyLow, Rgb{1, 1, 1}, 0.5), 0.45);
    // Deep blue beyond the reef, the white break, then the bright lagoon over the coral.
    Water(c, sea, Mix(p.water, p.skyLow, 0.3), p.water);
    // The band ends at sea + 94, where the lagoon's Water call starts, so these offsets have to
    // move together.
    FillRect(c.cr, 0, sea + 80, kWidth, 14, Rgb{1, 1, 1}, 0.55);
    for (int i = 0; i < 20; ++i) {
        const double r = c.rng.Range(30, 60);
        SoftPuff(c, c.rng.Range(0, kWidth), sea + 86, r, Rgb{1, 1, 1}, 0.3);
    }
    // Lagoon reads the accent, which is the pack colour without the hue shift set in AddFiji; only
    // the p.water share follows that shift.
    const Rgb lagoon = Mix(Lagoon(p, 0.44), p.water, 0.2);
    Water(c, sea + 94, Mix(lagoon, Rgb{1, 1, 1}, 0.15), Mix(lagoon, p.near, 0.2));
    for (int i = 0; i < 26; ++i) {
        const double y = c.rng.Range(sea + 160, 1560);
        // Coral patches grow toward the viewer: the factor is about 0.77 at the far limit, y =
        // 1220, and 1.33 at y = 1560.
        const double s = 0.5 + (y - sea) / 600;
        cairo_save(c.cr);
        cairo_translate(c.cr, c.rng.Range(0, kWidth), y);
        cairo_scale(c.cr, 1, 0.35);
        FillCircle(c.cr, 0, 0, c.rng.Range(40, 90) * s, Mix(lagoon, p.near, 0.35), 0.35);
        cairo_restore(c.cr);
    }
    Ripples(c, sea + 100, 1600, Mix(lagoon, Rgb{1, 1, 1}, 0.5), 0.3, 80);
    // Sand in front with palms leaning out over the water.
    const Rgb sand = Mix(Rgb{0.92, 0.86, 0.7}, p.Layer(0.4), 0.35);
    FillBelowGradient(c.cr, RidgeLine(c.rng, -20, kWidth + 20, 1640, 50, 700, false), sand, Mix(sand, p.near, 0.55));
    FillBelowGradient(c.cr, RidgeLine(c.rng, -20, kWidth + 20, 1800, 30, 600, false), Mix(p.near, sand, 0.25), p.near);
    Palm(c, 90, 1820, 800, 0.35, p.near);
    Palm(c, 1010, 1840, 700, -0.32, p.near);
    Vignette(c, 0.4);
}

void Mamanuca(Canvas& c) {
    const Palette& p = c.pal;
    const double sea = 1000;
    Sky(c, sea);
    // The glow goes first so that it lies behind the disc instead of washing over it.
    Glow(c, 540, 900, 700, p.glow, 0.45);
    Sun(c, 540, 920, 48);
    Clouds(c, 4, 260, 700, Mix(p.skyLow, Rgb{1, 1, 1}, 0.3), 0.3);
    const Rgb lagoon = Lagoon(p, 0.45);
    Water(c, sea, Mix(lagoon, p.skyLow, 0.45), Mix(lagoon, p.near, 0.35));
    LightPath(c, 540, sea + 10, 1400, 110, p.sun, 0.5);
    Ripples(c, sea + 6, kHeight, Mix(lagoon, Rgb{1, 1, 1}, 0.4), 0.25, 110);
    const Rgb sand = Mix(Rgb{0.95, 0.9, 0.75}, p.Layer(0.4), 0.3);
    // Far to near: each islet sits lower and has a smaller Layer depth than the one before, from
    // 0.55 down to 0.18. Only the two farthest have their sand faded into the haze.
    Islet(c, 200, sea + 30, 200, p.Layer(0.55), Mix(sand, p.haze, 0.4), 2);
    Islet(c, 820, sea + 50, 280, p.Layer(0.45), Mix(sand, p.haze, 0.3), 3);
    Islet(c, 480, sea + 160, 420, p.Layer(0.3), sand, 4);
    Islet(c, 940, sea + 380, 360, p.Layer(0.18), sand, 3);
    Outrigger(c, 240, 1480, 300, p.Layer(0.1), true);
    FillBelowGradient(c.cr, RidgeLine(c.rng, -20, kWidth + 20, 1760, 30, 600, false), Mix(p.near, lagoon, 0.2), p.near);
    Vignette(c, 0.4);
}

void Yasawa(Canvas& c) {
    const Palette& p = c.pal;
    const double sea = 1240;
    Sky(c, sea);
    Glow(c, 600, 1150, 760, p.glow, 0.6);
    // The disc reaches down to 1254, 14 units past the horizon at 1240, so it has to be drawn
    // before the water for the sun to look half set.
    Sun(c, 600, 1190, 64);
    Clouds(c, 6, 300, 900, Mix(p.skyLow, p.skyMid, 0.4), 0.35);
    Water(c, sea, Mix(p.skyLow, p.water, 0.4), p.water);
    Reflected(c, sea, 0.5, 460, [&] {
        // Volcanic islands one behind the other, sharp-ridged.
        Mountain(c, 200, 980, -200, 560, sea + 2, p.Layer(0.6), 0);
        Mountain(c, 880, 900, 560, 1300, sea + 2, p.Layer(0.5), 0);
        Mountain(c, 420, 1080, 200, 720, sea + 2, p.Layer(0.4), 0);
    });
    LightPath(c, 600, sea + 10, 1640, 140, p.sun, 0.6);
    Ripples(c, sea + 6, kHeight, Mix(p.skyLow, Rgb{1, 1, 1}, 0.2), 0.22, 100);
    Outrigger(c, 760, 1500, 320, p.Layer(0.08), true);
    FillBelowGradient(c.cr, RidgeLine(c.rng, -20, kWidth + 20, 1740, 40, 600, false), Mix(p.near, p.glow, 0.1), p.near);
    Palm(c, 70, 1800, 820, 0.3, p.near);
    Palm(c, 210, 1790, 600, 0.15, p.near);
    Vignette(c, 0.45);
}

// x and baseY are the foot, h sets the size and the sign of lean the direction. The control point
// lies higher than the tip, 0.9 h against 0.8 h, which makes the frond droop at its end. The round
// line cap stays set on the cairo context afterwards.
void Fern(Canvas& c, double x, double baseY, double h, double lean, Rgb color) {
    cairo_t* cr = c.cr;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const Pt tip{x + lean * h, baseY - h * 0.8};
    const Pt mid{x + lean * h * 0.3, baseY - h * 0.9};
    cairo_move_to(cr, x, baseY);
    cairo_curve_to(cr, mid.x, mid.y, mid.x, mid.y, tip.x, tip.y);
    cairo_set_line_width(cr, h * 0.02);
    SetColor(cr, color);
    cairo_stroke(cr);
    for (int k = 1; k <= 16; ++k) {
        // Dividing by 17 keeps t strictly between 0 and 1, so no leaflets sit right at the foot or
        // the tip.
        const double t = k / 17.0;
        const double u = 1 - t;
        const Pt q{u * u * x + 2 * u * t * mid.x + t * t * tip.x, u * u * baseY + 2 * u * t * mid.y + t * t * tip.y};
        // The sine makes leaflets longest halfway and short at both ends, with 4 units as a floor:
        // for h = 400 about 20 at k = 1 and 92 in the middle.
        const double l = h * 0.22 * std::sin(t * kPi) + 4;
        cairo_move_to(cr, q.x - l, q.y + l * 0.4);
        cairo_line_to(cr, q.x, q.y);
        cairo_line_to(cr, q.x + l, q.y + l * 0.4);
    }
    // All leaflets form one path and are stroked together, in the colour set for the stem but
    // slightly thinner.
    cairo_set_line_width(cr, h * 0.016);
    cairo_stroke(cr);
}

void Taveuni(Canvas& c) {
    const Palette& p = c.pal;
    Sky(c, 1100);
    Stars(c, 120, 600);
    Moon(c, 780, 300, 46, 0.0);
    // Jungle walls either side of a tall fall, the pool below shining with the moon.
    const Rgb jungle = p.Layer(0.3);
    Ridge(c, 1000, 200, 700, p.Layer(0.55));
    Polygon(c.cr, {{-20, 500}, {300, 560}, {420, 700}, {460, 1300}, {-20, 1300}});
    FillPath(c.cr, jungle);
    Polygon(c.cr, {{kWidth + 20, 460}, {800, 520}, {640, 700}, {600, 1300}, {kWidth + 20, 1300}});
    FillPath(c.cr, jungle);
    for (int i = 0; i < 40; ++i) {
        const double side = i % 2 == 0 ? -1 : 1;
        // Only one branch runs, so each pass takes the same number of random values. The centres
        // stay clear of the fall, and edges that reach into it are covered when the fall is
        // painted afterwards.
        const double x = side < 0 ? c.rng.Range(-40, 420) : c.rng.Range(640, 1120);
        const double shade = c.rng.Range(0.1, 0.35), r = c.rng.Range(40, 90), y = c.rng.Range(520, 1250);
        FillCircle(c.cr, x, y, r, Mix(jungle, p.near, shade));
    }
    const Rgb fall = Mix(Rgb{1, 1, 1}, p.skyLow, 0.35);
    Polygon(c.cr, {{450, 700}, {630, 700}, {640, 1320}, {440, 1320}});
    VerticalSourceAlpha(c.cr, {{700, fall, 0.8}, {1320, fall, 0.6}});
    cairo_fill(c.cr);
    cairo_set_line_width(c.cr, 3);
    // The streaks are gathered into one path and stroked once, so where they cross the 0.3 alpha
    // does not add up to brighter spots.
    for (int i = 0; i < 40; ++i) {
        const double x = c.rng.Range(455, 625);
        cairo_move_to(c.cr, x, 710);
        cairo_line_to(c.cr, x + c.rng.Range(-4, 4), 1310);
    }
    SetColor(c.cr, Rgb{1, 1, 1}, 0.3);
    cairo_stroke(c.cr);
    // Spray around the foot of the fall at 1320 softens its hard lower edge.
    for (int i = 0; i < 14; ++i) {
        const double r = c.rng.Range(60, 110), y = c.rng.Range(1280, 1380), x = c.rng.Range(400, 680);
        SoftPuff(c, x, y, r, Rgb{1, 1, 1}, 0.2);
    }
    Water(c, 1340, Mix(p.skyLow, p.water, 0.5), p.water);
    LightPath(c, 540, 1350, 1700, 160, p.sun, 0.4);
    Ripples(c, 1346, kHeight, Mix(p.skyLow, Rgb{1, 1, 1}, 0.25), 0.2, 70);
    // Ferns and fireflies in front.
    const Rgb front = p.near;
    FillBelowGradient(c.cr, RidgeLine(c.rng, -20, kWidth + 20, 1760, 60, 600, false), front, front);
    // The left ferns lean mainly right and the right ones mainly left; both ranges mirror each
    // other about x = 540 and leave the middle open to the fall.
    for (int i = 0; i < 7; ++i) {
        const double lean = c.rng.Range(-0.3, 0.6), h = c.rng.Range(300, 480), x = c.rng.Range(-40, 300);
        Fern(c, x, 1800, h, lean, front);
    }
    for (int i = 0; i < 7; ++i) {
        const double lean = c.rng.Range(-0.6, 0.3), h = c.rng.Range(300, 480), x = c.rng.Range(780, 1120);
        Fern(c, x, 1800, h, lean, front);
    }
    const Rgb firefly = Hsl(70, 0.9, 0.7);
    // Fireflies come after the ferns so that they shine in front of them, each a soft glow with a
    // small solid dot on top.
    for (int i = 0; i < 30; ++i) {
        const double x = c.rng.Range(0, kWidth), y = c.rng.Range(1200, 1800);
        Glow(c, x, y, 24, firefly, 0.5);
        FillCircle(c.cr, x, y, 2.5, firefly);
    }
    Vignette(c, 0.45);
}

}  // namespace

// The keys must match the background names in content.json exactly, since that is how ReadContent
// finds a scene. Scenes may be drawn on several threads at once, so the functions listed here must
// keep their state in the canvas they are given.
void AddFiji(SceneTable& t) {
    t["backgrounds/fiji_suva"] = {Mood::Day, -10, Suva};
    t["backgrounds/fiji_coral_coast"] = {Mood::Day, 5, CoralCoast};
    t["backgrounds/fiji_mamanuca_islands"] = {Mood::Dawn, 0, Mamanuca};
    t["backgrounds/fiji_yasawa"] = {Mood::Dusk, 0, Yasawa};
    t["backgrounds/fiji_taveuni"] = {Mood::Night, 0, Taveuni};
}

}  // namespace Artgen
