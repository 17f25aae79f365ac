// Norway: the Oslo opera house on the fjord, Bergen's wharf, Geirangerfjord, Lofoten's peaks and
// red cabins, North Cape under the aurora.
#include <cmath>

#include "artgen/Scene.h"

namespace Artgen {

namespace {

// White tinted with the low sky colour, so that snow follows the palette of the scene it lies in.
// The foreground banks mix it once more into p.near to keep it dark enough for the front.
Rgb Snow(const Palette& p) { return Mix(Rgb{1, 1, 1}, p.skyLow, 0.25); }

// Paints from back to front, each call covering what lies under it: sky and sun, water, the far
// shore with the opera, then light and ripples on the water, and the quay last. Random sizes come
// from c.rng in the order of the calls, so a draw added or removed early on also changes the
// shapes that follow.
void Oslo(Canvas& c) {
    const Palette& p = c.pal;
    const double fjord = 1240;
    Sky(c, fjord);
    Glow(c, 300, 1060, 700, p.glow, 0.5);
    Sun(c, 300, 1080, 46);
    Clouds(c, 4, 260, 760, Mix(p.skyLow, p.skyMid, 0.4), 0.3);
    Water(c, fjord, Mix(p.skyLow, p.water, 0.45), p.water);
    const Rgb marble = Mix(Rgb{0.97, 0.97, 0.97}, p.skyMid, 0.3);
    // Everything that stands at the far waterline is drawn inside this callback, since Reflected
    // can only mirror what it is handed. The quay and its lamps are left out and drawn afterwards.
    Reflected(c, fjord, 0.5, 460, [&] {
        Ridge(c, fjord - 40, 120, 900, p.Layer(0.82));
        // The barcode towers behind the opera.
        double x = 560;
        for (int i = 0; i < 8; ++i) {
            // The two declarators run in order, so the width takes the first random value and the
            // height the second. Swapping them would change the whole row.
            const double w = c.rng.Range(44, 70), h = c.rng.Range(200, 420);
            // Odd towers use layer 0.54 and even ones 0.6, which keeps neighbours apart where
            // their outlines meet.
            FillRect(c.cr, x, fjord - h, w, h, p.Layer(0.6 - (i % 2) * 0.06));
            // Light bands every 18 units, starting 14 below the roof and stopping short of the
            // waterline. A tower 200 high has its roof at 1040 and gets bands from 1054 to 1216,
            // ten in all.
            for (double y = fjord - h + 14; y < fjord - 10; y += 18)
                FillRect(c.cr, x + 4, y, w - 8, 5, Mix(p.Layer(0.6), p.light, 0.25), 0.45);
            x += w + 8;
        }
        // The opera house: white marble planes sloping up out of the water, the fly tower above.
        const Rgb tower = Mix(p.Layer(0.5), marble, 0.35);
        // The foot of the tower reaches down to 1140, while the marble roof drawn later crosses it
        // at about 1119, so the join is hidden. Drawn after the roof, the tower would stand on top
        // of it.
        FillRect(c.cr, 430, fjord - 250, 150, 150, tower);
        // This x hides the outer one, which holds the position in the row of towers. Ten strips
        // fit, the last from 566 to 572, inside the tower's right edge at 580.
        for (double x = 440; x < 575; x += 14) FillRect(c.cr, x, fjord - 244, 6, 138, Mix(tower, p.near, 0.25), 0.6);
        FillRect(c.cr, 300, fjord - 120, 420, 80, Mix(p.Layer(0.4), p.light, p.IsNight() ? 0.5 : 0.25));
        Windows(c, 300, fjord - 112, 420, 64, 14, 2, p.IsNight() ? 0.7 : 0.3, Mix(p.Layer(0.4), p.near, 0.3));
        Polygon(c.cr, {{40, fjord + 2}, {300, fjord - 118}, {720, fjord - 128}, {880, fjord - 40}, {960, fjord + 2}});
        FillPath(c.cr, marble);
        Polygon(c.cr, {{300, fjord - 118}, {720, fjord - 128}, {700, fjord - 112}, {320, fjord - 104}});
        FillPath(c.cr, Mix(marble, p.skyMid, 0.35));
        // The shaded right-hand plane reuses the points at 720, 880 and 960 from the marble
        // outline above. Move them in both places, or a strip of bright marble shows along the
        // edge.
        Polygon(c.cr, {{720, fjord - 128}, {880, fjord - 40}, {960, fjord + 2}, {900, fjord + 2}, {700, fjord - 112}});
        FillPath(c.cr, Mix(marble, p.near, 0.2));
    });
    // The x of 300 is that of the sun and its glow, so the path of light lies straight below them.
    // The three have to move together.
    LightPath(c, 300, fjord + 10, 1560, 100, p.sun, 0.55);
    Ripples(c, fjord + 6, kHeight, Mix(p.skyLow, Rgb{1, 1, 1}, 0.2), 0.22, 100);
    // A snowy quay in front.
    FillBelowGradient(c.cr, RidgeLine(c.rng, -20, kWidth + 20, 1700, 20, 700, false), Mix(p.near, Snow(p), 0.22),
                      p.near);
    // The lamps come after the quay, and their poles run to 1710, a little past its base level of
    // 1700, so that they stand in the snow. The bulb at 1536 covers the top of the pole at 1540.
    for (double lx : {160.0, 520.0, 880.0}) {
        FillRect(c.cr, lx - 3, 1540, 6, 170, p.near);
        FillCircle(c.cr, lx, 1536, 9, p.light, 0.95);
        Glow(c, lx, 1536, 90, p.light, 0.3);
    }
    // Comes last so that it lies over the foreground as well as the distance.
    Vignette(c, 0.45);
}

// The mountain, its forest and the scattered houses are painted before the water and outside the
// Reflected callback, so only the row of wharf houses is handed over for mirroring.
void Bergen(Canvas& c) {
    const Palette& p = c.pal;
    const double harbour = 1380;
    Sky(c, harbour);
    Clouds(c, 8, 160, 760, Mix(p.skyMid, p.skyLow, 0.5), 0.45);
    // The mountain behind the town, with its houses dotted up the slope.
    Mountain(c, 380, 640, -260, 1100, harbour - 150, p.Layer(0.72), 0);
    Forest(c, TreeKind::Pine, -20, kWidth + 20, harbour - 160, 50, 90, 40, p.Layer(0.6));
    // The houses stand between 900 and 1180, above the foot of the slope, and are painted over the
    // forest so that the trees do not swallow them.
    for (int i = 0; i < 40; ++i) {
        const double x = c.rng.Range(0, kWidth), y = c.rng.Range(900, harbour - 200);
        FillRect(c.cr, x, y, 18, 12, Mix(Rgb{0.95, 0.93, 0.9}, p.Layer(0.6), 0.5));
    }
    Water(c, harbour, Mix(p.skyLow, p.water, 0.45), p.water);
    // Bryggen: tall wooden houses shoulder to shoulder, each gable facing the water.
    const Rgb colours[] = {Hsl(4, 0.6, 0.45),  Hsl(40, 0.7, 0.55), Hsl(30, 0.45, 0.9), Hsl(18, 0.6, 0.4),
                           Hsl(45, 0.8, 0.62), Hsl(0, 0.0, 0.92),  Hsl(10, 0.55, 0.5)};
    Reflected(c, harbour, 0.55, 420, [&] {
        double x = -30;
        int i = 0;
        // The houses share their side walls, as x moves on by exactly one width. Their number
        // depends on the random widths. The row starts left of the canvas and goes on until it has
        // passed the right edge, so neither side shows a gap.
        while (x < kWidth + 40) {
            const double w = c.rng.Range(100, 140);
            const double h = c.rng.Range(230, 300);
            // The seven colours repeat, so the eighth house has the colour of the first. The 7 is
            // the length of the array above and has to change with it.
            const Rgb wall = Mix(colours[i % 7], p.Layer(0.4), 0.4);
            FillRect(c.cr, x, harbour - 40 - h, w, h + 40, wall);
            // The gable rises by three quarters of the width, 90 units for a house 120 wide. It
            // overhangs the wall by 4 on each side and dips 2 below its top, which closes the seam
            // between them.
            Polygon(c.cr, {{x - 4, harbour - 40 - h + 2},
                           {x + w / 2, harbour - 40 - h - w * 0.75},
                           {x + w + 4, harbour - 40 - h + 2}});
            FillPath(c.cr, Mix(wall, p.near, 0.25));
            Windows(c, x + 10, harbour - 30 - h, w - 20, h - 60, 3, 4, 0.25, Mix(wall, p.near, 0.5));
            // The hatch hangs from a height tied to the width, so it stays inside the gable. With
            // a width of 120 it spans 42 to 12 units above the eaves.
            FillRect(c.cr, x + w / 2 - 16, harbour - 40 - h - w * 0.35, 32, 30, Mix(wall, p.near, 0.5));
            FillRect(c.cr, x, harbour - 40, w, 40, Mix(p.near, wall, 0.2));
            x += w;
            ++i;
        }
    });
    Ripples(c, harbour + 6, kHeight, Mix(p.skyLow, Rgb{1, 1, 1}, 0.2), 0.22, 100);
    Boat(c, 240, 1560, 260, p.Layer(0.1), true);
    Boat(c, 760, 1620, 220, p.Layer(0.08), false);
    FillBelowGradient(c.cr, {{-10, 1740}, {kWidth + 10, 1740}}, Mix(p.near, p.haze, 0.15), p.near, false);
    for (double x = 20; x < kWidth; x += 120) FillRect(c.cr, x, 1700, 18, 60, p.near);
    Vignette(c, 0.45);
}

// The composition is centred on x = 540: sun, glow and distant mountain all sit there, and the two
// near walls leave open water between 480 and 600 for the eye to pass through.
void Geirangerfjord(Canvas& c) {
    const Palette& p = c.pal;
    const double water = 1280;
    Sky(c, water);
    Glow(c, 540, 900, 600, p.glow, 0.5);
    Sun(c, 540, 930, 44);
    Clouds(c, 4, 300, 700, Mix(p.skyLow, Rgb{1, 1, 1}, 0.3), 0.3);
    Water(c, water, Mix(p.skyLow, p.water, 0.45), p.water);
    Reflected(c, water, 0.55, 520, [&] {
        // Distant walls far down the fjord, then the steep sides close to us.
        Mountain(c, 540, 880, 260, 820, water + 2, p.Layer(0.78), 0.2);
        // The outline runs down the slope to the waterline and back along it to the left edge. It
        // goes 20 past the canvas and 2 below the waterline so that no sliver of sky shows. It is
        // kept in a variable because the waterfalls are clipped to it.
        std::vector<Pt> left{{-20, 420},  {120, 460},       {260, 620},      {360, 900},
                             {430, 1160}, {480, water + 2}, {-20, water + 2}};
        std::vector<Pt> right{
            {kWidth + 20, 380},      {960, 420}, {820, 620}, {720, 880}, {650, 1160}, {600, water + 2},
            {kWidth + 20, water + 2}};
        Polygon(c.cr, left);
        FillPath(c.cr, p.Layer(0.42));
        Polygon(c.cr, right);
        FillPath(c.cr, p.Layer(0.36));
        // The waterfall strands of the Seven Sisters down the bare wall.
        cairo_save(c.cr);
        // FillPath has used up the earlier path, so the wall is traced again to serve as the clip.
        // It keeps the strands from running over the sky or the open fjord. The restore after the
        // loop removes both the clip and the round line caps; without it the ship would be cut off
        // by the wall.
        Polygon(c.cr, left);
        cairo_clip(c.cr);
        cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
        // Tops sit 28 apart and shift by at most 8, so neighbours keep at least 12 between them.
        // The i * 12 in the curve fans the feet out further: before the shift, the first lands at
        // 220 and the last at 460. Each strand is stroked by itself because each has its own
        // width.
        for (int i = 0; i < 7; ++i) {
            const double x = 170 + i * 28 + c.rng.Range(-8, 8);
            cairo_move_to(c.cr, x, 620 + c.rng.Range(0, 60));
            cairo_curve_to(c.cr, x + 6, 820, x + 16, 1000, x + 50 + i * 12, water);
            cairo_set_line_width(c.cr, c.rng.Range(3, 6));
            // The same mix as Snow(), written out by hand, so a change there does not reach the
            // waterfalls.
            SetColor(c.cr, Mix(Rgb{1, 1, 1}, p.skyLow, 0.25), 0.55);
            cairo_stroke(c.cr);
        }
        cairo_restore(c.cr);
        // A cruise ship far up the fjord.
        FillRect(c.cr, 500, water - 34, 110, 30, Mix(Rgb{1, 1, 1}, p.haze, 0.35));
        FillRect(c.cr, 520, water - 52, 70, 20, Mix(Rgb{1, 1, 1}, p.haze, 0.35));
    });
    Ripples(c, water + 6, kHeight, Mix(p.skyLow, Rgb{1, 1, 1}, 0.2), 0.22, 100);
    // The viewpoint rock and pines in front.
    std::vector<Pt> rock{{-20, 1560}, {200, 1580}, {420, 1660}, {600, 1740}, {900, 1780}, {kWidth + 20, 1800}};
    FillBelowGradient(c.cr, rock, p.Layer(0.12), p.near);
    Forest(c, TreeKind::Pine, -20, 260, 1590, 200, 320, 4, p.near);
    Vignette(c, 0.45);
}

// x is the middle of the cabin and w sets all its other sizes. For w = 130 the walls are 65 high
// and the stilts 26 apart. The stilts reach from 2 above the floor to 4 below waterY, so they meet
// both the cabin and the water.
void Rorbu(Canvas& c, double x, double waterY, double w, Rgb wall, Rgb roof, double lit) {
    const double h = w * 0.5;
    for (double px = x - w * 0.4; px <= x + w * 0.4; px += w * 0.2)
        FillRect(c.cr, px - 2, waterY - 20, 4, 24, c.pal.near);
    GableHouse(c, x, waterY - 18, w, h, w * 0.35, wall, roof, lit);
}

void Lofoten(Canvas& c) {
    const Palette& p = c.pal;
    const double water = 1290;
    Sky(c, water);
    Glow(c, 700, 1120, 700, p.glow, 0.55);
    Sun(c, 700, 1150, 46);
    Stars(c, 40, 500);
    Water(c, water, Mix(p.skyLow, p.water, 0.45), p.water);
    const Rgb red = Mix(Hsl(358, 0.7, 0.42), p.Layer(0.4), 0.35);
    Reflected(c, water, 0.55, 500, [&] {
        // Sharp granite peaks straight out of the sea, snow in the gullies.
        FillBelow(c.cr, RidgeLine(c.rng, -20, kWidth + 20, water - 60, 520, 300, true), p.Layer(0.6), 1, false);
        // The crest is kept because it is needed twice, for the rock and for the snow along it. A
        // second call to RidgeLine would draw new random values and give a different line.
        auto peaks = RidgeLine(c.rng, -20, kWidth + 20, water - 40, 380, 300, true);
        FillBelow(c.cr, peaks, p.Layer(0.4), 1, false);
        // Snow lying along the sharp crests.
        std::vector<Pt> lower;
        // Each point is lowered by its own random amount, so the snow varies in thickness but is
        // never thinner than 8.
        for (const Pt& q : peaks) lower.push_back(Pt{q.x, q.y + c.rng.Range(8, 26)});
        // Needs at least one point in peaks; reading the first element of an empty vector is
        // undefined.
        cairo_move_to(c.cr, peaks[0].x, peaks[0].y);
        for (const Pt& q : peaks) cairo_line_to(c.cr, q.x, q.y);
        // Walks back from right to left, so that crest and lower edge enclose one thin band. Taken
        // in the forward direction the outline would cross itself.
        for (auto it = lower.rbegin(); it != lower.rend(); ++it) cairo_line_to(c.cr, it->x, it->y);
        cairo_close_path(c.cr);
        FillPath(c.cr, Snow(p), 0.45);
        // The red fishermen's cabins on stilts.
        for (int i = 0; i < 5; ++i)
            Rorbu(c, 120 + i * 200 + c.rng.Range(-30, 30), water + 2, 130, red, Mix(red, p.near, 0.5), 0.5);
    });
    LightPath(c, 700, water + 10, 1600, 110, p.sun, 0.55);
    Ripples(c, water + 6, kHeight, Mix(p.skyLow, Rgb{1, 1, 1}, 0.2), 0.22, 100);
    // Drying racks for the cod, and snowy rocks in front.
    cairo_set_line_width(c.cr, 6);
    // All three racks go into one path and are stroked together after the loop, with the width set
    // before it. Each is a pair of legs 160 apart with a pole that runs out to 240, which leaves
    // 80 clear before the next pole begins.
    for (int i = 0; i < 3; ++i) {
        const double x0 = 120 + i * 300;
        cairo_move_to(c.cr, x0, 1660);
        cairo_line_to(c.cr, x0 + 80, 1540);
        cairo_line_to(c.cr, x0 + 160, 1660);
        cairo_move_to(c.cr, x0 + 20, 1560);
        cairo_line_to(c.cr, x0 + 240, 1560);
    }
    SetColor(c.cr, p.near);
    cairo_stroke(c.cr);
    FillBelowGradient(c.cr, RidgeLine(c.rng, -20, kWidth + 20, 1680, 40, 500, false), Mix(p.near, Snow(p), 0.25),
                      p.near);
    Vignette(c, 0.45);
}

void NorthCape(Canvas& c) {
    const Palette& p = c.pal;
    const double sea = 1300;
    Sky(c, sea);
    Stars(c, 220, sea - 200);
    // The first colour is fixed, while the second is the hue of the accent turned by 80, so this
    // curtain shifts with the palette. An accent hue above 280 passes Hsl a value over 360.
    Aurora(c, 560, 140, 360, Hsl(150, 0.85, 0.55), Hsl(ToHsl(p.accent).h + 80, 0.7, 0.6), 0.55);
    Aurora(c, 740, 90, 240, Hsl(165, 0.8, 0.55), Hsl(290, 0.6, 0.6), 0.3);
    Water(c, sea, Mix(p.skyLow, p.water, 0.6), p.water);
    // Tinted with the same hue of 150 as the aurora, so that the sea appears to catch its light.
    Ripples(c, sea + 6, kHeight, Mix(Hsl(150, 0.7, 0.6), Rgb{1, 1, 1}, 0.3), 0.18, 70);
    // The cliff plateau standing out of the Arctic sea, the globe on its edge.
    const Rgb cliff = p.Layer(0.12);
    Polygon(c.cr, {{-20, 1150},
                   {200, 1140},
                   {520, 1150},
                   {700, 1170},
                   {760, 1190},
                   {800, 1300},
                   {860, 1420},
                   {900, kHeight + 10},
                   {-20, kHeight + 10}});
    FillPath(c.cr, cliff);
    cairo_set_line_width(c.cr, 3);
    // The cracks share one half-transparent stroke. Cairo covers a path once per stroke, so lines
    // that cross do not get darker there.
    for (int i = 0; i < 12; ++i) {
        const double x = 40 + i * 62;
        cairo_move_to(c.cr, x, 1170);
        cairo_line_to(c.cr, x + c.rng.Range(-20, 20), kHeight);
    }
    SetColor(c.cr, Mix(cliff, p.skyLow, 0.12), 0.5);
    cairo_stroke(c.cr);
    const Rgb globe = Mix(p.Layer(0.3), Rgb{0.8, 0.85, 0.9}, 0.3);
    FillRect(c.cr, 500, 1090, 80, 60, globe);
    cairo_set_line_width(c.cr, 5);
    cairo_new_sub_path(c.cr);
    // The centre at 1010 and the radius of 80 put the lowest point of the globe at 1090, exactly
    // the top of the pedestal.
    cairo_arc(c.cr, 540, 1010, 80, 0, 2 * kPi);
    SetColor(c.cr, globe);
    cairo_stroke(c.cr);
    cairo_save(c.cr);
    cairo_translate(c.cr, 540, 1010);
    // Squeezing the circle sideways turns it into meridians, 24 and 56 units in half-width. The
    // inner restore undoes the squeeze but leaves the path alone, so the later stroke has an even
    // thickness. The new sub-path keeps a line from being drawn from one ellipse to the next.
    for (double k : {0.3, 0.7}) {
        cairo_save(c.cr);
        cairo_scale(c.cr, k, 1);
        cairo_new_sub_path(c.cr);
        cairo_arc(c.cr, 0, 0, 80, 0, 2 * kPi);
        cairo_restore(c.cr);
    }
    cairo_move_to(c.cr, -80, 0);
    cairo_line_to(c.cr, 80, 0);
    // Parallels halfway to the poles. At 40 from the centre a circle of radius 80 is about 69 wide
    // on each side, hence the 70.
    cairo_move_to(c.cr, -70, -40);
    cairo_line_to(c.cr, 70, -40);
    cairo_move_to(c.cr, -70, 40);
    cairo_line_to(c.cr, 70, 40);
    // The path is not part of what cairo saves, so the lines collected above survive this restore.
    // The line width is, which is why it is set afterwards.
    cairo_restore(c.cr);
    cairo_set_line_width(c.cr, 3);
    SetColor(c.cr, globe);
    cairo_stroke(c.cr);
    Glow(c, 540, 1010, 200, Hsl(150, 0.8, 0.6), 0.15);
    FillBelowGradient(c.cr, RidgeLine(c.rng, -20, kWidth + 20, 1650, 40, 600, false), Mix(p.near, Snow(p), 0.2),
                      p.near);
    Vignette(c, 0.45);
}

}  // namespace

// The scene functions are local to this file, so these entries are the way to reach them. Each one
// pairs a drawing function with the mood it is painted in.
void AddNorway(SceneTable& t) {
    t["backgrounds/norway_oslo"] = {Mood::Dusk, 0, Oslo};
    t["backgrounds/norway_bergen"] = {Mood::Day, 10, Bergen};
    t["backgrounds/norway_geirangerfjord"] = {Mood::Dawn, -10, Geirangerfjord};
    t["backgrounds/norway_lofoten"] = {Mood::Dusk, 18, Lofoten};
    t["backgrounds/norway_north_cape"] = {Mood::Night, 0, NorthCape};
}

}  // namespace Artgen
