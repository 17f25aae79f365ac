// Spain: the Sagrada Familia among cranes, the Alhambra under the Sierra Nevada, Park Guell's
// mosaic bench, the Plaza Mayor at night.
#include <cmath>

#include "artgen/Scene.h"

namespace Artgen {

namespace {

// A Gaudi spire: a tall tapering tower ending in a rounded pinnacle.
void Spire(cairo_t* cr, double x, double baseY, double h, double w, Rgb color) {
    // The outline climbs the left side, crosses the narrow neck at 0.92 of the height and comes
    // down as a mirror image. Width shrinks from w at the foot to 0.24 w at the neck.
    cairo_move_to(cr, x - w / 2, baseY);
    cairo_curve_to(cr, x - w * 0.48, baseY - h * 0.5, x - w * 0.2, baseY - h * 0.85, x - w * 0.12, baseY - h * 0.92);
    cairo_line_to(cr, x + w * 0.12, baseY - h * 0.92);
    cairo_curve_to(cr, x + w * 0.2, baseY - h * 0.85, x + w * 0.48, baseY - h * 0.5, x + w / 2, baseY);
    cairo_close_path(cr);
    FillPath(cr, color);
    FillCircle(cr, x, baseY - h * 0.95, w * 0.16, color);
    // Six dark slots start at 0.2 of the height and repeat every 0.11, the last at 0.75. Each is
    // 0.05 high, leaving plain stone between, and half as wide as the neck, so it stays inside the
    // outline.
    for (int i = 0; i < 6; ++i)
        FillRect(cr, x - w * 0.06, baseY - h * (0.2 + i * 0.11), w * 0.12, h * 0.05, Mix(color, Rgb{0, 0, 0}, 0.3),
                 0.5);
}

// x and baseY mark the foot of the mast, and jib is the reach to the right; the short arm on the
// left is 0.3 of it. Two ties run down from a point 40 above the mast, and the hoist line hangs
// 120 at 0.6 of the reach. All of these are separate pieces of one path, stroked once.
void Crane(cairo_t* cr, double x, double baseY, double h, double jib, Rgb color) {
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, x, baseY);
    cairo_line_to(cr, x, baseY - h);
    cairo_move_to(cr, x - jib * 0.3, baseY - h);
    cairo_line_to(cr, x + jib, baseY - h);
    cairo_move_to(cr, x, baseY - h - 40);
    cairo_line_to(cr, x + jib * 0.8, baseY - h);
    cairo_move_to(cr, x, baseY - h - 40);
    cairo_line_to(cr, x - jib * 0.3, baseY - h);
    cairo_move_to(cr, x + jib * 0.6, baseY - h);
    cairo_line_to(cr, x + jib * 0.6, baseY - h + 120);
    SetColor(cr, color);
    cairo_stroke(cr);
    FillRect(cr, x - jib * 0.32, baseY - h - 6, 40, 22, color);
}

void SagradaFamilia(Canvas& c) {
    const Palette& p = c.pal;
    // The ground height from which cranes, nave and spires are measured upward.
    const double ground = 1340;
    Sky(c, ground);
    Glow(c, 760, 1050, 700, p.glow, 0.5);
    Sun(c, 760, 1080, 50);
    Clouds(c, 4, 240, 700, Mix(p.skyLow, p.skyMid, 0.4), 0.3);
    Skyline(c, -20, kWidth + 20, ground - 80, 60, 160, 60, 120, p.Layer(0.78), 0.0);
    const Rgb stone = p.Layer(0.32);
    // The cranes go in before the church, so nave and spires hide them where they cross.
    Crane(c.cr, 880, ground - 120, 900, 220, p.Layer(0.45));
    Crane(c.cr, 200, ground - 120, 760, 180, p.Layer(0.5));
    // The great nave and the crowd of spires, the tallest in the middle.
    FillRect(c.cr, 250, ground - 380, 580, 382, stone);
    // Each row is the centre x, the height and the width. The list is symmetric about x = 540,
    // rising from 560 at the ends to 960 in the middle.
    const double spires[][3] = {{300, 560, 60}, {360, 640, 64}, {420, 700, 66}, {480, 760, 70}, {540, 960, 90},
                                {600, 760, 70}, {660, 700, 66}, {720, 640, 64}, {780, 560, 60}};
    // The spires start at ground - 300, which is 80 below the top of the nave. With the same stone
    // colour, their feet vanish into it.
    for (const auto& s : spires) Spire(c.cr, s[0], ground - 300, s[1], s[2], stone);
    Spire(c.cr, 540, ground - 1240, 120, 40, Mix(stone, p.light, 0.3));
    for (int i = 0; i < 5; ++i) {
        cairo_move_to(c.cr, 300 + i * 120, ground);
        cairo_line_to(c.cr, 300 + i * 120, ground - 200);
        // With y pointing down, the angles from kPi to 2 * kPi sweep over the top, from the left
        // jamb to the right one. The lines up and down then complete a round-headed door, 80 wide
        // and 240 high.
        cairo_arc(c.cr, 340 + i * 120, ground - 200, 40, kPi, 2 * kPi);
        cairo_line_to(c.cr, 380 + i * 120, ground);
        cairo_close_path(c.cr);
    }
    // The doors were gathered in one path, so this single fill paints them all.
    FillPath(c.cr, Mix(stone, p.near, 0.4));
    // Palms and the park in front.
    FillBelowGradient(c.cr, RidgeLine(c.rng, -20, kWidth + 20, ground + 30, 20, 600, false), p.Layer(0.15), p.near);
    Forest(c, TreeKind::Palm, -40, 300, ground + 80, 320, 420, 3, p.near);
    Forest(c, TreeKind::Palm, 800, 1120, ground + 80, 300, 400, 3, p.near);
    Forest(c, TreeKind::Round, 200, 900, 1600, 140, 200, 5, p.near);
    // Comes after the round trees, which stand at 1600, so the flat foreground starts right at
    // their feet.
    FillBelowGradient(c.cr, {{-10, 1600}, {kWidth + 10, 1600}}, p.near, p.near, false);
    Vignette(c, 0.45);
}

void Alhambra(Canvas& c) {
    const Palette& p = c.pal;
    const double ground = 1250;
    Sky(c, ground);
    Glow(c, 280, 980, 680, p.glow, 0.5);
    Sun(c, 280, 1000, 48);
    // The Sierra Nevada with snow behind.
    Mountain(c, 760, 760, 300, 1300, ground - 120, p.Layer(0.8), 0.25);
    Mountain(c, 430, 860, 40, 800, ground - 120, p.Layer(0.74), 0.2);
    // The hill with the fortress walls and towers.
    std::vector<Pt> hill{{-20, 1230}, {160, 1150}, {400, 1100}, {760, 1090}, {960, 1140}, {kWidth + 20, 1200}};
    FillBelowGradient(c.cr, hill, p.Layer(0.45), p.Layer(0.3));
    // The hue comes from the palette's accent while saturation and lightness are fixed, so the
    // walls follow the palette without losing their depth of colour.
    const Rgb wall = Mix(p.Layer(0.38), Hsl(ToHsl(p.accent).h, 0.5, 0.45), 0.35);
    FillRect(c.cr, 140, 1000, 820, 130, wall);
    // Each row is the centre x, the height above the wall's top at y = 1000, and the width. The
    // second tower therefore covers x from 315 to 445 and rises to y = 770.
    const double towers[][3] = {{180, 130, 90}, {380, 230, 130}, {560, 160, 90}, {760, 200, 110}, {900, 140, 80}};
    // The extra 10 of height carries each tower down into the wall, so no seam shows between them.
    for (const auto& t : towers) FillRect(c.cr, t[0] - t[2] / 2, 1000 - t[1], t[2], t[1] + 10, wall);
    for (const auto& t : towers) {
        // Battlements 10 wide every 18. Stopping 4 short of the right edge drops one that would
        // begin at the very corner: the 130 wide tower gets seven, the last at 423, since 441 is
        // not below the limit of 441.
        for (double x = t[0] - t[2] / 2; x < t[0] + t[2] / 2 - 4; x += 18)
            FillRect(c.cr, x, 1000 - t[1] - 12, 10, 14, wall);
        FillRect(c.cr, t[0] - 6, 1000 - t[1] + 30, 12, 24, Mix(wall, p.near, 0.5));
    }
    // The wall's battlements start 12 above it and are 14 high, so they overlap it by 2. They also
    // cross the towers, where the shared colour hides them.
    for (double x = 140; x < 960; x += 20) FillRect(c.cr, x, 988, 12, 14, wall);
    // These lie within the second tower, and a night palette raises the value passed from 0.3 to
    // 0.8.
    Windows(c, 340, 800, 80, 120, 2, 2, p.IsNight() ? 0.8 : 0.3, Mix(wall, p.near, 0.5));
    Forest(c, TreeKind::Cypress, 80, 1000, 1150, 160, 230, 9, p.Layer(0.22));
    // The white town on the slope below, the Albaicin.
    for (int i = 0; i < 44; ++i) {
        // The base height grows with i from 1300 to about 1574, so later houses mostly stand lower
        // and cover those behind. The jitter of 20 either way is wider than the step of about 6,
        // so neighbours can swap depth.
        const double y = 1300 + 280 * (i / 44.0) + c.rng.Range(-20, 20);
        const double x = c.rng.Range(-20, kWidth + 20);
        const double w = c.rng.Range(44, 80), h = c.rng.Range(36, 64);
        // Houses take on more of p.near toward the viewer: the share is 0.25 at y = 1300 and 0.65
        // at y = 1500. With y at most about 1594 it stays below 1, and a longer slope would need a
        // new divisor.
        const Rgb house = Mix(Mix(Rgb{0.95, 0.92, 0.88}, p.skyMid, 0.55), p.near, 0.25 + (y - 1300) / 500);
        // The wall goes 60 below the house's foot at y, so no gap opens under it on the slope.
        FillRect(c.cr, x - w / 2, y - h, w, h + 60, house);
        Polygon(c.cr, {{x - w / 2 - 4, y - h}, {x, y - h - 24}, {x + w / 2 + 4, y - h}});
        FillPath(c.cr, Mix(Hsl(ToHsl(p.accent).h, 0.5, 0.4), p.near, 0.3 + (y - 1320) / 600));
        FillRect(c.cr, x - w * 0.15, y - h * 0.6, w * 0.14, h * 0.3, p.near, 0.5);
    }
    // Covers everything from around 1660 down, just beneath the lowest walls, which end at about
    // 1654.
    FillBelowGradient(c.cr, RidgeLine(c.rng, -20, kWidth + 20, 1660, 40, 600, false), p.near, p.near);
    Cypress(c, 60, 1700, 520, p.near);
    Cypress(c, 1000, 1720, 460, p.near);
    Vignette(c, 0.45);
}

// Scatters round tiles in a strip that hangs from the line through band, up to thickness below it.
// Each segment gets six, whatever its length, so closely spaced points give a denser pattern: the
// bench's 41 points make 240 tiles.
void Mosaic(Canvas& c, std::vector<Pt> band, double thickness) {
    const Rgb tiles[] = {Hsl(ToHsl(c.pal.accent).h, 0.7, 0.55), Hsl(200, 0.6, 0.55), Hsl(48, 0.85, 0.6),
                         Hsl(140, 0.5, 0.5), Rgb{0.95, 0.95, 0.92}};
    // Comparing i + 1 with the size avoids subtracting from an unsigned zero, so an empty band or
    // a single point draws nothing.
    for (size_t i = 0; i + 1 < band.size(); ++i) {
        for (int k = 0; k < 6; ++k) {
            // t picks a place along the segment, and x and y both use it, so the tile hangs
            // straight below a point on the line.
            const double t = c.rng.Unit();
            const double x = band[i].x + (band[i + 1].x - band[i].x) * t;
            const double y = band[i].y + (band[i + 1].y - band[i].y) * t + c.rng.Range(0, thickness);
            const int tile = c.rng.Int(0, 5);
            FillCircle(c.cr, x, y, c.rng.Range(4, 9), Mix(tiles[tile], c.pal.near, 0.25), 0.9);
        }
    }
}

void ParkGuell(Canvas& c) {
    const Palette& p = c.pal;
    Sky(c, 1120);
    Sun(c, 830, 360, 42);
    Clouds(c, 5, 240, 760, Mix(p.skyLow, Rgb{1, 1, 1}, 0.45), 0.4);
    // The sea and the city below, the Sagrada's spires far off.
    FillRect(c.cr, 0, 1000, kWidth, 60, Mix(p.water, p.skyLow, 0.5));
    Skyline(c, -20, kWidth + 20, 1120, 30, 90, 40, 90, p.Layer(0.7), 0.0);
    // The distance from 1.5 makes the two middle spires the tallest: heights are 105, 135, 135 and
    // 105. i - 1.5 is a double, so the halves survive the std::abs.
    for (int i = 0; i < 4; ++i) Spire(c.cr, 700 + i * 22, 1080, 150 - std::abs(i - 1.5) * 30, 16, p.Layer(0.66));
    // The terrace of the park, sandy and sunlit.
    FillBelowGradient(c.cr, RidgeLine(c.rng, -20, kWidth + 20, 1250, 20, 600, false),
                      Mix(Rgb{0.85, 0.72, 0.55}, p.Layer(0.4), 0.45), Mix(Rgb{0.85, 0.72, 0.55}, p.Layer(0.2), 0.6));
    // The gingerbread lodge with its mushroom roof and tower.
    const Rgb lodge = Mix(Rgb{0.9, 0.8, 0.68}, p.Layer(0.4), 0.4);
    FillRect(c.cr, 150, 1080, 220, 180, lodge);
    // The cap overhangs the lodge by 20 on each side and reaches 10 below its top. Both curves
    // meet level at the crown, (260, 960), which keeps it round.
    cairo_move_to(c.cr, 130, 1090);
    cairo_curve_to(c.cr, 140, 1000, 200, 960, 260, 960);
    cairo_curve_to(c.cr, 320, 960, 380, 1000, 390, 1090);
    cairo_close_path(c.cr);
    FillPath(c.cr, Mix(Hsl(20, 0.6, 0.5), p.Layer(0.4), 0.4));
    // The points run just inside the roof's curve, and with a thickness of 16 the tiles stay near
    // its rim. If the roof's shape changes, these must be moved by hand.
    Mosaic(c, {{140, 1060}, {200, 990}, {260, 972}, {320, 990}, {380, 1060}}, 16);
    FillRect(c.cr, 400, 960, 50, 300, lodge);
    Polygon(c.cr, {{396, 962}, {425, 880}, {454, 962}});
    FillPath(c.cr, Mix(Hsl(200, 0.5, 0.5), p.Layer(0.4), 0.4));
    // The cross is centred on x = 425, under which the cone has its tip. Its foot goes 10 below
    // that tip, so it does not float.
    FillRect(c.cr, 419, 850, 12, 40, p.Layer(0.3));
    FillRect(c.cr, 410, 860, 30, 8, p.Layer(0.3));
    Windows(c, 160, 1100, 200, 140, 3, 2, 0.0, Mix(lodge, p.near, 0.5));
    Forest(c, TreeKind::Palm, 560, 1080, 1280, 200, 300, 4, p.Layer(0.3));
    // The serpentine bench, bright with broken tiles, along the terrace.
    const Rgb terrace = p.Layer(0.2);
    std::vector<Pt> bench;
    // The 41 points run from x = -40 to 1120. The sine swings the top edge between about 1380 and
    // 1460, and a full wave takes a little over eleven points, or about 330 across.
    for (int i = 0; i <= 40; ++i) {
        const double x = -40 + i * 29;
        bench.push_back(Pt{x, 1420 + std::sin(i * 0.55) * 40});
    }
    FillBelowGradient(c.cr, bench, Mix(Rgb{0.93, 0.9, 0.82}, terrace, 0.45), terrace);
    // The tiles must go on before the points are moved. They reach at most 60 plus a radius of 9
    // below the line, so the darker fill that starts 90 lower leaves them uncovered.
    Mosaic(c, bench, 60);
    // Shifting the same points keeps the lower edge parallel to the upper one, which leaves an
    // even pale band for the bench.
    for (auto& q : bench) q.y += 90;
    FillBelowGradient(c.cr, bench, terrace, p.near);
    Palm(c, 80, 1900, 700, 0.15, p.near);
    Palm(c, 1020, 1920, 600, -0.2, p.near);
    Vignette(c, 0.45);
}

// Everything is drawn around the middle of the pedestal's foot, so x and baseY place the statue on
// the ground and s scales it as a whole.
void Rider(cairo_t* cr, double x, double baseY, double s, Rgb color) {
    cairo_save(cr);
    cairo_translate(cr, x, baseY);
    cairo_scale(cr, s, s);
    FillRect(cr, -90, -40, 180, 40, color);
    FillRect(cr, -70, -180, 140, 142, color);
    // Horse: body, legs, neck and head; the rider on top.
    cairo_save(cr);
    // An inner save and restore limits the flattening to the body, which becomes 160 long and 80
    // high. Legs, neck and rider then return to the statue's own scale.
    cairo_translate(cr, 0, -260);
    cairo_scale(cr, 1, 0.5);
    FillCircle(cr, 0, 0, 80, color);
    cairo_restore(cr);
    // The legs start inside the body and end 2 below the pedestal's top, so they join both.
    for (double lx : {-55.0, -35.0, 40.0, 60.0}) FillRect(cr, lx - 6, -250, 12, 72, color);
    Polygon(cr, {{50, -270}, {80, -350}, {110, -340}, {76, -250}});
    FillPath(cr, color);
    Polygon(cr, {{86, -352}, {128, -330}, {118, -318}, {92, -330}});
    FillPath(cr, color);
    Polygon(cr, {{-20, -290}, {-14, -380}, {14, -380}, {20, -290}});
    FillPath(cr, color);
    FillCircle(cr, 0, -398, 20, color);
    cairo_restore(cr);
}

void PlazaMayor(Canvas& c) {
    const Palette& p = c.pal;
    // The foot of the facades, from which the arcade is measured up and below which the square
    // begins.
    const double ground = 1420;
    Sky(c, ground);
    Stars(c, 120, 640);
    Moon(c, 780, 300, 42, 0.0);
    // The square's facades all around, arcades below and balconies above.
    const Rgb facade = Mix(p.Layer(0.35), Hsl(ToHsl(p.accent).h, 0.55, 0.4), 0.4);
    const Rgb arcade = Mix(facade, p.near, 0.55);
    FillRect(c.cr, -20, 760, kWidth + 40, ground - 760, facade);
    // Each gable is 90 wide, equal to the step, so the row is unbroken. The bases at 762 overlap
    // the facade by 2, and the whole row is filled once after the loop.
    for (double x = -20; x < kWidth + 20; x += 90) {
        Polygon(c.cr, {{x, 762}, {x + 45, 700}, {x + 90, 762}});
    }
    FillPath(c.cr, Mix(facade, p.near, 0.35));
    // The central building follows the gables, so it stands in front of them. Its own gable peaks
    // at 560, and the spire ends 10 below that, rooted in the roof.
    FillRect(c.cr, 440, 620, 200, 150, facade);
    Polygon(c.cr, {{440, 622}, {540, 560}, {640, 622}});
    FillPath(c.cr, Mix(facade, p.near, 0.35));
    FillRect(c.cr, 530, 500, 20, 70, Mix(facade, p.near, 0.35));
    Windows(c, 0, 790, kWidth, 360, 14, 4, 0.55, Mix(facade, p.near, 0.45));
    for (int row = 0; row < 4; ++row) FillRect(c.cr, -20, 850 + row * 90, kWidth + 40, 5, Mix(facade, p.near, 0.5));
    for (int i = 0; i < 12; ++i) {
        // Arches 72 wide every 92 leave piers of 20 between them. The arc adds 36 above the
        // straight sides, so the openings are 196 high.
        const double ax = 20 + i * 92;
        cairo_move_to(c.cr, ax, ground);
        cairo_line_to(c.cr, ax, ground - 160);
        cairo_arc(c.cr, ax + 36, ground - 160, 36, kPi, 2 * kPi);
        cairo_line_to(c.cr, ax + 72, ground);
        cairo_close_path(c.cr);
    }
    FillPath(c.cr, arcade);
    // x repeats the centre of each arch, 20 + 36 + i * 92. The glows come after the dark fill,
    // which would otherwise cover them.
    for (int i = 0; i < 12; ++i) Glow(c, 56 + i * 92, ground - 80, 70, p.light, 0.3);
    // The cobbled square, the statue of the king on horseback, lamps.
    FillBelowGradient(c.cr, {{-10, ground}, {kWidth + 10, ground}}, Mix(p.near, p.light, 0.15), p.near, false);
    // The broad, faint glow goes down before the statue, so the rider stands dark against it.
    Glow(c, 540, ground + 200, 600, p.light, 0.15);
    Rider(c.cr, 540, 1640, 0.9, p.near);
    for (double lx : {150.0, 930.0}) {
        FillRect(c.cr, lx - 5, 1380, 10, 300, p.near);
        FillRect(c.cr, lx - 30, 1380, 60, 8, p.near);
        // The step of 2 skips zero, giving one lamp on each side of the post, 26 out on an arm
        // that reaches 30.
        for (int k = -1; k <= 1; k += 2) {
            FillCircle(c.cr, lx + k * 26, 1366, 12, p.light, 0.95);
            Glow(c, lx + k * 26, 1366, 110, p.light, 0.32);
        }
    }
    Vignette(c, 0.45);
}

}  // namespace

// Registers the scenes by key and draws nothing itself. The braces are filled by position, so
// mood, number and function must keep this order; the Alhambra is the one scene here with a number
// other than 0.
void AddSpain(SceneTable& t) {
    t["backgrounds/spain_sagrada_familia"] = {Mood::Dusk, 0, SagradaFamilia};
    t["backgrounds/spain_alhambra"] = {Mood::Dusk, 12, Alhambra};
    t["backgrounds/spain_park_guell"] = {Mood::Day, 0, ParkGuell};
    t["backgrounds/spain_plaza_mayor"] = {Mood::Night, 0, PlazaMayor};
}

}  // namespace Artgen
