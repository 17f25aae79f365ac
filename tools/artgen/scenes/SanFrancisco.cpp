// San Francisco: the Golden Gate in the fog, Alcatraz at night, a cable car on the hill,
// Chinatown's gate and lanterns, Fisherman's Wharf.
#include <cmath>

#include "artgen/Scene.h"

namespace Artgen {

namespace {

// Paints five pictures with cairo, each by one function that takes a Canvas and works from the sky
// forward, so later shapes cover earlier ones. Each scene first fixes a reference height, such as
// a waterline or street, and places much of what follows by offsets from it; y grows downward, so
// sea - 300 lies above sea. Colours are blended from the canvas's palette, and loose details draw
// on its random source, so the order of those draws shapes the picture. Small helpers trace single
// objects from a cairo context, a place and a colour. AddSanFrancisco puts the functions in the
// scene table, and nothing is painted until an entry is run.
Rgb BridgeRed() { return Hsl(10, 0.75, 0.45); }

// The tower stands on baseY, centred on x, and its parts are fractions of h and w. A leg narrows
// as it rises: with w = 120 it is 28.8 wide at the foot and 21.6 at the top.
void GateTower(cairo_t* cr, double x, double baseY, double h, double w, Rgb color) {
    // Two legs joined by stepped portals, getting slimmer toward the top.
    for (int side = -1; side <= 1; side += 2) {
        // side mirrors the leg about x. Both legs collect in one path, which the single FillPath
        // after the loop paints.
        Polygon(cr, {{x + side * w * 0.5, baseY},
                     {x + side * w * 0.38, baseY - h},
                     {x + side * w * 0.2, baseY - h},
                     {x + side * w * 0.26, baseY}});
    }
    FillPath(cr, color);
    for (int k = 0; k < 4; ++k) {
        // The crossbeams sit at 0.35, 0.54, 0.73 and 0.92 of the height. For a 760 tower the
        // lowest starts 266 above the base, so it meets the deck that GoldenGate lays at 260.
        const double y = baseY - h * (0.35 + k * 0.19);
        FillRect(cr, x - w * 0.44, y, w * 0.88, h * 0.04, color);
    }
    // The cap starts 6 above the legs and is 10 deep, so it overlaps them by 4 and leaves no seam.
    FillRect(cr, x - w * 0.4, baseY - h - 6, w * 0.8, 10, color);
}

void GoldenGate(Canvas& c) {
    const Palette& p = c.pal;
    // The waterline. Towers, deck, cables and fog are all placed from it, so changing it moves the
    // bridge as a whole.
    const double sea = 1360;
    Sky(c, sea);
    Glow(c, 820, 1150, 700, p.glow, 0.5);
    Sun(c, 820, 1180, 52);
    Water(c, sea, Mix(p.skyLow, p.water, 0.45), p.water);
    const Rgb red = Mix(BridgeRed(), p.Layer(0.35), 0.35);
    Reflected(c, sea, 0.5, 460, [&] {
        Ridge(c, sea - 20, 180, 800, p.Layer(0.72));
        // The deck, the main cables swooping between the towers, the hangers.
        GateTower(c.cr, 280, sea, 760, 120, red);
        GateTower(c.cr, 960, sea, 760, 120, red);
        // The deck starts 20 left of the picture and is 40 wider than it, so neither end shows.
        FillRect(c.cr, -20, sea - 260, kWidth + 40, 30, red);
        cairo_set_line_width(c.cr, 7);
        // One unbroken path carries the cable from beyond the left edge over both towers. It
        // touches them at sea - 750, ten below their 760 tops, and x = 280 and 960 must stay equal
        // to the tower positions above.
        cairo_move_to(c.cr, -40, sea - 300);
        cairo_curve_to(c.cr, 100, sea - 420, 200, sea - 640, 280, sea - 750);
        cairo_curve_to(c.cr, 480, sea - 320, 760, sea - 320, 960, sea - 750);
        cairo_curve_to(c.cr, 1010, sea - 660, 1060, sea - 560, 1120, sea - 460);
        SetColor(c.cr, red);
        cairo_stroke(c.cr);
        // Cairo reads the line width when it strokes. The cable is already stroked and its path
        // cleared, so the thinner width touches the hangers alone.
        cairo_set_line_width(c.cr, 2);
        // i runs from 1 to 19, which leaves out the two ends where the towers stand. The hangers
        // are 34 apart: i = 10 gives t = 0.5 and x = 620, the middle of the span.
        for (int i = 1; i < 20; ++i) {
            const double t = i / 20.0;
            const double x = 280 + 680 * t;
            const double y = sea - 750 + 4 * 430 * t * (1 - t) * 1.0 + 0;
            cairo_move_to(c.cr, x, std::min(y, sea - 262.0));
            cairo_line_to(c.cr, x, sea - 262);
        }
        SetColor(c.cr, red, 0.8);
        cairo_stroke(c.cr);
    });
    // Fog rolling in under the deck.
    for (int i = 0; i < 30; ++i) {
        // The centres lie between 240 above and 60 below the waterline, and radii of up to 170 let
        // the fog spill over the deck. The three values are drawn in the order written, so
        // reordering them changes which draw feeds which value.
        const double r = c.rng.Range(90, 170), y = c.rng.Range(sea - 240, sea + 60),
                     x = c.rng.Range(-100, kWidth + 100);
        SoftPuff(c, x, y, r, Mix(Rgb{1, 1, 1}, p.skyLow, 0.3), 0.28);
    }
    Ripples(c, sea + 30, kHeight, Mix(p.skyLow, Rgb{1, 1, 1}, 0.2), 0.22, 100);
    // The near shore comes after the ripples, so it hides the water's lower part and gives the
    // cypresses ground in front of the bridge.
    FillBelowGradient(c.cr, RidgeLine(c.rng, -20, kWidth + 20, 1700, 120, 700, false), Mix(p.near, p.haze, 0.12),
                      p.near);
    Forest(c, TreeKind::Cypress, 700, 1100, 1640, 160, 260, 4, p.near);
    Vignette(c, 0.45);
}

void Alcatraz(Canvas& c) {
    const Palette& p = c.pal;
    // The waterline; the island, the prison and the lighthouse are measured up from it.
    const double sea = 1220;
    Sky(c, sea);
    Stars(c, 110, 700);
    Moon(c, 260, 320, 48, 0.0);
    Clouds(c, 6, 200, 800, Mix(p.skyMid, p.haze, 0.5), 0.4);
    Water(c, sea, Mix(p.skyLow, p.water, 0.5), p.water);
    const Rgb beam = Mix(p.light, Rgb{1, 1, 1}, 0.3);
    // The lighthouse beam sweeping over the water.
    Polygon(c.cr, {{720, 860}, {kWidth + 60, 640}, {kWidth + 60, 900}});
    // The beam fades toward both edges: alpha is 0 at y = 640 and y = 900 and peaks at 0.22
    // halfway, at 770. The source must be set before cairo_fill, which paints with whatever source
    // is current.
    VerticalSourceAlpha(c.cr, {{640, beam, 0.0}, {770, beam, 0.22}, {900, beam, 0.0}});
    cairo_fill(c.cr);
    // The island follows the beam, so the lighthouse tower covers the beam's narrow end at x =
    // 720.
    Reflected(c, sea, 0.5, 400, [&] {
        const Rgb rock = p.Layer(0.3);
        // The outline starts and ends exactly on the waterline, so closing it gives the rock a
        // flat base there.
        std::vector<Pt> island{{100, sea},       {200, sea - 90}, {380, sea - 150},
                               {700, sea - 160}, {880, sea - 90}, {1000, sea}};
        Polygon(c.cr, island);
        FillPath(c.cr, rock);
        const Rgb prison = p.Layer(0.38);
        FillRect(c.cr, 320, sea - 300, 420, 150, prison);
        FillRect(c.cr, 380, sea - 340, 300, 44, prison);
        Windows(c, 330, sea - 290, 400, 120, 16, 3, 0.3, Mix(prison, p.near, 0.4));
        // The lighthouse reaches down to sea - 140, while the rock's top here is at about sea -
        // 150 to sea - 160, so its foot is sunk in the rock. Lamp and glow share x = 715, the
        // middle of the tower and of its gallery.
        FillRect(c.cr, 700, sea - 460, 30, 320, prison);
        FillRect(c.cr, 690, sea - 480, 50, 24, prison);
        FillCircle(c.cr, 715, sea - 470, 12, beam);
        Glow(c, 715, sea - 470, 120, beam, 0.45);
        FillRect(c.cr, 180, sea - 200, 14, 110, prison);
        FillRect(c.cr, 140, sea - 210, 100, 10, prison);
    });
    Ripples(c, sea + 6, kHeight, Mix(p.sun, p.skyLow, 0.5), 0.2, 100);
    // x = 260 repeats the moon's position, so the streak of light lies beneath it; move both
    // together.
    LightPath(c, 260, sea + 10, 1600, 100, p.sun, 0.35);
    FillBelowGradient(c.cr, {{-10, 1700}, {kWidth + 10, 1700}}, Mix(p.near, p.haze, 0.15), p.near, false);
    // The posts run from 1640 to 1720, 20 past the edge of the ground at 1700, so they look
    // planted in it. The rail crosses them at 1660.
    for (double x = 0; x < kWidth; x += 180) FillRect(c.cr, x, 1640, 14, 80, p.near);
    FillRect(c.cr, 0, 1660, kWidth, 8, p.near);
    Vignette(c, 0.45);
}

void CableCars(Canvas& c) {
    const Palette& p = c.pal;
    // The horizon. The vanishing point of the street is set 60 below it, where the far end of the
    // road begins.
    const double bay = 980;
    Sky(c, bay);
    Sun(c, 240, 360, 42);
    Clouds(c, 5, 200, 700, Mix(p.skyLow, Rgb{1, 1, 1}, 0.45), 0.4);
    // Looking down the hill to the bay, Alcatraz out on the water.
    FillBelow(c.cr, RidgeLine(c.rng, -20, kWidth + 20, bay - 20, 70, 600, false), p.Layer(0.8));
    FillRect(c.cr, 0, bay - 20, kWidth, 140, Mix(p.water, p.skyLow, 0.45));
    Polygon(c.cr, {{500, bay + 30}, {530, bay + 6}, {600, bay + 8}, {630, bay + 30}});
    FillPath(c.cr, p.Layer(0.65));
    FillRect(c.cr, 560, bay - 14, 8, 24, p.Layer(0.65));
    // The street falling away between the houses, its rails running to the bay.
    const double vx = 540, vy = bay + 60;
    const Rgb road = p.Layer(0.3);
    Polygon(c.cr, {{vx - 40, vy}, {vx + 40, vy}, {860, kHeight + 10}, {220, kHeight + 10}});
    VerticalSource(c.cr, {{vy, Mix(road, p.haze, 0.4)}, {kHeight, Mix(road, p.near, 0.5)}});
    cairo_fill(c.cr);
    cairo_set_line_width(c.cr, 4);
    // Each offset shrinks to 0.06 at the top and grows to 1.3 at the bottom, which makes the rails
    // converge. For 150 that is 9 from the centre far away and 195 at the picture's foot, inside
    // the road at both ends.
    for (double off : {-150.0, -90.0, 90.0, 150.0}) {
        cairo_move_to(c.cr, vx + off * 0.06, vy);
        cairo_line_to(c.cr, vx + off * 1.3, kHeight);
    }
    SetColor(c.cr, Mix(p.near, p.haze, 0.35), 0.6);
    cairo_stroke(c.cr);
    // Painted houses stepping down both sides, nearer ones taller.
    const Rgb colours[] = {Hsl(200, 0.35, 0.6), Hsl(45, 0.6, 0.62), Hsl(350, 0.4, 0.6), Hsl(140, 0.3, 0.55),
                           Hsl(270, 0.3, 0.62)};
    // side is -1 for the left row and 1 for the right; multiplying by it mirrors the same geometry
    // about the street's centre.
    for (int side = -1; side <= 1; side += 2) {
        // Far houses first, so the nearer ones stand in front of them.
        for (int i = 0; i < 8; ++i) {
            // t runs from 0 at the far end to 1 at the near end. One house's t1 is the next one's
            // t0, so neighbouring walls share an edge and leave no gap.
            const double t0 = i / 8.0, t1 = (i + 1) / 8.0;
            // These three curves make the perspective. At t = 0.5 the wall stands 140 from the
            // centre, its foot has dropped a quarter of the way down, and it is about 238 high. At
            // t = 0 the offset is 40, the road's own half width there.
            auto edgeX = [&](double t) { return vx + side * (40 + 280 * t * t + 60 * t); };
            auto footY = [&](double t) { return vy + (kHeight - vy) * t * t; };
            auto height = [&](double t) { return 40 + 560 * std::pow(t, 1.5); };
            const double x0 = edgeX(t0), x1 = edgeX(t1), y0 = footY(t0), y1 = footY(t1);
            const double h0 = height(t0), h1 = height(t1);
            // Maps a point on the slanted wall to the picture: u goes from the far edge to the
            // near one, v from the foot at 0 to the roof line at 1. Values of v above 1 lie over
            // the roof, which is how the cornice at 1.06 is made.
            auto at = [&](double u, double v) {
                return Pt{x0 + (x1 - x0) * u, y0 + (y1 - y0) * u - (h0 + (h1 - h0) * u) * v};
            };
            // The right row starts two colours further on, so houses facing each other differ: the
            // first pair takes entries 0 and 2. The share of p.near grows with t1, from about 0.14
            // to 0.4.
            const Rgb wall =
                Mix(Mix(colours[(i + (side > 0 ? 2 : 0)) % 5], p.Layer(0.35), 0.4), p.near, 0.1 + 0.3 * t1);
            Polygon(c.cr, {at(0, 0), at(0, 1), at(1, 1), at(1, 0)});
            FillPath(c.cr, wall);
            Polygon(c.cr, {at(0, 1), at(0, 1.06), at(1, 1.06), at(1, 1)});
            FillPath(c.cr, Mix(wall, p.near, 0.35));
            const Rgb glass = Mix(wall, p.skyLow, 0.35);
            for (double u : {0.15, 0.55}) {
                for (double v : {0.2, 0.6}) {
                    // The corners go through at(), so the panes slant and shrink with the wall.
                    // The largest values reached are u = 0.83 and v = 0.85, which keeps them
                    // within it.
                    Polygon(c.cr, {at(u, v), at(u, v + 0.25), at(u + 0.28, v + 0.25), at(u + 0.28, v)});
                    FillPath(c.cr, glass, 0.85);
                }
            }
            // Each house also shows its front toward us out to the edge of the picture.
            const double outer = side < 0 ? -20.0 : kWidth + 20;
            // The front begins at the wall's near edge. The next house is painted later and covers
            // part of it.
            Polygon(c.cr, {{x1, y1 + 2}, {x1, y1 - h1}, {outer, y1 - h1}, {outer, y1 + 2}});
            FillPath(c.cr, Mix(wall, p.near, 0.35));
            // For the left row outer lies left of x1, so the smaller of the two is the start and
            // the absolute difference is the width.
            FillRect(c.cr, std::min(x1, outer), y1 - h1 - 10, std::abs(outer - x1), 12, Mix(wall, p.near, 0.5));
        }
    }
    // The cable car climbing toward us, seen head on.
    const Rgb carRed = Mix(Hsl(ToHsl(p.accent).h - 6, 0.7, 0.45), p.near, 0.2);
    const Rgb cream = Mix(Rgb{0.95, 0.9, 0.78}, p.Layer(0.4), 0.25);
    const double cx = 540, top = 1360;
    FillRect(c.cr, cx - 200, top, 400, 380, carRed);
    FillRect(c.cr, cx - 230, top - 30, 460, 40, Mix(carRed, p.near, 0.35));
    FillRect(c.cr, cx - 180, top + 40, 360, 130, cream);
    // Panes 104 wide every 118 leave gaps of 14. They span cx - 170 to cx + 170, ten inside the
    // cream band on each side.
    for (int k = 0; k < 3; ++k) FillRect(c.cr, cx - 170 + k * 118, top + 50, 104, 110, Mix(p.skyLow, p.near, 0.45));
    FillRect(c.cr, cx - 110, top - 70, 220, 44, cream);
    FillRect(c.cr, cx - 100, top - 62, 200, 28, Mix(carRed, p.near, 0.4));
    FillRect(c.cr, cx - 200, top + 200, 400, 20, cream);
    FillCircle(c.cr, cx, top + 290, 30, p.light, 0.95);
    Glow(c, cx, top + 290, 160, p.light, 0.35);
    FillRect(c.cr, cx - 220, top + 380, 440, 30, p.near);
    // Both gradient colours are the same, so the foreground is one flat tone.
    FillBelowGradient(c.cr, {{-10, 1800}, {kWidth + 10, 1800}}, p.near, p.near, false);
    Vignette(c, 0.45);
}

// x is the centre and y the eave line, with the ridge h above. The corners turn up past the
// nominal width: for w = 360 and h = 90 the tips lie about 209 from the centre and 45 above the
// eave. The curves' last or first control points lie on the eave line, so they join it without a
// kink.
void ChinaRoof(cairo_t* cr, double x, double y, double w, double h, Rgb color) {
    cairo_move_to(cr, x - w / 2 - w * 0.08, y - h * 0.5);
    cairo_curve_to(cr, x - w * 0.45, y, x - w * 0.3, y, x - w * 0.25, y);
    cairo_line_to(cr, x + w * 0.25, y);
    cairo_curve_to(cr, x + w * 0.3, y, x + w * 0.45, y, x + w / 2 + w * 0.08, y - h * 0.5);
    cairo_line_to(cr, x + w * 0.3, y - h);
    cairo_line_to(cr, x - w * 0.3, y - h);
    cairo_close_path(cr);
    FillPath(cr, color);
}

void Chinatown(Canvas& c) {
    const Palette& p = c.pal;
    const double street = 1400;
    Sky(c, street);
    Stars(c, 80, 600);
    Moon(c, 800, 300, 44, 0.45);
    Skyline(c, -20, kWidth + 20, street - 200, 300, 700, 70, 140, p.Layer(0.7), 0.3);
    // Buildings along the street with balconies, neon and lanterns.
    for (int side = 0; side < 2; ++side) {
        const double x0 = side == 0 ? -20 : 760;
        const Rgb wall = p.Layer(0.3);
        FillRect(c.cr, x0, street - 760, 340, 762, wall);
        Windows(c, x0 + 10, street - 740, 320, 500, 5, 7, 0.45, Mix(wall, p.skyLow, 0.1));
        for (int k = 0; k < 4; ++k) FillRect(c.cr, x0, street - 620 + k * 130, 340, 10, Mix(wall, p.near, 0.4));
        // The sign hangs near the street side of its building, and the glow below sits at its
        // exact centre: 250 + 20 across and 130 down from its top on the left.
        FillRect(c.cr, side == 0 ? 250 : 770, street - 560, 40, 260,
                 Mix(Hsl(ToHsl(p.accent).h, 0.9, 0.55), p.near, 0.2));
        Glow(c, side == 0 ? 270 : 790, street - 430, 140, Hsl(ToHsl(p.accent).h, 0.9, 0.55), 0.3);
    }
    // The Dragon Gate: pillars and three curved green roofs.
    const Rgb green = Mix(Hsl(150, 0.45, 0.35), p.Layer(0.3), 0.4);
    const Rgb pillar = Mix(Hsl(ToHsl(p.accent).h, 0.7, 0.4), p.Layer(0.25), 0.35);
    const double gateBase = street + 40;
    // The pillars stand in pairs 80 and 200 either side of x = 540, the centre of the main roof.
    for (double gx : {340.0, 460.0, 620.0, 740.0}) FillRect(c.cr, gx - 18, gateBase - 380, 36, 380, pillar);
    ChinaRoof(c.cr, 540, gateBase - 420, 360, 90, green);
    ChinaRoof(c.cr, 380, gateBase - 330, 200, 60, green);
    ChinaRoof(c.cr, 700, gateBase - 330, 200, 60, green);
    // Spans 440 to 640, covering the tops of the two inner pillars and tying them together.
    FillRect(c.cr, 440, gateBase - 400, 200, 60, pillar);
    // Strings of red lanterns over the street.
    const Rgb lantern = Hsl(ToHsl(p.accent).h - 6, 0.9, 0.52);
    for (int k = 0; k < 2; ++k) {
        const double y0 = 860 + k * 240;
        for (int i = 0; i < 8; ++i) {
            // The half step centres each lantern in its eighth of the width, so none hangs on the
            // edge. The sine makes the string sag: the first lantern is about 21 below y0, the
            // fourth about 108.
            const double t = (i + 0.5) / 8;
            const double x = t * kWidth;
            const double y = y0 + 110 * std::sin(t * kPi);
            // The scaling flattens the circle to 0.8 of its height. It must be undone before the
            // cap and tassel, which use picture coordinates.
            cairo_save(c.cr);
            cairo_translate(c.cr, x, y);
            cairo_scale(c.cr, 1, 0.8);
            FillCircle(c.cr, 0, 0, 26 - k * 2, lantern);
            cairo_restore(c.cr);
            FillRect(c.cr, x - 12, y - 24, 24, 6, p.near);
            FillRect(c.cr, x - 2, y + 18, 4, 20, Hsl(45, 0.9, 0.6));
            Glow(c, x, y, 80, lantern, 0.3);
        }
    }
    FillBelowGradient(c.cr, {{-10, gateBase}, {kWidth + 10, gateBase}}, Mix(p.near, lantern, 0.12), p.near, false);
    Vignette(c, 0.45);
}

// Drawn around the middle of its belly line at y = 0, so x and y say where it rests and s scales
// it about that point. The saved state keeps the scaling from reaching later shapes.
void SeaLion(cairo_t* cr, double x, double y, double s, Rgb color) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    cairo_move_to(cr, -70, 0);
    cairo_curve_to(cr, -60, -30, -10, -40, 20, -50);
    cairo_curve_to(cr, 30, -80, 50, -90, 60, -84);
    cairo_curve_to(cr, 72, -80, 70, -70, 60, -66);
    cairo_curve_to(cr, 50, -40, 60, -10, 70, 0);
    cairo_close_path(cr);
    FillPath(cr, color);
    cairo_restore(cr);
}

void FishermansWharf(Canvas& c) {
    const Palette& p = c.pal;
    const double sea = 1240;
    Sky(c, sea);
    Glow(c, 760, 1080, 700, p.glow, 0.5);
    Sun(c, 760, 1110, 50);
    Clouds(c, 5, 260, 800, Mix(p.skyLow, p.skyMid, 0.4), 0.3);
    Water(c, sea, Mix(p.skyLow, p.water, 0.45), p.water);
    Reflected(c, sea, 0.5, 420, [&] {
        FillBelow(c.cr, {{600, sea}, {700, sea - 40}, {850, sea - 50}, {960, sea}}, p.Layer(0.7));
        FillRect(c.cr, 720, sea - 80, 90, 36, p.Layer(0.7));
        // The pier with its big round sign and the sheds.
        const Rgb pier = p.Layer(0.3);
        // The shed runs 2 past the waterline, so no strip of background shows at its foot.
        FillRect(c.cr, -20, sea - 220, 520, 222, pier);
        Polygon(c.cr, {{-20, sea - 220}, {240, sea - 300}, {500, sea - 220}});
        FillPath(c.cr, pier);
        cairo_set_line_width(c.cr, 10);
        // A fresh sub-path keeps cairo_arc from joining the ring to an earlier point with a
        // straight line.
        cairo_new_sub_path(c.cr);
        cairo_arc(c.cr, 240, sea - 420, 100, 0, 2 * kPi);
        SetColor(c.cr, pier);
        cairo_stroke(c.cr);
        FillCircle(c.cr, 240, sea - 420, 70, Mix(p.light, p.accent, 0.3), 0.6);
        // The post starts inside the ring's stroke and ends 10 below the roof's peak, so it links
        // the two.
        FillRect(c.cr, 236, sea - 320, 8, 30, pier);
        Windows(c, 20, sea - 190, 460, 140, 8, 2, 0.4, Mix(pier, p.near, 0.3));
        for (double x = 0; x < 520; x += 40) FillRect(c.cr, x, sea - 4, 10, 30, pier);
    });
    Ripples(c, sea + 6, kHeight, Mix(p.skyLow, Rgb{1, 1, 1}, 0.2), 0.22, 100);
    LightPath(c, 760, sea + 10, 1600, 110, p.sun, 0.5);
    // Fishing boats at the dock and sea lions on their floats.
    Boat(c, 640, 1420, 220, p.Layer(0.12), true);
    Boat(c, 900, 1460, 200, p.Layer(0.1), true);
    const Rgb dock = p.Layer(0.08);
    FillRect(c.cr, 80, 1600, 380, 30, dock);
    FillRect(c.cr, 560, 1660, 340, 30, dock);
    // The resting height is 2 below the float's top edge at 1600, so the animal sits on it without
    // a gap.
    SeaLion(c.cr, 180, 1602, 1.0, p.near);
    SeaLion(c.cr, 340, 1602, 0.9, p.near);
    SeaLion(c.cr, 700, 1662, 1.1, p.near);
    FillBelowGradient(c.cr, {{-10, 1780}, {kWidth + 10, 1780}}, Mix(p.near, p.haze, 0.1), p.near, false);
    Vignette(c, 0.45);
}

}  // namespace

// Stores the functions without calling them. They are in the unnamed namespace, so other files
// reach them through these entries, and a new scene needs a line here to be found. Chinatown is
// the one entry with a non-zero middle value.
void AddSanFrancisco(SceneTable& t) {
    t["backgrounds/san_francisco_golden_gate"] = {Mood::Dusk, 0, GoldenGate};
    t["backgrounds/san_francisco_alcatraz"] = {Mood::Night, 0, Alcatraz};
    t["backgrounds/san_francisco_cable_cars"] = {Mood::Day, 0, CableCars};
    t["backgrounds/san_francisco_chinatown"] = {Mood::Night, -10, Chinatown};
    t["backgrounds/san_francisco_fishermans_wharf"] = {Mood::Dawn, 0, FishermansWharf};
}

}  // namespace Artgen
