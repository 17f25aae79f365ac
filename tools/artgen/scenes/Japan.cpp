// Japan: Fuji over the lake, Kyoto's pagoda, Tokyo Tower by night, Nara's deer, Osaka Castle,
// Shibuya in the rain.
#include <cmath>

#include "artgen/Scene.h"

namespace Artgen {

namespace {

// A Japanese roof: eaves turned up at the tips, hipped up to a ridge.
void CurvedRoof(cairo_t* cr, double x, double y, double w, double h, double lift) {
    // Only traces the outline, so callers must fill it right after. y is the eave line: the tips
    // rise to y - lift and the ridge sits at y - h, because y grows downward. Between 0.32 of the
    // width on either side the eave is flat. With w 260, h 44 and lift 22, the tips are 130 out
    // and 22 up, and the ridge runs 62.4 to each side.
    cairo_move_to(cr, x - w / 2, y - lift);
    cairo_curve_to(cr, x - w * 0.42, y, x - w * 0.38, y, x - w * 0.32, y);
    cairo_line_to(cr, x + w * 0.32, y);
    cairo_curve_to(cr, x + w * 0.38, y, x + w * 0.42, y, x + w / 2, y - lift);
    cairo_curve_to(cr, x + w * 0.38, y - h * 0.3, x + w * 0.3, y - h * 0.7, x + w * 0.24, y - h);
    cairo_line_to(cr, x - w * 0.24, y - h);
    cairo_curve_to(cr, x - w * 0.3, y - h * 0.7, x - w * 0.38, y - h * 0.3, x - w / 2, y - lift);
    cairo_close_path(cr);
}

// Builds upward from the origin at the foot, with y holding the top of what is stacked so far. The
// first storey adds 110 + 30 and later ones 70 + 30, so five tiers end at y = -540 and the ball on
// the spire tops out at -705, before scaling by s.
void Pagoda(Canvas& c, double x, double baseY, double s, int tiers, Rgb color, Rgb lit) {
    cairo_t* cr = c.cr;
    Frame f(c, x, baseY, s);
    double y = 0;
    for (int i = 0; i < tiers; ++i) {
        // Each storey is 9% of the base width narrower: 260, 236.4, 212.8 and so on. The width
        // stays positive for up to 12 tiers; a thirteenth would get 1 - 1.08 and turn negative.
        const double w = 260 * (1 - 0.09 * i);
        const double body = i == 0 ? 110 : 70;
        // The extra unit of height reaches below the storey's base, so no hairline gap shows where
        // it meets the roof under it.
        FillRect(cr, -w * 0.28, y - body, w * 0.56, body + 1, color);
        // The ground floor opening is lit in any mood, the upper ones only at night.
        if (i == 0 || c.pal.IsNight()) FillRect(cr, -w * 0.1, y - body * 0.8, w * 0.2, body * 0.6, lit, 0.7);
        y -= body;
        // y is now the top of the wall. The eave hangs 6 below it and the ridge lands at y - 38,
        // while the next storey starts only 30 up, so its wall covers the top 8 units of this roof
        // and the stack stays joined.
        CurvedRoof(cr, 0, y + 6, w, 44, 22);
        FillPath(cr, color);
        y -= 30;
    }
    // The spire with its rings.
    FillRect(cr, -5, y - 150, 10, 152, color);
    for (int k = 0; k < 7; ++k) FillRect(cr, -14, y - 30 - k * 16, 28, 6, color);
    FillCircle(cr, 0, y - 156, 9, color);
}

// Traces the outline without painting, so the same shape can serve as both fill and clip. The
// summit is 140 wide whatever the base, with a dip of 8 and a bump of 4 to roughen it; the flanks
// flare out to halfBase on each side.
void FujiOutline(cairo_t* cr, double x, double baseY, double peakY, double halfBase) {
    const double top = 70;
    cairo_move_to(cr, x - halfBase, baseY);
    cairo_curve_to(cr, x - halfBase * 0.55, baseY - (baseY - peakY) * 0.25, x - top * 1.6, peakY + 60, x - top, peakY);
    cairo_line_to(cr, x - top * 0.3, peakY + 8);
    cairo_line_to(cr, x + top * 0.2, peakY - 4);
    cairo_line_to(cr, x + top, peakY + 2);
    cairo_curve_to(cr, x + top * 1.6, peakY + 60, x + halfBase * 0.55, baseY - (baseY - peakY) * 0.25, x + halfBase,
                   baseY);
    cairo_close_path(cr);
}

void Fuji(Canvas& c, double x, double baseY, double peakY, double halfBase, Rgb color) {
    cairo_t* cr = c.cr;
    FujiOutline(cr, x, baseY, peakY, halfBase);
    FillPath(cr, color);
    // The snow cap reaching down in long fingers, its right side in shadow.
    cairo_save(cr);
    // The outline now becomes a clip, which lets the snow and the shadow be drawn as loose shapes
    // running far past the slopes. It stays in force until the restore at the end.
    FujiOutline(cr, x, baseY, peakY, halfBase);
    cairo_clip(cr);
    const Rgb snow = Mix(Rgb{1, 1, 1}, c.pal.skyLow, 0.15);
    const double rise = baseY - peakY;
    const double spread = rise * 0.6;
    cairo_move_to(cr, x - spread, peakY - 10);
    cairo_line_to(cr, x + spread, peakY - 10);
    const int fingers = 13;
    // Counts down so the lower edge runs from right to left, continuing from the top right corner
    // just placed; counting up would make the path cross itself. Even points hang 26 to 36% down
    // the mountain and odd ones 14 to 20%. With a rise of 632 that is about 164 to 228 against 88
    // to 126. Changing the number of fingers also changes how many values are taken from c.rng,
    // and so the random shapes drawn later from it.
    for (int i = fingers; i >= 0; --i) {
        const double t = static_cast<double>(i) / fingers;
        const double fx = x + (t - 0.5) * 2 * spread;
        const double depth = rise * (i % 2 == 0 ? c.rng.Range(0.26, 0.36) : c.rng.Range(0.14, 0.2));
        cairo_line_to(cr, fx, peakY + depth);
    }
    cairo_close_path(cr);
    FillPath(cr, snow);
    // The shaded right flank, snow and rock alike.
    Polygon(cr, {{x + 20, peakY - 20}, {x + rise * 0.15, baseY}, {x + rise * 2, baseY}, {x + rise * 2, peakY - 20}});
    // Painted after the snow so that one 30% wash darkens both. The polygon is 2 * rise wide and
    // relies on the clip to keep it off the sky.
    FillPath(cr, Mix(color, c.pal.near, 0.5), 0.3);
    cairo_restore(cr);
}

// Painted back to front, so the order of calls decides what hides what.
void MountFuji(Canvas& c) {
    const Palette& p = c.pal;
    const double lake = 1250;
    Sky(c, lake);
    Glow(c, 780, 860, 700, p.glow, 0.45);
    Sun(c, 780, 880, 50);
    Clouds(c, 4, 260, 640, Mix(p.skyLow, Rgb{1, 1, 1}, 0.3), 0.3);
    Water(c, lake, Mix(p.skyLow, p.water, 0.4), p.water);
    // Only what stands at the far shore goes in this callback; the pagoda, its hill and the
    // blossom are drawn later and outside it. The bases lie 2 units below the waterline, so no gap
    // opens along the shore.
    Reflected(c, lake, 0.5, 500, [&] {
        Fuji(c, 560, lake + 2, 620, 720, p.Layer(0.55));
        Haze(c, lake - 60, 120, p.haze, 0.5);
        Ridge(c, lake + 2, 50, 500, p.Layer(0.35));
    });
    LightPath(c, 780, lake + 10, 1560, 100, p.sun, 0.5);
    Ripples(c, lake + 6, kHeight, Mix(p.skyLow, Rgb{1, 1, 1}, 0.2), 0.22, 90);
    // The pagoda on its wooded hill, cherry blossom around it.
    const Rgb hill = p.Layer(0.12);
    // The first and last points lie 20 units off the canvas, which keeps the ends of the slope out
    // of view. The pagoda's foot at (200, 1310) has to follow this line: between (120, 1290) and
    // (300, 1340) the ground at x = 200 is at about 1312.
    std::vector<Pt> slope{{-20, 1300}, {120, 1290}, {300, 1340}, {480, 1480}, {700, 1640}, {kWidth + 20, 1700}};
    FillBelowGradient(c.cr, slope, hill, p.near);
    Pagoda(c, 200, 1310, 0.78, 5, hill, Mix(p.light, p.accent, 0.2));
    // Takes only the hue from the accent and fixes saturation and lightness, so the blossom stays
    // pale even when the accent is dark or dull.
    const Rgb flowers = Mix(Hsl(ToHsl(p.accent).h, 0.65, 0.75), p.skyLow, 0.2);
    Blossom(c, 420, 1520, 320, hill, flowers);
    Blossom(c, 40, 1400, 260, hill, flowers);
    Blossom(c, 980, 1760, 380, p.near, Mix(flowers, p.near, 0.25));
    Vignette(c, 0.45);
}

void Lantern(Canvas& c, double x, double y, double s, Rgb color, Rgb glow) {
    cairo_save(c.cr);
    cairo_translate(c.cr, x, y);
    cairo_scale(c.cr, s, s);
    FillRect(c.cr, -2, -44, 4, 14, color);
    cairo_save(c.cr);
    cairo_scale(c.cr, 1, 1.3);
    FillCircle(c.cr, 0, 0, 22, glow, 0.95);
    cairo_restore(c.cr);
    FillRect(c.cr, -14, -32, 28, 5, color);
    FillRect(c.cr, -14, 27, 28, 5, color);
    cairo_restore(c.cr);
    // Drawn after the restore, hence in canvas coordinates, with the radius multiplied by s by
    // hand. Moved inside the saved state it would be shifted and scaled twice.
    Glow(c, x, y, 70 * s, glow, 0.35);
}

void Kyoto(Canvas& c) {
    const Palette& p = c.pal;
    const double ground = 1300;
    Sky(c, ground);
    Glow(c, 300, 1000, 700, p.glow, 0.5);
    Sun(c, 300, 1020, 46);
    Clouds(c, 4, 250, 720, Mix(p.skyLow, p.skyMid, 0.4), 0.3);
    Ridge(c, ground - 100, 160, 900, p.Layer(0.82));
    Ridge(c, ground - 40, 110, 600, p.Layer(0.68));
    const Rgb wood = p.Layer(0.3);
    const Rgb lit = Mix(p.light, p.accent, 0.2);
    // Must come before the roofs: its foot is at 1260, while the first row's ridges reach up to
    // 1240, so the nearer houses overlap it.
    Pagoda(c, 600, ground - 40, 1.0, 5, wood, lit);
    // Rows of tiled roofs stepping down the lane toward us.
    for (int row = 0; row < 4; ++row) {
        // Each row is lower, wider and closer in tone to the foreground: y runs 1300, 1430, 1560,
        // 1690, the width 230, 300, 370, 440 and the layer 0.24 down to 0.06. A fifth row would
        // bring the layer to 0.
        const double y = ground + row * 130;
        const double w = 230 + row * 70;
        const Rgb roof = p.Layer(0.24 - row * 0.06);
        // Odd rows are shifted by half a roof so the houses don't line up in columns. The step of
        // 0.95 w is less than a roof's width, so neighbouring eaves overlap slightly, and the loop
        // runs past the right edge to leave no bare strip there.
        for (double x = -w * 0.4 + (row % 2) * w * 0.5; x < kWidth + w; x += w * 0.95) {
            FillRect(c.cr, x - w * 0.38, y - 10, w * 0.76, 140, Mix(roof, p.near, 0.3));
            CurvedRoof(c.cr, x, y, w, 60, 14);
            FillPath(c.cr, roof);
            for (int k = 0; k < 3; ++k)
                FillRect(c.cr, x - w * 0.2 + k * w * 0.15, y + 34, w * 0.09, 44, lit, p.IsNight() ? 0.8 : 0.45);
        }
    }
    for (int i = 0; i < 5; ++i) Lantern(c, 90 + i * 225, 1470 + (i % 2) * 60, 1.1, p.near, Mix(p.light, p.accent, 0.3));
    const Rgb flowers = Mix(Hsl(ToHsl(p.accent).h, 0.6, 0.72), p.skyLow, 0.2);
    Blossom(c, 60, 1900, 620, p.near, Mix(flowers, p.near, 0.2));
    Blossom(c, 1040, 1920, 560, p.near, Mix(flowers, p.near, 0.25));
    FillBelowGradient(c.cr, {{-10, 1820}, {kWidth + 10, 1820}}, p.near, p.near, false);
    Vignette(c, 0.45);
}

void TokyoTowerShape(Canvas& c, double x, double baseY, double s, Rgb color, Rgb glow) {
    cairo_t* cr = c.cr;
    Frame f(c, x, baseY, s);
    // Splayed legs, two observation decks and the antenna.
    cairo_move_to(cr, -260, 0);
    // Goes up the left side, across at -900 and down the right, then returns along the underside
    // through an arch peaking at -170. That return is what parts the legs.
    cairo_curve_to(cr, -160, -200, -70, -500, -42, -900);
    cairo_line_to(cr, 42, -900);
    cairo_curve_to(cr, 70, -500, 160, -200, 260, 0);
    cairo_line_to(cr, 170, 0);
    cairo_curve_to(cr, 90, -120, 40, -160, 0, -170);
    cairo_curve_to(cr, -40, -160, -90, -120, -170, 0);
    cairo_close_path(cr);
    FillPath(cr, color);
    Polygon(cr, {{-24, -900}, {-8, -1260}, {8, -1260}, {24, -900}});
    FillPath(cr, color);
    FillRect(cr, -3, -1380, 6, 130, color);
    FillRect(cr, -120, -480, 240, 50, color);
    FillRect(cr, -56, -930, 112, 36, color);
    // Lit from below in warm orange, the decks bright.
    cairo_set_line_width(cr, 3);
    for (int i = 1; i < 14; ++i) {
        const double y = -i * 68.0;
        // Follows the taper of the legs: 42 + 218 = 260 is the half width at the ground and 42 the
        // half width at -900. At i = 1 it gives about 227, at i = 13 about 43. Dividing by 14.0
        // matters, since integer division would give 0 for each i. If the leg curve changes, this
        // has to change with it.
        const double half = 42 + 218 * std::pow(1 - i / 14.0, 2.2);
        cairo_move_to(cr, -half, y);
        cairo_line_to(cr, half * 0.9, y - 34);
        cairo_move_to(cr, half, y);
        cairo_line_to(cr, -half * 0.9, y - 34);
    }
    // All the braces are stroked as one path, so where they cross the 45% colour is not laid on
    // twice.
    SetColor(cr, glow, 0.45);
    cairo_stroke(cr);
    FillRect(cr, -116, -470, 232, 14, glow, 0.9);
    FillRect(cr, -52, -920, 104, 12, glow, 0.9);
}

void TokyoTower(Canvas& c) {
    const Palette& p = c.pal;
    const double ground = 1400;
    Sky(c, ground);
    Stars(c, 120, 800);
    Moon(c, 820, 360, 44, 0.55);
    Haze(c, ground - 150, 500, Mix(p.accent, p.light, 0.4), 0.2);
    Skyline(c, -20, kWidth + 20, ground - 80, 200, 480, 50, 110, p.Layer(0.75), 0.25);
    const Rgb towerRed = Mix(Hsl(12, 0.85, 0.5), p.near, 0.35);
    const Rgb glow = Hsl(30, 1.0, 0.62);
    Glow(c, 540, ground - 600, 700, glow, 0.25);
    TokyoTowerShape(c, 540, ground, 0.85, towerRed, glow);
    // The two nearer skylines come after the tower and cover its feet, placing it inside the city,
    // not in front of it.
    Skyline(c, -20, kWidth + 20, ground + 60, 100, 320, 70, 150, p.Layer(0.3), 0.28);
    Skyline(c, -20, kWidth + 20, ground + 320, 120, 340, 90, 180, p.Layer(0.12), 0.18);
    FillBelowGradient(c.cr, {{-10, ground + 300}, {kWidth + 10, ground + 300}}, p.near, p.near, false);
    Vignette(c, 0.45);
}

// Modelled facing right with the origin on the ground beneath the body. A negative x scale mirrors
// it for facing left; y keeps its sign so the animal stays upright. Parts overlap freely because
// they share one colour.
void Deer(Canvas& c, double x, double y, double s, bool facingLeft, Rgb color) {
    cairo_t* cr = c.cr;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, facingLeft ? -s : s, s);
    // Body, legs, neck and head, and small antlers.
    cairo_save(cr);
    // The squash applies to the centre as well as the radius: -170 becomes -93.5 and 70 becomes
    // 38.5, so the body spans about -132 to -55 and the legs, starting at -90, begin inside it.
    cairo_scale(cr, 1, 0.55);
    FillCircle(cr, 0, -170, 70, color);
    cairo_restore(cr);
    for (double lx : {-48.0, -30.0, 34.0, 52.0}) FillRect(cr, lx - 5, -90, 10, 92, color);
    Polygon(cr, {{40, -110}, {58, -180}, {78, -176}, {66, -100}});
    FillPath(cr, color);
    cairo_save(cr);
    cairo_translate(cr, 80, -186);
    cairo_rotate(cr, 0.35);
    cairo_scale(cr, 1, 0.6);
    FillCircle(cr, 0, 0, 22, color);
    cairo_restore(cr);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 72, -200);
    cairo_line_to(cr, 62, -236);
    cairo_move_to(cr, 64, -224);
    cairo_line_to(cr, 52, -232);
    SetColor(cr, color);
    cairo_stroke(cr);
    Polygon(cr, {{58, -196}, {44, -214}, {66, -204}});
    FillPath(cr, color);
    cairo_restore(cr);
}

