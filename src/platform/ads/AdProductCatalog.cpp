/*
 * Supplies the advertised products and draws their artwork in code. The table in All pairs each
 * product's texts and colours with a paint function; Art picks an entry, runs that function on a
 * painter and rounds the corners, and Icon is a square Art. The paint functions set up a Frame,
 * which maps a layout centred on (0, 0) to the painter, and then stack shapes from back to front,
 * so the order of the calls decides what hides what. Drawing happens when a picture's pixels are
 * needed, not when Art is called.
 */
#include "platform/ads/AdProductCatalog.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/AdPainter.h"

namespace platform {

using engine::Color;
using engine::Rect;
using engine::Vec2;

namespace {

constexpr float kPi = 3.14159265f;

// Every picture is laid out in a 600-unit box centred in the painter, so the same drawing fills
// a wide hero picture and a square icon.
struct Frame {
    AdPainter& p;
    // The centre and scale in the painter's design units. In a 900 x 300 painter they are 450, 150
    // and 0.5, so V(200, -100) lands on (550, 100). The shorter side spans -300 to 300; anything
    // placed beyond that shows only along the longer side and is cut off in a square icon.
    float cx, cy, s;
    explicit Frame(AdPainter& painter)
        : p(painter), cx(painter.DesignWidth() * 0.5f), cy(painter.DesignHeight() * 0.5f),
          s(std::min(painter.DesignWidth(), painter.DesignHeight()) / 600.0f) {}
    // V converts positions and R converts lengths. Leaf, Wave and Cloud expect values already
    // converted this way, while Dots and Box convert their own arguments, so converting for those
    // as well would scale twice.
    Vec2 V(float x, float y) const { return {cx + x * s, cy + y * s}; }
    float R(float r) const { return r * s; }
    Rect Box(float x, float y, float w, float h) const { return {cx + x * s, cy + y * s, w * s, h * s}; }
    float H() const { return p.DesignHeight(); }
    // A background gradient over the whole picture.
    void Sky(Color top, Color bottom) const { p.FillAll(AdPaint(top, bottom, 0, H())); }
    // A pointed leaf between two tips, `width` at its widest.
    void Leaf(Vec2 a, Vec2 b, float width, const AdPaint& paint) const {
        const float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
        // A vector at right angles to the leaf, half its width long. The tips must differ, since
        // the length is divided by.
        const Vec2 n{-dy / len * width * 0.5f, dx / len * width * 0.5f};
        std::vector<Vec2> pts;
        // Goes from a to b along one side and back along the other, so the 26 points form one
        // closed outline. The sine is 0 at the tips and 1 halfway, where the leaf is widest.
        for (int side : {1, -1}) {
            for (int i = 0; i <= 12; ++i) {
                const float t = side > 0 ? i / 12.0f : 1.0f - i / 12.0f;
                const float bulge = std::sin(kPi * t) * static_cast<float>(side);
                pts.push_back({a.x + dx * t + n.x * bulge, a.y + dy * t + n.y * bulge});
            }
        }
        p.Polygon(pts, paint);
    }
    // A wavy line of round-capped segments.
    void Wave(Vec2 from, float length, float amplitude, float width, Color c) const {
        // Climbs from its start, since y grows downwards, and swings through one full sine period,
        // ending above where it began.
        Vec2 last = from;
        for (int i = 1; i <= 16; ++i) {
            const float t = i / 16.0f;
            const Vec2 next{from.x + std::sin(t * 2 * kPi) * amplitude, from.y - length * t};
            p.Line(last, next, width, c);
            last = next;
        }
    }
    void Cloud(Vec2 c, float k, Color colour) const {
        // The circles reach 47, 42 and 48 times k below c.y, never lower than the bar's bottom at
        // 48, so the cloud keeps a flat base. k is a scale in design units, which is why callers
        // pass it through R.
        p.Circle({c.x - 60 * k, c.y + 5 * k}, 42 * k, colour);
        p.Circle({c.x, c.y - 18 * k}, 60 * k, colour);
        p.Circle({c.x + 62 * k, c.y + 2 * k}, 46 * k, colour);
        p.RoundedRect({c.x - 100 * k, c.y, 200 * k, 48 * k}, 24 * k, colour);
    }
    void Dots(const std::vector<Vec2>& at, float radius, Color c) const {
        for (Vec2 d : at) p.Circle(V(d.x, d.y), R(radius), c);
    }
};

Color Hex(unsigned rgb, float a = 1.0f) { return Color::FromHex(rgb, a); }

void PaintTea(AdPainter& painter) {
    Frame f(painter);
    f.Sky(Hex(0xEEF5E6), Hex(0xC7DDBB));
    painter.Circle(f.V(0, 10), f.R(240), Hex(0xB3D2A4, 0.55f));
    // These leaves reach out to 330 from the centre, so their outer tips are cut off in a square
    // picture.
    f.Leaf(f.V(-330, -60), f.V(-190, -190), f.R(70), Hex(0x6E9F5E));
    f.Leaf(f.V(-300, 40), f.V(-200, -70), f.R(48), Hex(0x8DBB73));
    f.Leaf(f.V(330, -40), f.V(210, -170), f.R(64), Hex(0x5E8F50));
    // Saucer and its shadow.
    painter.Ellipse(f.V(0, 212), {f.R(262), f.R(50)}, Hex(0x000000, 0.12f));
    // Paint measures gradients in design units, so their ends go through V just as the shape does.
    painter.Ellipse(f.V(0, 198), {f.R(262), f.R(50)},
                    AdPaint(Hex(0xFFFFFF), Hex(0xE4E0D6), f.V(0, 150).y, f.V(0, 250).y));
    painter.Ellipse(f.V(0, 190), {f.R(150), f.R(24)}, Hex(0xD9D3C5));
    // The handle sits behind the cup so the cup hides its inner side.
    painter.Ring(f.V(178, 40), f.R(58), f.R(26), Hex(0xF3EFE6));
    const AdPaint porcelain(Hex(0xFFFFFF), Hex(0xE9E4D8), f.V(0, -40).y, f.V(0, 180).y);
    // The cup's side view is 350 wide at the top and 224 at the bottom. The ellipses that follow
    // have the matching radii 175 and 112 and sit on those two edges, turning the straight cuts
    // into a round rim and base; change them together.
    painter.Polygon({f.V(-175, -40), f.V(175, -40), f.V(112, 165), f.V(-112, 165)}, porcelain);
    painter.Ellipse(f.V(0, 165), {f.R(112), f.R(22)}, Hex(0xE9E4D8));
    painter.Ellipse(f.V(0, -40), {f.R(175), f.R(36)}, Hex(0xF7F4EE));
    // Smaller than the rim ellipse by 23 units on each side, which leaves the rim showing around
    // the tea.
    painter.Ellipse(f.V(0, -36), {f.R(152), f.R(27)},
                    AdPaint(Hex(0xB0703A), Hex(0x7A4520), f.V(0, -60).y, f.V(0, -10).y));
    f.Leaf(f.V(-34, 90), f.V(34, 40), f.R(36), Hex(0x6E9F5E));
    for (float x : {-70.0f, 0.0f, 70.0f}) f.Wave(f.V(x, -92), f.R(150), f.R(14), f.R(13), Hex(0xFFFFFF, 0.85f));
}

void PaintRadish(AdPainter& painter) {
    Frame f(painter);
    f.Sky(Hex(0x1B1F4B), Hex(0x4A3388));
    const std::vector<Vec2> stars{{-300, -230}, {-220, -120}, {-330, 80},  {-250, 210}, {250, 60},
                                  {320, 200},   {160, 240},   {-140, 260}, {300, -60},  {-60, -270}};
    for (std::size_t i = 0; i < stars.size(); ++i) {
        // Every third star, beginning with the first, is drawn larger: 15 and 6 for its radii
        // instead of 9 and 4.
        painter.Star(f.V(stars[i].x, stars[i].y), f.R(i % 3 ? 9 : 15), f.R(i % 3 ? 4 : 6), 4, Hex(0xFFFFFF, 0.85f));
    }
    painter.Circle(f.V(230, -175), f.R(62), Hex(0xF6E7B0));
    painter.Circle(f.V(212, -190), f.R(14), Hex(0xE6D290));
    painter.Circle(f.V(250, -150), f.R(10), Hex(0xE6D290));
    // Speed lines and the flame under the rocket.
    for (float x : {-170.0f, 170.0f}) painter.Line(f.V(x, -40), f.V(x, 110), f.R(10), Hex(0xFFFFFF, 0.35f));
    painter.Line(f.V(-140, 40), f.V(-140, 170), f.R(8), Hex(0xFFFFFF, 0.25f));
    // The outer flame's lower colour has zero alpha, so it fades out towards the tip. The shorter,
    // brighter flame goes on top of it.
    painter.Polygon({f.V(-70, 120), f.V(70, 120), f.V(0, 300)},
                    AdPaint(Hex(0xFF8A3D), Hex(0xFF5C3D, 0.0f), f.V(0, 120).y, f.V(0, 300).y));
    painter.Polygon({f.V(-40, 120), f.V(40, 120), f.V(0, 250)},
                    AdPaint(Hex(0xFFE066), Hex(0xFFB347, 0.2f), f.V(0, 120).y, f.V(0, 250).y));
    // The radish: a round body tapering to its root.
    f.Leaf(f.V(-10, -100), f.V(-90, -265), f.R(62), Hex(0x3FAF5A));
    f.Leaf(f.V(0, -100), f.V(0, -285), f.R(64), Hex(0x55C56C));
    f.Leaf(f.V(10, -100), f.V(95, -260), f.R(62), Hex(0x3FAF5A));
    const AdPaint skin(Hex(0xFF7BAC), Hex(0xC81F63), f.V(0, -120).y, f.V(0, 190).y);
    // At y = 40 the circle is about 113 wide to each side, so it hides the triangle's upper
    // corners at 92 and only the tapering root sticks out. Both shapes use one gradient tied to
    // the picture, not to the shape, so no seam shows between them.
    painter.Polygon({f.V(-92, 40), f.V(92, 40), f.V(0, 190)}, skin);
    painter.Circle(f.V(0, -5), f.R(122), skin);
    painter.Ellipse(f.V(-45, -60), {f.R(30), f.R(18)}, Hex(0xFFFFFF, 0.35f));
    for (float x : {-42.0f, 42.0f}) {
        painter.Circle(f.V(x, -5), f.R(24), Hex(0xFFFFFF));
        // The pupils both move 5 to the right instead of mirroring, so the two eyes look the same
        // way. The cheeks below are mirrored, at about 78 on either side.
        painter.Circle(f.V(x + 5, -2), f.R(11), Hex(0x1B1F4B));
        painter.Circle(f.V(x + 65 * (x > 0 ? 0.55f : -0.55f), 38), f.R(15), Hex(0xFF9FC2));
    }
    // The mouth is an arc from 0.2 pi to 0.8 pi in eight short lines. As y grows downwards, the
    // middle of the arc is its lowest point, at y = 58, and the corners turn up.
    for (int i = 0; i < 8; ++i) {
        const float a0 = kPi * (0.2f + 0.6f * i / 8.0f), a1 = kPi * (0.2f + 0.6f * (i + 1) / 8.0f);
        painter.Line(f.V(std::cos(a0) * 40, 30 + std::sin(a0) * 28), f.V(std::cos(a1) * 40, 30 + std::sin(a1) * 28),
                     f.R(8), Hex(0x6B0F35));
    }
}

void PaintBudget(AdPainter& painter) {
    Frame f(painter);
    f.Sky(Hex(0xE4F6F3), Hex(0xBFE6E0));
    painter.Ellipse(f.V(-255, 235), {f.R(78), f.R(30)}, Hex(0x9FB5B2));
    painter.Ellipse(f.V(-262, 198), {f.R(60), f.R(26)}, Hex(0xBFD0CD));
    painter.Ellipse(f.V(-250, 165), {f.R(44), f.R(22)}, Hex(0xD8E4E2));
    // Offset from the phone by 8 to the right and 14 down, and drawn before it, so only the
    // shadow's rim shows.
    painter.SoftRoundedRect(f.Box(-172, -236, 360, 500), f.R(44), f.R(22), Hex(0x0B5E6B, 0.3f));
    painter.RoundedRect(f.Box(-180, -250, 360, 500), f.R(40), Hex(0xFFFFFF));
    painter.RoundedRect(f.Box(-150, -222, 300, 64), f.R(20),
                        AdPaint(Hex(0x18A3A5), Hex(0x0F8B8D), f.V(0, -222).y, f.V(0, -158).y));
    painter.Circle(f.V(-112, -190), f.R(16), Hex(0xFFFFFF, 0.9f));
    painter.RoundedRect(f.Box(-84, -198, 140, 16), f.R(8), Hex(0xFFFFFF, 0.7f));
    const float heights[4] = {120, 190, 150, 250};
    const unsigned colours[4] = {0x8FDCCB, 0x3FB8A4, 0x8FDCCB, 0x0F8B8D};
    std::vector<Vec2> tops;
    for (int i = 0; i < 4; ++i) {
        // Bars are 56 wide with gaps of 16 and all stand on y = 200. The chart's points sit 30
        // above each bar: the tallest, 250, has its top at -50 and its point at -80, still below
        // the header that ends at -158.
        const float x = -138 + i * 72.0f;
        painter.RoundedRect(f.Box(x, 200 - heights[i], 56, heights[i]), f.R(14), Hex(colours[i]));
        tops.push_back(f.V(x + 28, 170 - heights[i]));
    }
    // The points were collected first so that the line lies over all the bars and the dots then
    // cover its joints.
    for (std::size_t i = 0; i + 1 < tops.size(); ++i) painter.Line(tops[i], tops[i + 1], f.R(10), Hex(0xF4A259));
    for (Vec2 t : tops) {
        painter.Circle(t, f.R(15), Hex(0xFFFFFF));
        painter.Circle(t, f.R(9), Hex(0xF4A259));
    }
    painter.RoundedRect(f.Box(-150, 216, 300, 14), f.R(7), Hex(0xDCEDEA));
    // A coin leaning on the phone.
    painter.Circle(f.V(200, 150), f.R(96), Hex(0xC98A12, 0.35f));
    painter.Circle(f.V(192, 140), f.R(92), AdPaint(Hex(0xFFE07A), Hex(0xF0B429), f.V(0, 50).y, f.V(0, 230).y));
    painter.Ring(f.V(192, 140), f.R(68), f.R(10), Hex(0xDB9B16));
    painter.Star(f.V(192, 140), f.R(40), f.R(17), 5, Hex(0xDB9B16));
}

void PaintAirline(AdPainter& painter) {
    Frame f(painter);
    f.Sky(Hex(0x9ADAFF), Hex(0x3C87E4));
    painter.Circle(f.V(235, -170), f.R(118), Hex(0xFFE98A, 0.4f));
    painter.Circle(f.V(235, -170), f.R(72), Hex(0xFFD54A));
    f.Cloud(f.V(-250, 175), f.R(1.1f), Hex(0xFFFFFF));
    f.Cloud(f.V(-150, -200), f.R(0.75f), Hex(0xE3F3FF));
    f.Cloud(f.V(255, 235), f.R(1.3f), Hex(0xFFFFFF));
    painter.Line(f.V(-330, 62), f.V(-215, 46), f.R(8), Hex(0xFFFFFF, 0.6f));
    painter.Line(f.V(-330, 20), f.V(-230, 6), f.R(8), Hex(0xFFFFFF, 0.6f));
    // The plane climbs to the right: far wing, tail fin, body, near wing.
    const Color body = Hex(0xFFFFFF), shade = Hex(0xD9E6F5);
    // The far wing and the tail fin come before the body, which hides where they join it; the near
    // wing comes after and lies across the body.
    painter.Polygon({f.V(-20, 8), f.V(70, 0), f.V(-60, 170), f.V(-120, 172)}, shade);
    painter.Polygon({f.V(-150, 20), f.V(-222, 30), f.V(-252, -78), f.V(-214, -80)}, Hex(0xFF7A45));
    // The body is a single thick line whose round ends form the nose and the tail.
    painter.Line(f.V(-200, 34), f.V(210, -22), f.R(62), AdPaint(body, shade, f.V(0, -40).y, f.V(0, 40).y));
    painter.Polygon({f.V(-30, -4), f.V(60, -14), f.V(-30, -170), f.V(-92, -172)}, body);
    painter.Line(f.V(-170, 38), f.V(170, -8), f.R(9), Hex(0xFF7A45));
    for (int i = 0; i < 7; ++i) {
        const float x = -120 + i * 42.0f;
        // The factor 0.137 is the body's slope, 56 up over 410 across, so the windows run parallel
        // to it about 18 above its centre line. With radius 8 they stay within the body's half
        // width of 31. Moving the body's ends means changing this too.
        painter.Circle(f.V(x, 10 - (x + 200) * 0.137f + 6), f.R(8), Hex(0x3C87E4));
    }
    painter.Circle(f.V(196, -24), f.R(14), Hex(0x2B5FA8));
}

void PaintSocks(AdPainter& painter) {
    Frame f(painter);
    f.Sky(Hex(0xFFF3D6), Hex(0xFBD98A));
    struct Sock {
        float x, y;
        unsigned base, stripe, patch;
    };
    // The right-hand sock comes first, so the toe of the left one overlaps it.
    for (const Sock& s : {Sock{120, 30, 0x2E86AB, 0xF6F5AE, 0x1B4F6B}, Sock{-130, 10, 0xE84A5F, 0xFFFFFF, 0x2A363B}}) {
        const Vec2 top = f.V(s.x, s.y - 200), heel = f.V(s.x, s.y + 120), toe = f.V(s.x + 150, s.y + 120);
        const float w = f.R(128);
        painter.Line({top.x + f.R(10), top.y + f.R(14)}, {heel.x + f.R(10), heel.y + f.R(14)}, w, Hex(0x8A5A00, 0.18f));
        painter.Line({heel.x + f.R(10), heel.y + f.R(14)}, {toe.x + f.R(10), toe.y + f.R(14)}, w, Hex(0x8A5A00, 0.18f));
        painter.Line(top, heel, w, Hex(s.base));
        painter.Line(heel, toe, w, Hex(s.base));
        painter.Circle(toe, w * 0.5f, Hex(s.patch));
        // Covers most of the toe patch again. This line's round end stops 34 past the toe point
        // while the patch reaches 64, which leaves a crescent 30 wide at the tip.
        painter.Line({toe.x - f.R(60), toe.y}, {toe.x - f.R(30), toe.y}, w, Hex(s.base));
        for (int i = 0; i < 4; ++i) {
            painter.RoundedRect(f.Box(s.x - 64, s.y - 150 + i * 62.0f, 128, 26), 0, Hex(s.stripe));
        }
        // The cuff spans y from -272 to -204 relative to the sock, which hides the leg's round
        // upper end at -264, and it sticks out 10 on each side.
        painter.RoundedRect(f.Box(s.x - 74, s.y - 272, 148, 68), f.R(22), Hex(s.patch));
    }
    for (Vec2 at : {Vec2{-290, -200}, Vec2{290, -220}, Vec2{300, 220}, Vec2{-300, 180}, Vec2{10, -250}}) {
        painter.Star(f.V(at.x, at.y), f.R(22), f.R(6), 4, Hex(0xFFFFFF, 0.9f));
    }
}

void PaintPines(AdPainter& painter) {
    Frame f(painter);
    f.Sky(Hex(0x2B2858), Hex(0xE8908A));
    painter.Circle(f.V(215, -185), f.R(80), Hex(0xFFF4D6, 0.18f));
    painter.Circle(f.V(215, -185), f.R(54), Hex(0xFFF4D6));
    // Dots applies the frame itself, so these are plain layout coordinates and a plain radius.
    f.Dots({{-300, -240}, {-180, -200}, {-60, -260}, {80, -215}, {320, -90}, {-320, -120}}, 4, Hex(0xFFFFFF, 0.8f));
    painter.Ellipse(f.V(-190, 330), {f.R(430), f.R(230)}, Hex(0x3C7D5A));
    painter.Ellipse(f.V(230, 350), {f.R(430), f.R(240)}, Hex(0x2C664A));
    // The tree's measures are fractions of its height h, so one recipe serves all four sizes.
    auto tree = [&](float x, float base, float h) {
        painter.RoundedRect(f.Box(x - h * 0.05f, base - h * 0.18f, h * 0.1f, h * 0.2f), 0, Hex(0x5B3A29));
        const AdPaint needles(Hex(0x4FC98A), Hex(0x1F7A4E), f.V(0, base - h).y, f.V(0, base).y);
        for (int k = 0; k < 3; ++k) {
            // The three tiers overlap and grow wider downwards. For h = 250 on base 150 the first
            // runs from -100 to 55 with half width 50, and the last from 10 to 155 with half width
            // 95.
            const float top = base - h + k * h * 0.22f, bottom = base - h * 0.38f + k * h * 0.2f;
            const float half = h * (0.2f + 0.09f * k);
            painter.Polygon({f.V(x, top), f.V(x + half, bottom), f.V(x - half, bottom)}, needles);
        }
    };
    tree(-210, 150, 250);
    tree(-70, 190, 330);
    tree(120, 170, 290);
    tree(260, 200, 200);
    // The nearest hill comes after the trees, but its top is at y = 210, just below their lowest
    // edge at 204, so it does not cover them.
    painter.Ellipse(f.V(0, 440), {f.R(620), f.R(230)}, Hex(0x1C4A36));
    for (Vec2 at : {Vec2{-140, 40}, Vec2{40, -20}, Vec2{200, 60}, Vec2{-20, 120}, Vec2{300, -10}}) {
        // A faint wide disc under a small solid one makes each light seem to glow.
        painter.Circle(f.V(at.x, at.y), f.R(16), Hex(0xFFE98A, 0.25f));
        painter.Circle(f.V(at.x, at.y), f.R(6), Hex(0xFFE98A));
    }
}

}  // namespace

// The table is built on the first call and the reference stays valid for the rest of the run. A
// product's position is its index in Art, so reordering entries changes which product a given
// index shows.
const std::vector<AdProduct>& AdProductCatalog::All() {
    static const std::vector<AdProduct> products{
        {"Mossbrook Tea", "Small-batch herbal blends, brewed slow and sipped slower.", "ORDER NOW", "Tea & infusions",
         4.8f, Hex(0x2F4F34), Hex(0x152818), Hex(0x3E8E4F), &PaintTea},
        {"Rocket Radish", "Blast a brave little radish past the garden moons!", "PLAY NOW", "Free game", 4.6f,
         Hex(0x2A1F5C), Hex(0x0E0B26), Hex(0xFF4F8B), &PaintRadish},
        {"Pebble Budget", "Every coin in its place. Plan your whole month in a minute.", "INSTALL", "Finance", 4.7f,
         Hex(0x0D5F66), Hex(0x062D33), Hex(0xF08C2E), &PaintBudget},
        {"Cloudhop Air", "Hop between cities on fares that float low all year.", "BOOK A SEAT", "Travel", 4.4f,
         Hex(0x1E4F9A), Hex(0x0B2247), Hex(0xFF6B35), &PaintAirline},
        {"Sockwise", "Wildly striped socks. A fresh pair at your door every month.", "SHOP NOW", "Fashion", 4.9f,
         Hex(0x7A4A0C), Hex(0x3A2205), Hex(0xE84A5F), &PaintSocks},
        {"Pocket Pines", "Grow a tiny forest on your phone. Plant, water, relax.", "PLAY FREE", "Free game", 4.7f,
         Hex(0x2B2858), Hex(0x110F2A), Hex(0x2FA36B), &PaintPines},
    };
    return products;
}

std::shared_ptr<const engine::Picture> AdProductCatalog::Art(std::size_t index, int widthPx, int heightPx,
                                                             int radiusPx) {
    // Wrapping comes before the name is built, so an index past the end shares the picture of the
    // product it wraps to.
    index %= Count();
    // The name carries everything that changes the drawing. Leaving out the size or the radius
    // would hand back a picture made for another shape.
    const std::string name = "ads/art_" + std::to_string(index) + "_" + std::to_string(widthPx) + "x" +
                             std::to_string(heightPx) + "_" + std::to_string(radiusPx);
    // Captures copies, because it runs after Art has returned. The corners are clipped once the
    // product is painted, since its background fills the whole picture.
    const auto paint = [index, radiusPx](AdPainter& painter) {
        All()[index].paint(painter);
        painter.ClipCorners(static_cast<float>(radiusPx));
    };
    // A design width equal to the pixel width makes one unit one pixel, so radiusPx can be used as
    // it is.
    return AdPainter::Once(name, widthPx, heightPx, static_cast<float>(widthPx), paint);
}

std::shared_ptr<const engine::Picture> AdProductCatalog::Icon(std::size_t index, int sizePx) {
    // The corner radius is a fifth of the side but at least 2: a 100-pixel icon gets 20, and an
    // 8-pixel one gets 2 instead of 1.
    return Art(index, sizePx, sizePx, std::max(2, sizePx / 5));
}

}  // namespace platform
