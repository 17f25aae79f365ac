// London: Westminster by the river, Tower Bridge, the palace, the park lake, Camden Lock by night.
#include <cmath>

#include "artgen/Scene.h"

namespace Artgen {

namespace {

// A row of thin gothic pinnacles standing on a roof line.
void Pinnacles(cairo_t* cr, double x0, double x1, double y, double spacing, double h, double w) {
    // The triangles are only added to the current path, so the caller must fill it afterwards.
    // Bases sit one unit below y to overlap the roof without a seam. x1 is included when the steps
    // land on it: -50 to 50 by 25 gives five pinnacles. A spacing of zero would loop forever.
    for (double x = x0; x <= x1; x += spacing) Polygon(cr, {{x - w, y + 1}, {x, y - h}, {x + w, y + 1}});
}

// Coordinates are local to the Frame: the origin is the middle of the foot and y is negative going
// up. The finial ends at -1000, so a base at 1220 with scale 0.95 puts the tip at 1220 - 950 = 270
// on the canvas.
void ElizabethTower(Canvas& c, double x, double baseY, double s, Rgb color, Rgb face) {
    cairo_t* cr = c.cr;
    Frame f(c, x, baseY, s);
    // Shaft, clock stage, belfry, cornice and spire build up one path for a single fill. Their
    // edges overlap, for example the shaft top at -560 and the stage bottom at -550. They wind the
    // same way, so cairo's default winding rule keeps the overlaps solid.
    cairo_rectangle(cr, -42, -560, 84, 561);
    cairo_rectangle(cr, -50, -700, 100, 150);  // clock stage
    cairo_rectangle(cr, -44, -790, 88, 92);    // belfry
    Polygon(cr, {{-54, -788}, {0, -812}, {54, -788}});
    Polygon(cr, {{-40, -800}, {0, -960}, {40, -800}});  // the spire
    FillPath(cr, color);
    FillRect(cr, -2, -1000, 4, 44, color);
    // Both rows have five pinnacles, since the whole-number steps hit 50 and 44 exactly. They form
    // a second path, filled below.
    Pinnacles(cr, -50, 50, -700, 25, 26, 5);
    Pinnacles(cr, -44, 44, -790, 22, 22, 4);
    FillPath(cr, color);
    // The lit clock face and the belfry arches.
    FillCircle(cr, 0, -625, 34, face, 0.95);
    // The long hand points straight up and the short one goes 16 right and 7 down, about 114
    // degrees clockwise from twelve, so the clock reads close to four.
    cairo_set_line_width(cr, 3);
    SetColor(cr, color);
    cairo_move_to(cr, 0, -625);
    cairo_line_to(cr, 0, -650);
    cairo_move_to(cr, 0, -625);
    cairo_line_to(cr, 16, -618);
    cairo_stroke(cr);
    // Arches start at -30, -8 and 14 and are 16 wide, which spreads them evenly from -30 to 30
    // inside the belfry. With y pointing down, the arc from pi to 2 pi passes over the top.
    for (int i = 0; i < 3; ++i) {
        const double ax = -30 + i * 22;
        cairo_move_to(cr, ax, -710);
        cairo_line_to(cr, ax, -760);
        cairo_arc(cr, ax + 8, -760, 8, kPi, 2 * kPi);
        cairo_line_to(cr, ax + 16, -710);
        cairo_close_path(cr);
    }
    FillPath(cr, face, 0.55);
    // Tall gothic panels down the shaft.
    for (int i = 0; i < 4; ++i) FillRect(cr, -30 + i * 18, -540, 6, 500, Mix(color, face, 0.12), 0.8);
}

// Paints back to front, so the order of calls decides what covers what: sky, water, far bank,
// light on the water, bridge, embankment. Both banks are placed from river, the waterline, but the
// bridge and the embankment have fixed heights and do not follow it.
void BigBen(Canvas& c) {
    const Palette& p = c.pal;
    const double river = 1260;
    Sky(c, river);
    // Glow, sun and the later light path share x = 760; move them together or the streak on the
    // water no longer lies under the sun.
    Glow(c, 760, 1120, 720, p.glow, 0.55);
    Sun(c, 760, 1150, 52);
    Clouds(c, 5, 260, 820, Mix(p.skyLow, p.skyMid, 0.5), 0.35);
    Water(c, river, Mix(p.skyLow, p.water, 0.5), p.water);
    const Rgb face = Mix(p.light, p.sun, 0.4);
    Reflected(c, river, 0.5, 380, [&] {
        // The London Eye far behind, and the palace along the bank.
        const Rgb eye = p.Layer(0.7);
        cairo_set_line_width(c.cr, 5);
        // Drops any current point, otherwise cairo_arc would join it to the start of the rim with
        // a stray line.
        cairo_new_sub_path(c.cr);
        cairo_arc(c.cr, 960, 900, 260, 0, 2 * kPi);
        SetColor(c.cr, eye, 0.8);
        cairo_stroke(c.cr);
        cairo_set_line_width(c.cr, 2);
        for (int i = 0; i < 16; ++i) {
            // Sixteen steps of pi / 8 go once round the wheel. At i = 4 the angle is pi / 2 and
            // the pod lands at (960, 1166), the bottom, because y grows downwards.
            const double a = i * kPi / 8;
            cairo_move_to(c.cr, 960, 900);
            cairo_line_to(c.cr, 960 + std::cos(a) * 260, 900 + std::sin(a) * 260);
            FillCircle(c.cr, 960 + std::cos(a) * 266, 900 + std::sin(a) * 266, 9, eye, 0.8);
        }
        SetColor(c.cr, eye, 0.6);
        cairo_stroke(c.cr);
        Polygon(c.cr, {{900, river}, {960, 900}, {1020, river}});
        FillPath(c.cr, eye, 0.8);

        const Rgb palace = p.Layer(0.32);
        // The wall is 172 high but starts 170 above the river, so it dips two units under the
        // waterline and leaves no gap there.
        FillRect(c.cr, 330, river - 170, 760, 172, palace);
        Pinnacles(c.cr, 345, 1080, river - 170, 34, 44, 6);
        FillPath(c.cr, palace);
        // Victoria Tower at the far end, with its corner turrets.
        FillRect(c.cr, 880, river - 470, 130, 472, palace);
        // A spacing of 40.6 puts the fourth turret at 1005.8. The end value of 1006 leaves a
        // little room, so rounding in the repeated addition cannot drop it.
        Pinnacles(c.cr, 884, 1006, river - 470, 40.6, 60, 8);
        FillPath(c.cr, palace);
        // The window block ends at x = 850, short of the Victoria Tower, whose wall starts at 880
        // and is already painted.
        Windows(c, 350, river - 150, 500, 110, 22, 3, p.IsNight() ? 0.6 : 0.35, Mix(palace, p.skyLow, 0.15));
        ElizabethTower(c, 300, river - 40, 0.95, p.Layer(0.22), face);
    });
    LightPath(c, 760, river + 10, 1560, 120, p.sun, 0.65);
    Ripples(c, river + 6, kHeight, Mix(p.skyLow, Rgb{1, 1, 1}, 0.2), 0.22, 110);
    // Westminster Bridge in front: low arches and lamps.
    const Rgb bridge = p.Layer(0.08);
    const double deck = 1430;
    // Deck and arch blocks share one path. The blocks wind against the rectangle, which does no
    // harm while they merely touch at deck + 30; if they overlapped, the windings would cancel and
    // cut holes.
    cairo_rectangle(c.cr, -20, deck - 30, kWidth + 40, 60);
    for (int i = 0; i < 6; ++i) {
        const double ax = -40 + i * 230;
        cairo_move_to(c.cr, ax, deck + 30);
        cairo_line_to(c.cr, ax, deck + 140);
        cairo_line_to(c.cr, ax + 40, deck + 140);
        // Both control points lie 100 above the ends, so the curve rises by three quarters of
        // that: its crown is at deck + 65, leaving 35 units of masonry below the deck's lower
        // edge.
        cairo_curve_to(c.cr, ax + 60, deck + 40, ax + 170, deck + 40, ax + 190, deck + 140);
        cairo_line_to(c.cr, ax + 230, deck + 140);
        cairo_line_to(c.cr, ax + 230, deck + 30);
        cairo_close_path(c.cr);
    }
    FillPath(c.cr, bridge);
    for (int i = 0; i < 8; ++i) {
        const double lx = 40 + i * 140;
        // The post runs from 1320 to 1402, two units into the deck, which starts at 1400.
        FillRect(c.cr, lx - 3, deck - 110, 6, 82, bridge);
        FillCircle(c.cr, lx, deck - 114, 9, p.light, 0.95);
        Glow(c, lx, deck - 114, 70, p.light, 0.3);
    }
    // The embankment wall, nearest of all.
    FillBelowGradient(c.cr, {{-10, 1700}, {kWidth + 10, 1700}}, Mix(p.near, p.haze, 0.2), p.near, false);
    // Posts reach from 1680 to 1702, two units into the wall that starts at 1700; the rail painted
    // next covers their tops.
    for (double x = 0; x < kWidth; x += 36) FillRect(c.cr, x, 1680, 6, 22, p.near);
    FillRect(c.cr, 0, 1676, kWidth, 8, p.near);
    Vignette(c, 0.45);
}

// Draws one tower with the middle of its foot at (x, baseY). Turrets make it 152 wide, and the
// roof and turret tips reach 740 above the base. The silhouette is filled first, since the windows
// go on top of it.
void TowerOfBridge(Canvas& c, double x, double baseY, Rgb color, Rgb lit) {
    cairo_t* cr = c.cr;
    Frame f(c, x, baseY, 1);
    cairo_rectangle(cr, -60, -600, 120, 601);
    for (int side = -1; side <= 1; side += 2) {
        cairo_rectangle(cr, side * 60 - 16, -660, 32, 661);
        // Writing 60.0 keeps these values double; an int computed from side would be a narrowing
        // conversion inside the braces.
        Polygon(cr, {{side * 60.0 - 18, -658}, {side * 60.0, -740}, {side * 60.0 + 18, -658}});
    }
    Polygon(cr, {{-48, -598}, {0, -700}, {48, -598}});
    FillPath(cr, color);
    FillRect(cr, -2, -740, 4, 44, color);
    // Tall gothic windows.
    for (int row = 0; row < 3; ++row) {
        for (int k = 0; k < 2; ++k) {
            // The two columns cover -26 to -8 and 8 to 26, even about the tower's centre line.
            // Rows start at -560, -410 and -260.
            const double wx = -26 + k * 34;
            const double wy = -560 + row * 150;
            cairo_move_to(cr, wx, wy + 80);
            cairo_line_to(cr, wx, wy + 12);
            cairo_arc(cr, wx + 9, wy + 12, 9, kPi, 2 * kPi);
            cairo_line_to(cr, wx + 18, wy + 80);
            cairo_close_path(cr);
        }
    }
    FillPath(cr, lit, 0.6);
}

// The sun, its glow and the light path sit at x = 540, halfway between the towers at 290 and 790,
// so the light falls through the middle of the bridge.
void TowerBridge(Canvas& c) {
    const Palette& p = c.pal;
    const double river = 1300;
    Sky(c, river);
    Glow(c, 540, 1060, 760, p.glow, 0.5);
    Sun(c, 540, 1080, 60);
    Clouds(c, 5, 220, 760, Mix(p.skyLow, Rgb{1, 1, 1}, 0.25), 0.3);
    Water(c, river, Mix(p.skyLow, p.water, 0.5), p.water);
    const Rgb lit = Mix(p.light, p.sun, 0.5);
    Reflected(c, river, 0.5, 420, [&] {
        // The City behind: towers, the Shard and the Gherkin.
        Skyline(c, -20, kWidth + 20, river - 40, 60, 220, 40, 90, p.Layer(0.78), 0.0);
        const Rgb far = p.Layer(0.7);
        Polygon(c.cr, {{850, river}, {905, 560}, {960, river}});
        FillPath(c.cr, far);
        cairo_move_to(c.cr, 110, river);
        cairo_curve_to(c.cr, 100, 900, 130, 800, 160, 790);
        cairo_curve_to(c.cr, 190, 800, 220, 900, 210, river);
        cairo_close_path(c.cr);
        FillPath(c.cr, far);

        const Rgb bridge = p.Layer(0.25);
        // Heights of the bridge are measured up from here, four units below the waterline, so
        // changing river moves towers, walkways, deck and chains together.
        const double pier = river + 4;
        TowerOfBridge(c, 290, pier - 40, bridge, lit);
        TowerOfBridge(c, 790, pier - 40, bridge, lit);
        // The high walkways between the towers.
        FillRect(c.cr, 290, pier - 600, 500, 26, bridge);
        FillRect(c.cr, 290, pier - 548, 500, 22, bridge);
        cairo_set_line_width(c.cr, 3);
        // The zigzag fills the gap between the walkways exactly, from pier - 574, the bottom of
        // the upper one, to pier - 548, the top of the lower. The last step starts at 780 and ends
        // at 808, inside the right tower.
        for (double x = 360; x < 790; x += 28) {
            cairo_move_to(c.cr, x, pier - 574);
            cairo_line_to(c.cr, x + 14, pier - 548);
            cairo_line_to(c.cr, x + 28, pier - 574);
        }
        SetColor(c.cr, bridge);
        cairo_stroke(c.cr);
        // The deck and the chains down to the banks.
        FillRect(c.cr, -20, pier - 250, kWidth + 40, 26, bridge);
        cairo_set_line_width(c.cr, 10);
        for (int side = 0; side < 2; ++side) {
            // Chains leave from 60 units outside the tower centres, 290 - 60 and 790 + 60, and end
            // 40 beyond the picture so that no end shows.
            const double tx = side == 0 ? 230 : 850;
            const double ex = side == 0 ? -40 : kWidth + 40;
            cairo_move_to(c.cr, tx, pier - 470);
            // The signed distance ex - tx lets one formula serve both sides. On the left it is
            // -270, so the control points fall at x = 122 and 41.
            cairo_curve_to(c.cr, tx + (ex - tx) * 0.4, pier - 300, tx + (ex - tx) * 0.7, pier - 280, ex, pier - 260);
            SetColor(c.cr, bridge);
            cairo_stroke(c.cr);
            for (int k = 1; k < 6; ++k) {
                const double hx = tx + (ex - tx) * k / 6.0;
                // Hangers get shorter as the chain drops, yet their feet stay within the deck,
                // which spans 1054 to 1080: k = 1 runs from 896 to 1066, k = 5 from 1024 to 1074.
                FillRect(c.cr, hx - 1.5, pier - 440 + k * 32, 3, 200 - k * 30, bridge);
            }
        }
        // The footings span 1260 to 1310, so they cover the feet of the towers at 1264 and reach
        // ten units below the waterline.
        FillRect(c.cr, 230, pier - 44, 120, 50, bridge);
        FillRect(c.cr, 730, pier - 44, 120, 50, bridge);
        for (int i = 0; i < 16; ++i) FillCircle(c.cr, -10 + i * 72, pier - 262, 5, lit, 0.9);
    });
    LightPath(c, 540, river + 10, 1640, 130, p.sun, 0.6);
    Ripples(c, river + 6, kHeight, Mix(p.skyLow, Rgb{1, 1, 1}, 0.2), 0.22, 110);
    // Boat and bank come after the ripples, which would otherwise be drawn across them.
    Boat(c, 180, 1480, 200, p.Layer(0.12), false);
    FillBelowGradient(c.cr, RidgeLine(c.rng, -20, kWidth + 20, 1760, 14, 500, false), Mix(p.near, p.haze, 0.15),
                      p.near);
    for (double x = 0; x < kWidth; x += 40) FillRect(c.cr, x, 1716, 5, 40, p.near);
    FillRect(c.cr, 0, 1712, kWidth, 8, p.near);
    Vignette(c, 0.45);
}

void BuckinghamPalace(Canvas& c) {
    const Palette& p = c.pal;
    const double ground = 1240;
    Sky(c, ground);
    Sun(c, 230, 360, 44);
    Clouds(c, 6, 240, 800, Mix(p.skyLow, Rgb{1, 1, 1}, 0.55), 0.45);
    // Plane trees behind the palace and along the Mall.
    Forest(c, TreeKind::Round, -60, kWidth + 60, ground - 110, 200, 300, 14, p.Layer(0.7));
    const Rgb stone = Mix(p.Layer(0.5), Rgb{0.95, 0.9, 0.8}, 0.25);
    // Shade and glass derive from stone, so the front keeps its contrast when the palette changes.
    const Rgb shade = Mix(stone, p.near, 0.25);
    const Rgb glass = Mix(stone, p.skyTop, 0.45);
    // The long front with its central portico.
    FillRect(c.cr, 60, ground - 250, 960, 252, stone);
    FillRect(c.cr, 60, ground - 262, 960, 14, shade);
    FillRect(c.cr, 400, ground - 300, 280, 52, stone);
    Polygon(c.cr, {{390, ground - 298}, {540, ground - 370}, {690, ground - 298}});
    FillPath(c.cr, shade);
    // Six columns at a pitch of 46 run from 420 to 664, inside the portico's 400 to 680.
    for (int i = 0; i < 6; ++i) FillRect(c.cr, 420 + i * 46, ground - 250, 14, 200, shade, 0.7);
    // The two window blocks cover 80 to 380 and 700 to 1000, leaving the portico free and
    // mirroring each other about x = 540.
    Windows(c, 80, ground - 240, 300, 200, 10, 3, 0.0, glass);
    Windows(c, 700, ground - 240, 300, 200, 10, 3, 0.0, glass);
    // The pole's foot at ground - 360 is ten units below the pediment's peak, so it does not
    // float; the flag starts at the pole's right edge.
    FillRect(c.cr, 536, ground - 460, 4, 100, shade);
    FillRect(c.cr, 540, ground - 460, 54, 32, p.accent);  // the flag
    // The forecourt, then the gates and railings, gold-tipped.
    FillBelowGradient(c.cr, {{-10, ground}, {kWidth + 10, ground}}, Mix(stone, p.haze, 0.3), Mix(stone, p.near, 0.5),
                      false);
    const Rgb iron = p.Layer(0.1);
    const Rgb gold = Hsl(45, 0.85, 0.58);
    FillRect(c.cr, -10, 1330, kWidth + 20, 8, iron);
    FillRect(c.cr, -10, 1440, kWidth + 20, 10, iron);
    for (double x = 6; x < kWidth; x += 22) {
        // Bars end at 1450, level with the lower rail's bottom edge. The tip is centred at x +
        // 2.5, half the bar's width.
        FillRect(c.cr, x, 1290, 5, 160, iron);
        FillCircle(c.cr, x + 2.5, 1288, 5, gold, 0.9);
    }
    for (double gx : {180.0, 900.0}) {
        FillRect(c.cr, gx - 22, 1220, 44, 240, iron);
        FillCircle(c.cr, gx, 1212, 16, gold, 0.9);
    }
    // Flower beds in front, red like the pack.
    FillBelowGradient(c.cr, {{-10, 1560}, {kWidth + 10, 1560}}, Mix(p.near, p.haze, 0.3), p.near, false);
    for (int row = 0; row < 3; ++row) {
        const double y = 1600 + row * 70;
        FillRect(c.cr, -10, y - 14, kWidth + 20, 30, Mix(Hsl(120, 0.3, 0.25), p.near, 0.5));
        // The random start and the random gaps keep flowers from lining up between rows. A gap is
        // at least about 16, so the loop always moves forward. These draws come from the scene's
        // shared generator, so adding or removing one changes the random values that follow.
        for (double x = c.rng.Range(0, 20); x < kWidth; x += c.rng.Range(16, 26)) {
            FillCircle(c.cr, x, y - 10 + c.rng.Range(-4, 4), 7 + row * 1.5, Mix(p.accent, p.near, 0.15 + row * 0.12),
                       0.95);
        }
    }
    // The Victoria Memorial, its gilded figure on top.
    const Rgb memorial = Mix(stone, p.near, 0.35);
    {
        // The Frame is confined to this block so that the vignette below works in canvas
        // coordinates again. The stacked blocks overlap by two units: the first starts at -40 and
        // the next ends at -38.
        Frame f(c, 540, 1562, 1);
        FillRect(c.cr, -190, -40, 380, 42, memorial);
        FillRect(c.cr, -130, -110, 260, 72, memorial);
        FillRect(c.cr, -60, -300, 120, 192, memorial);
        FillRect(c.cr, -26, -440, 52, 142, memorial);
        FillRect(c.cr, -34, -452, 68, 14, memorial);
        // The winged figure.
        const Rgb gold = Hsl(45, 0.85, 0.58);
        cairo_move_to(c.cr, -10, -452);
        cairo_curve_to(c.cr, -12, -480, -8, -500, 0, -512);
        cairo_curve_to(c.cr, 8, -500, 12, -480, 10, -452);
        cairo_close_path(c.cr);
        FillCircle(c.cr, 0, -520, 9, gold);
        // Multiplying x alone by side mirrors one wing shape to the left and the right.
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(c.cr, side * 4.0, -500);
            cairo_curve_to(c.cr, side * 30.0, -520, side * 46.0, -550, side * 40.0, -580);
            cairo_curve_to(c.cr, side * 30.0, -545, side * 20.0, -520, side * 6.0, -488);
            cairo_close_path(c.cr);
        }
        FillPath(c.cr, gold);
        Glow(c, 0, -520, 120, gold, 0.25);
    }
    Vignette(c, 0.4);
}

// One closed outline facing right: tail, back, neck, head, bill, then down the throat. The closing
// line is the flat edge at y = 0, so y is the waterline under the bird, and s scales about that
// point.
void Swan(Canvas& c, double x, double y, double s, Rgb color) {
    Frame f(c, x, y, s);
    cairo_move_to(c.cr, -40, 0);
    cairo_curve_to(c.cr, -30, -22, 20, -26, 30, -8);
    cairo_curve_to(c.cr, 34, -30, 24, -56, 32, -62);
    cairo_curve_to(c.cr, 40, -66, 48, -60, 50, -56);
    cairo_line_to(c.cr, 40, -56);
    cairo_curve_to(c.cr, 34, -44, 44, -20, 40, 0);
    cairo_close_path(c.cr);
    FillPath(c.cr, color);
}

void HydePark(Canvas& c) {
    const Palette& p = c.pal;
    const double lake = 1200;
    Sky(c, lake);
    Glow(c, 700, 1000, 650, p.glow, 0.5);
    Sun(c, 700, 1020, 50);
    Clouds(c, 4, 300, 780, Mix(p.skyLow, Rgb{1, 1, 1}, 0.35), 0.3);
    Water(c, lake, Mix(p.skyLow, p.water, 0.4), p.water);
    Reflected(c, lake, 0.5, 400, [&] {
        Skyline(c, 300, 1000, lake - 90, 40, 180, 40, 80, p.Layer(0.85), 0.0);
        // The farther row is taller and uses the higher Layer value, as distant things do in these
        // scenes. The nearer row is lower, so the first still shows above it.
        Forest(c, TreeKind::Round, -40, kWidth + 40, lake + 4, 130, 220, 22, p.Layer(0.55));
        Forest(c, TreeKind::Round, -40, kWidth + 40, lake + 8, 90, 150, 16, p.Layer(0.42));
    });
    LightPath(c, 700, lake + 10, 1500, 110, p.sun, 0.55);
    Ripples(c, lake + 6, kHeight, Mix(p.skyLow, Rgb{1, 1, 1}, 0.25), 0.22, 90);
    Boat(c, 330, 1340, 110, p.Layer(0.2), false);
    Swan(c, 760, 1420, 1.0, Mix(Rgb{1, 1, 1}, p.skyLow, 0.2));
    Swan(c, 880, 1450, 0.8, Mix(Rgb{1, 1, 1}, p.skyLow, 0.3));
    // Near bank: grass, a bench and a lamp, and big trees framing the view.
    FillBelowGradient(c.cr, RidgeLine(c.rng, -20, kWidth + 20, 1640, 60, 700, false), Mix(p.near, p.haze, 0.25),
                      p.near);
    const Rgb dark = p.near;
    // The seat is 160 wide and the legs are inset by ten at either end: 390 from the left, and 522
    // + 8 = 530 from the right.
    FillRect(c.cr, 380, 1620, 160, 10, dark);
    FillRect(c.cr, 380, 1580, 160, 8, dark);
    FillRect(c.cr, 390, 1620, 8, 40, dark);
    FillRect(c.cr, 522, 1620, 8, 40, dark);
    FillRect(c.cr, 700, 1420, 8, 230, dark);
    // The lamp is centred on the eight-unit post at 700 + 4, and its lower edge at 1428 covers the
    // post's top at 1420.
    FillCircle(c.cr, 704, 1414, 14, p.light, 0.9);
    Glow(c, 704, 1414, 110, p.light, 0.3);
    BigTree(c, 60, 1700, 1100, 40, dark);
    BigTree(c, 1040, 1720, 900, -30, dark);
    Vignette(c, 0.45);
}

// x is the left end and y the bottom of the hull. Cabin and windows scale with w, while heights
// and the hull's slanted ends are fixed, so boats of different length keep the same height.
void Narrowboat(Canvas& c, double x, double y, double w, Rgb hull, Rgb cabin, double lit) {
    Polygon(c.cr, {{x, y - 30}, {x + w, y - 30}, {x + w - 20, y}, {x + 10, y}});
    FillPath(c.cr, hull);
    FillRect(c.cr, x + w * 0.12, y - 70, w * 0.78, 42, cabin);
    FillRect(c.cr, x + w * 0.12, y - 74, w * 0.78, 6, hull);
    // The window count is cut to a whole number: a width of 460 gives 11, and 500 gives 12.
    Windows(c, x + w * 0.14, y - 64, w * 0.74, 30, static_cast<int>(w / 40), 1, lit, Mix(cabin, hull, 0.5));
    FillRect(c.cr, x + 20, y - 90, 6, 60, hull);
}

void CamdenMarket(Canvas& c) {
    const Palette& p = c.pal;
    const double canal = 1420;
    Sky(c, canal);
    Stars(c, 90, 700);
    Moon(c, 820, 300, 46, 0.6);
    Haze(c, 1000, 500, p.accent, 0.18);
    // Market buildings with big shop signs, lit at night.
    const Rgb build = p.Layer(0.3);
    Skyline(c, -20, kWidth + 20, 1220, 160, 330, 120, 200, build, 0.35);
    // A giant boot hung on a shopfront, and painted sign boards.
    {
        // Inside this Frame the sole is at y = 0. Scaled by 0.75 the boot covers x from 730 to 850
        // and rises from 1004 to 884, with the toe to the right.
        Frame f(c, 760, 1004, 0.75);
        cairo_move_to(c.cr, -40, 0);
        cairo_line_to(c.cr, -40, -160);
        cairo_line_to(c.cr, 30, -160);
        cairo_line_to(c.cr, 30, -60);
        cairo_curve_to(c.cr, 90, -50, 120, -20, 120, 0);
        cairo_close_path(c.cr);
        FillPath(c.cr, Mix(p.accent, p.near, 0.35));
        FillRect(c.cr, -40, -10, 160, 12, p.near);
    }
    // The first hue follows the palette's accent and the rest are fixed. The same four colours
    // tint the string lights below.
    const Rgb signs[] = {Hsl(ToHsl(p.accent).h, 0.7, 0.5), Hsl(190, 0.6, 0.45), Hsl(45, 0.8, 0.55), Hsl(280, 0.5, 0.5)};
    for (int i = 0; i < 4; ++i) {
        const double sx = 60 + i * 250;
        FillRect(c.cr, sx, 1010 + (i % 2) * 40, 190, 56, Mix(signs[i], p.near, 0.4));
        // The glow is centred on its board: 95 is half of 190, and 1038 is 1010 plus half of 56.
        // The i % 2 term must match the board's, since it lowers the odd ones by 40.
        Glow(c, sx + 95, 1038 + (i % 2) * 40, 170, signs[i], 0.22);
    }
    // The iron railway bridge over the canal.
    const Rgb iron = p.Layer(0.12);
    FillRect(c.cr, -20, 1230, kWidth + 40, 60, iron);
    cairo_set_line_width(c.cr, 5);
    for (double x = -20; x < kWidth + 20; x += 60) {
        cairo_move_to(c.cr, x, 1290);
        cairo_line_to(c.cr, x + 30, 1236);
        cairo_line_to(c.cr, x + 60, 1290);
    }
    // The lattice lies inside the girder's own band, so it needs a different shade to be visible.
    SetColor(c.cr, Mix(iron, p.skyLow, 0.2));
    cairo_stroke(c.cr);
    FillRect(c.cr, 140, 1290, 40, 140, iron);
    FillRect(c.cr, 900, 1290, 40, 140, iron);
    // String lights sagging across the scene.
    for (int k = 0; k < 2; ++k) {
        const double y0 = 1120 + k * 260;
        for (int i = 0; i < 22; ++i) {
            // Dividing by 21 puts the first of the 22 bulbs at the left edge and the last at the
            // right. The two sines make an uneven sag: with y0 = 1120, y is about 1178 at t =
            // 0.25, 1160 at 0.5 and 1118 at 0.75.
            const double t = i / 21.0;
            const double x = t * kWidth;
            const double y = y0 + std::sin(t * kPi * 2) * 30 + 40 * std::sin(t * kPi);
            const Rgb bulb = Mix(p.light, signs[i % 4], 0.35);
            FillCircle(c.cr, x, y, 6, bulb, 0.95);
            Glow(c, x, y, 40, bulb, 0.35);
        }
    }
    // Brick walls of the lock, its black-and-white gates.
    FillRect(c.cr, -10, 1290, kWidth + 20, canal - 1290 + 4, Mix(p.near, p.accent, 0.12));
    for (double y = 1300; y < canal; y += 22) FillRect(c.cr, -10, y, kWidth + 20, 2, p.near, 0.5);
    Water(c, canal, Mix(p.water, p.accent, 0.12), p.water);
    for (int side = -1; side <= 1; side += 2) {
        const double gx = 540 + side * 10;
        // The beams start 20 apart at the centre and rise by 40 towards their outer ends, at x =
        // 270 and 810; side mirrors the shape.
        Polygon(c.cr, {{gx, canal - 20}, {gx + side * 260, canal - 60}, {gx + side * 260, canal - 40}, {gx, canal}});
        FillPath(c.cr, p.near);
        // The pale piece covers the outer 60 units and lies along the beam's upper edge: at the
        // far end its bottom and the beam's top are both canal - 60.
        Polygon(c.cr, {{gx + side * 200, canal - 68},
                       {gx + side * 260, canal - 76},
                       {gx + side * 260, canal - 60},
                       {gx + side * 200, canal - 52}});
        FillPath(c.cr, Rgb{0.92, 0.92, 0.92}, 0.85);
    }
    Ripples(c, canal + 6, kHeight, Mix(p.light, p.accent, 0.3), 0.2, 80);
    // The boats span 40 to 500 and 560 to 1060, so they do not overlap, and the second sits lower
    // in the picture to look nearer.
    Narrowboat(c, 40, 1560, 460, Mix(p.accent, p.near, 0.5), Mix(Hsl(150, 0.4, 0.35), p.near, 0.4), 0.7);
    Narrowboat(c, 560, 1620, 500, Mix(Hsl(220, 0.5, 0.35), p.near, 0.4), Mix(Hsl(40, 0.6, 0.45), p.near, 0.45), 0.6);
    FillBelowGradient(c.cr, {{-10, 1760}, {kWidth + 10, 1760}}, Mix(p.near, p.haze, 0.2), p.near, false);
    Vignette(c, 0.45);
}

}  // namespace

// The scene functions are local to this source file, so these entries are how the rest of the
// program reaches them. Assigning to a key that is already present replaces its entry.
void AddLondon(SceneTable& t) {
    t["backgrounds/london_big_ben"] = {Mood::Dusk, 0, BigBen};
    t["backgrounds/london_tower_bridge"] = {Mood::Dawn, 10, TowerBridge};
    t["backgrounds/london_buckingham_palace"] = {Mood::Day, 0, BuckinghamPalace};
    t["backgrounds/london_hyde_park"] = {Mood::Dawn, -15, HydePark};
    t["backgrounds/london_camden_market"] = {Mood::Night, 0, CamdenMarket};
}

}  // namespace Artgen