// Stacked upward from the ground at the origin: foot, post, slab, lamp box, roof and ball. The
// total is 213 units, or about 234 at the park's scale of 1.1.
void StoneLantern(cairo_t* cr, double x, double baseY, double s, Rgb color) {
    cairo_save(cr);
    cairo_translate(cr, x, baseY);
    cairo_scale(cr, s, s);
    FillRect(cr, -30, -16, 60, 16, color);
    FillRect(cr, -10, -110, 20, 96, color);
    FillRect(cr, -26, -126, 52, 16, color);
    FillRect(cr, -20, -170, 40, 46, color);
    CurvedRoof(cr, 0, -168, 90, 34, 10);
    FillPath(cr, color);
    FillCircle(cr, 0, -206, 7, color);
    cairo_restore(cr);
}

void NaraPark(Canvas& c) {
    const Palette& p = c.pal;
    const double ground = 1260;
    Sky(c, ground);
    Sun(c, 830, 380, 42);
    Clouds(c, 5, 240, 760, Mix(p.skyLow, Rgb{1, 1, 1}, 0.45), 0.4);
    Ridge(c, ground - 130, 170, 900, p.Layer(0.82));
    Forest(c, TreeKind::Round, -40, kWidth + 40, ground - 40, 160, 260, 16, p.Layer(0.62));
    // The great wooden hall with its double roof and golden ridge horns.
    const Rgb hall = p.Layer(0.4);
    const Rgb gold = Hsl(44, 0.85, 0.58);
    // The hall is drawn from the bottom up, wall then roof, twice. Each roof hides the top 10
    // units of its wall, and the upper wall reaches 10 below the lower ridge (ground - 330 against
    // ground - 340), so the storeys join without a gap. Moving one height means moving its
    // neighbours.
    FillRect(c.cr, 250, ground - 260, 580, 262, Mix(hall, p.near, 0.1));
    CurvedRoof(c.cr, 540, ground - 250, 740, 90, 30);
    FillPath(c.cr, hall);
    FillRect(c.cr, 320, ground - 420, 440, 90, Mix(hall, p.near, 0.15));
    CurvedRoof(c.cr, 540, ground - 410, 640, 130, 34);
    FillPath(c.cr, hall);
    FillRect(c.cr, 360, ground - 548, 360, 14, hall);
    // side is -1, then 1, mirroring one horn about the centre at 540. The bases, 160 to 175 out,
    // stand on the ridge beam, which ends at 180; the tips lean out to 195.
    for (int side = -1; side <= 1; side += 2) {
        Polygon(c.cr, {{540.0 + side * 175, ground - 546},
                       {540.0 + side * 195, ground - 600},
                       {540.0 + side * 160, ground - 546}});
        FillPath(c.cr, gold);
    }
    for (int i = 0; i < 7; ++i) FillRect(c.cr, 280 + i * 84, ground - 230, 12, 230, Mix(hall, p.near, 0.35));
    FillRect(c.cr, 480, ground - 380, 120, 40, Mix(gold, hall, 0.4), 0.7);
    // The lawn with stone lanterns and deer.
    FillBelowGradient(c.cr, RidgeLine(c.rng, -20, kWidth + 20, ground + 10, 20, 700, false),
                      Mix(p.Layer(0.35), Hsl(100, 0.3, 0.4), 0.25), p.Layer(0.12));
    const Rgb stone = p.Layer(0.25);
    for (double lx : {120.0, 330.0, 750.0, 960.0}) StoneLantern(c.cr, lx, ground + 120, 1.1, stone);
    // Size and shade go with the position on the lawn: at y 1470 the scale is 0.7, at 1560 it is
    // 1.1 and at 1620 it is 1.3, while the layer falls from 0.18 to 0.06. A deer moved up or down
    // needs both adjusted.
    Deer(c, 300, 1560, 1.1, false, p.Layer(0.1));
    Deer(c, 760, 1620, 1.3, true, p.Layer(0.06));
    Deer(c, 540, 1470, 0.7, true, p.Layer(0.18));
    // Maples leaning in at the edges.
    const Rgb maple = Mix(Hsl(ToHsl(p.accent).h + 8, 0.6, 0.4), p.near, 0.45);
    Blossom(c, 20, 1820, 560, p.near, maple);
    Blossom(c, 1060, 1800, 520, p.near, maple);
    FillBelowGradient(c.cr, RidgeLine(c.rng, -20, kWidth + 20, 1790, 40, 600, false), p.near, p.near);
    Vignette(c, 0.45);
}

// Like the pagoda, this stacks upward with y as the running top. The base ends at -200, the first
// storey adds 120 + 24 and the other four 90 + 24 each, so the loop leaves y at -800, where the
// golden fish are placed.
void CastleKeep(Canvas& c, double x, double baseY, double s, Rgb wall, Rgb roof, Rgb stone, Rgb gold) {
    cairo_t* cr = c.cr;
    Frame f(c, x, baseY, s);
    // The stone base with curving sides.
    cairo_move_to(cr, -330, 0);
    cairo_curve_to(cr, -300, -60, -280, -150, -270, -200);
    cairo_line_to(cr, 270, -200);
    cairo_curve_to(cr, 280, -150, 300, -60, 330, 0);
    cairo_close_path(cr);
    FillPath(cr, stone);
    double y = -200;
    // One width per storey, bottom to top. The loop below counts to 5 on its own, so the two must
    // be changed together.
    const double widths[] = {500, 430, 360, 290, 230};
    for (int i = 0; i < 5; ++i) {
        const double w = widths[i];
        const double h = i == 0 ? 120 : 90;
        FillRect(cr, -w * 0.4, y - h, w * 0.8, h + 1, wall);
        Windows(c, -w * 0.34, y - h * 0.8, w * 0.68, h * 0.45, 6, 1, 0.0, Mix(wall, roof, 0.6));
        y -= h;
        // Walls are 0.8 w wide and roofs w, leaving eaves of a tenth on each side. The ridge is at
        // y - 32 and the next wall starts at y - 24, again overlapping by 8.
        CurvedRoof(cr, 0, y + 8, w, 40, 20);
        FillPath(cr, roof);
        FillRect(cr, -w * 0.3, y + 4, w * 0.6, 4, gold, 0.8);
        if (i == 2) {
            Polygon(cr, {{-60, y}, {0, y - 60}, {60, y}});
            FillPath(cr, roof);
        }
        y -= 24;
    }
    // Golden fish on the ridge.
    for (int side = -1; side <= 1; side += 2) {
        Polygon(cr, {{side * 70.0, y + 10}, {side * 96.0, y - 36}, {side * 84.0, y + 10}});
        FillPath(cr, gold);
    }
}

void OsakaCastle(Canvas& c) {
    const Palette& p = c.pal;
    const double moat = 1330;
    Sky(c, moat);
    Glow(c, 540, 900, 800, p.glow, 0.4);
    Sun(c, 240, 760, 46);
    Clouds(c, 5, 220, 700, Mix(p.skyLow, Rgb{1, 1, 1}, 0.35), 0.32);
    Skyline(c, -20, kWidth + 20, moat - 120, 80, 260, 50, 110, p.Layer(0.82), 0.0);
    Water(c, moat, Mix(p.skyLow, p.water, 0.4), p.water);
    const Rgb wall = Mix(Rgb{0.95, 0.94, 0.9}, p.skyMid, 0.35);
    const Rgb roof = Mix(Hsl(160, 0.35, 0.4), p.Layer(0.4), 0.5);
    const Rgb stone = p.Layer(0.35);
    const Rgb gold = Hsl(44, 0.85, 0.6);
    // Order matters inside the callback too: the moat wall comes last and its top, at moat - 100,
    // covers the lowest 10 units of the keep, whose base is at moat - 90.
    Reflected(c, moat, 0.5, 500, [&] {
        Forest(c, TreeKind::Round, -40, kWidth + 40, moat - 60, 110, 170, 18, p.Layer(0.5));
        CastleKeep(c, 540, moat - 90, 1.0, wall, roof, stone, gold);
        // The outer stone wall rising straight from the water.
        FillRect(c.cr, -20, moat - 100, kWidth + 40, 102, Mix(stone, p.near, 0.2));
        // Mortar lines every 18 units, five in all from 1240 to 1312; the strict comparison keeps
        // one from falling on the waterline at 1330.
        for (double y = moat - 90; y < moat; y += 18) FillRect(c.cr, -20, y, kWidth + 40, 2, p.near, 0.4);
    });
    Ripples(c, moat + 6, kHeight, Mix(p.skyLow, Rgb{1, 1, 1}, 0.2), 0.22, 90);
    const Rgb flowers = Mix(Hsl(ToHsl(p.accent).h, 0.6, 0.74), p.skyLow, 0.2);
    FillBelowGradient(c.cr, RidgeLine(c.rng, -20, kWidth + 20, 1700, 40, 700, false), p.Layer(0.1), p.near);
    Blossom(c, 120, 1760, 560, p.near, Mix(flowers, p.near, 0.15));
    Blossom(c, 980, 1780, 480, p.near, Mix(flowers, p.near, 0.2));
    Vignette(c, 0.45);
}

void Shibuya(Canvas& c) {
    const Palette& p = c.pal;
    const double street = 1260;
    Sky(c, street);
    Haze(c, 900, 700, p.accent, 0.2);
    Skyline(c, -20, kWidth + 20, street - 200, 300, 600, 60, 130, p.Layer(0.7), 0.3);
    // Towers crowding the crossing, hung with bright screens.
    const Rgb screens[] = {Hsl(ToHsl(p.accent).h, 0.85, 0.6), Hsl(190, 0.85, 0.55), Hsl(48, 0.95, 0.6),
                           Hsl(280, 0.7, 0.62), Hsl(140, 0.6, 0.5)};
    // x is the left edge, w the width and h the height above the street.
    struct Block {
        double x, w, h;
    };
    // Each tower overlaps the next by 10 units, as with -20 + 260 = 240 against 230, so no sky
    // shows between them. The loops here and for the road both rely on there being five.
    const Block blocks[] = {{-20, 260, 760}, {230, 200, 560}, {420, 250, 640}, {660, 190, 520}, {840, 260, 800}};
    for (int i = 0; i < 5; ++i) {
        const Block& b = blocks[i];
        const Rgb body = p.Layer(0.25 - 0.03 * (i % 2));
        FillRect(c.cr, b.x, street - b.h, b.w, b.h, body);
        // The window area starts 20 below the roof and always ends at street - 240, so a block has
        // to be taller than 260. Columns and rows follow from its size: 260 by 760 gives 9 columns
        // and 16 rows.
        Windows(c, b.x + 10, street - b.h + 20, b.w - 20, b.h - 260, static_cast<int>(b.w / 28),
                static_cast<int>(b.h / 46), 0.35, Mix(body, p.skyLow, 0.12));
        // Stepping by two through five colours gives 0, 2, 4, 1, 3, so each screen has its own
        // colour. The strip near its foot takes the following one. The road below repeats this
        // formula so each smear matches the screen above it; change both together.
        const Rgb screen = screens[(i * 2) % 5];
        const double sw = b.w * 0.74, sh = 120 + 40 * (i % 2);
        const double sx = b.x + (b.w - sw) / 2, sy = street - 240 - (i % 3) * 60;
        // The glow goes down before the panel so the halo surrounds the screen without washing
        // over it.
        Glow(c, sx + sw / 2, sy + sh / 2, sw * 0.9, screen, 0.3);
        FillRect(c.cr, sx, sy, sw, sh, Mix(screen, p.near, 0.2));
        FillRect(c.cr, sx + 10, sy + 10, sw * 0.5, sh * 0.35, Mix(screen, Rgb{1, 1, 1}, 0.4), 0.6);
        FillRect(c.cr, sx + 10, sy + sh * 0.58, sw * 0.75, sh * 0.2, Mix(screens[(i * 2 + 1) % 5], Rgb{1, 1, 1}, 0.2),
                 0.6);
    }
    // The wet road: colours smeared in it, and the zebra stripes of the crossing.
    FillBelowGradient(c.cr, {{-10, street}, {kWidth + 10, street}}, Mix(p.near, p.haze, 0.35), p.near, false);
    for (int i = 0; i < 5; ++i) {
        const Rgb screen = screens[(i * 2) % 5];
        const double x = blocks[i].x + blocks[i].w / 2;
        // Sets the gradient as the source for the rectangle filled next: 35% at the kerb, fading
        // to nothing 420 lower, so the smear has no hard lower edge. It must follow the road fill,
        // which would cover it.
        VerticalSourceAlpha(c.cr, {{street, screen, 0.35}, {street + 420, screen, 0}});
        cairo_rectangle(c.cr, x - blocks[i].w * 0.3, street, blocks[i].w * 0.6, 420);
        cairo_fill(c.cr);
    }
    // Perspective comes from different spacing at the two ends: stripes are 36 wide and 66 apart
    // at y 1480, but 92 wide and 170 apart at 1700. The loop only collects the shapes; a single
    // fill after it paints all twelve.
    for (int k = 0; k < 12; ++k) {
        const double xTop = 160 + k * 66;
        const double xBottom = -380 + k * 170;
        Polygon(c.cr, {{xTop, 1480}, {xTop + 36, 1480}, {xBottom + 92, 1700}, {xBottom, 1700}});
    }
    FillPath(c.cr, Mix(Rgb{1, 1, 1}, p.haze, 0.4), 0.28);
    // People under umbrellas.
    for (int i = 0; i < 9; ++i) {
        const double x = c.rng.Range(40, 1040);
        const double y = c.rng.Range(1360, 1460);
        // People lower on the canvas are nearer and so larger: 0.6 at y 1360, up to about 0.98 at
        // 1460.
        const double s = 0.6 + (y - 1360) / 260;
        FillRect(c.cr, x - 10 * s, y - 70 * s, 20 * s, 70 * s, p.near);
        // Without a new sub-path cairo would join any leftover current point to the start of the
        // arc. With y pointing down, the sweep from pi to 2 pi passes over the top, giving the
        // dome of the umbrella.
        cairo_new_sub_path(c.cr);
        cairo_arc(c.cr, x, y - 70 * s, 34 * s, kPi, 2 * kPi);
        // Every third umbrella takes a screen colour, here entries 0, 3 and 1; the rest stay in
        // silhouette.
        FillPath(c.cr, i % 3 == 0 ? Mix(screens[i % 5], p.near, 0.3) : p.near);
    }
    FillBelowGradient(c.cr, {{-10, 1760}, {kWidth + 10, 1760}}, p.near, p.near, false);
    Vignette(c, 0.45);
}

}  // namespace

// The scene functions are local to this source file, so this table is the way the rest of the
// program reaches them. A new scene needs an entry here under its own key, since assigning to a
// key already in use replaces that entry.
void AddJapan(SceneTable& t) {
    t["backgrounds/japan_mount_fuji"] = {Mood::Dawn, 0, MountFuji};
    t["backgrounds/japan_kyoto"] = {Mood::Dusk, 10, Kyoto};
    t["backgrounds/japan_tokyo_tower"] = {Mood::Night, 0, TokyoTower};
    t["backgrounds/japan_nara_park"] = {Mood::Day, 0, NaraPark};
    t["backgrounds/japan_osaka_castle"] = {Mood::Dawn, -12, OsakaCastle};
    t["backgrounds/japan_shibuya"] = {Mood::Night, 15, Shibuya};
}

}  // namespace Artgen
