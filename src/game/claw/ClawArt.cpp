/*
 * Draws the claw machine's pictures in code by painting shapes from back to front. A shape is a
 * function giving the signed distance to its edge, negative inside; Raster::Paint turns that
 * distance into pixel coverage and blends a colour over what is already there. Each drawing
 * function builds a name and hands ProceduralArt::Drawn a callback that sets up a Raster, paints,
 * and ends with Store. Later shapes cover earlier ones, so the order of Paint calls matters: dark
 * rims, then bodies, then highlights. The outline functions supply both the painting code and the
 * callers that need a prize's shape as points.
 */
#include "game/claw/ClawArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "framework/ui/ProceduralArt.h"

namespace Lexiweave::ClawArt {

using engine::Color;
using engine::Picture;
using engine::Vec2;
using Polygon = std::vector<Vec2>;

namespace {

constexpr float kPi = 3.14159265358979f;

// ------------------------------------------------------------------ a small anti-aliased raster

float Smooth(float e0, float e1, float x) {
    // The edges may be given in falling order, which reverses the ramp: Smooth(0.05, -0.05, x) is
    // 0 at x = 0.05, 0.5 at 0 and 1 at -0.05. They must differ, or this divides by zero.
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Signed distance from p to a simple polygon's outline: negative inside.
float PolygonDistance(Vec2 p, const Polygon& poly) {
    // Keeps the smallest squared distance to an edge and takes one square root at the end. An
    // empty polygon skips the loop and yields a huge positive distance, so it paints nothing.
    float best = std::numeric_limits<float>::max();
    bool inside = false;
    // j trails i and starts at the last corner, so the closing edge is covered too.
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec2 a = poly[j], b = poly[i];
        const Vec2 e = b - a, w = p - a;
        // The nearest point of the edge, as a fraction from a to b; clamping holds it between the
        // corners. The 1e-12 floor keeps a zero-length edge from dividing by zero.
        const float t = std::clamp(w.Dot(e) / std::max(e.Dot(e), 1e-12f), 0.0f, 1.0f);
        best = std::min(best, (w - e * t).SqrLength());
        // Even-odd test: each edge crossed by a ray to the right of p flips the flag, so corners
        // may be listed in either direction. A horizontal edge fails the first condition, which
        // also keeps b.y - a.y from being zero in the division.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return (inside ? -1.0f : 1.0f) * std::sqrt(best);
}

bool Inside(Vec2 p, const Polygon& poly) { return PolygonDistance(p, poly) < 0.0f; }

// Pixels over a drawing space: pixel (x, y) (rows top to bottom) sits at `origin` + (x, -y) *
// unit in the space, which is y up.
struct Raster {
    int w, h;
    Vec2 origin;  // the space position of the top-left pixel's corner
    float unit;   // space units per pixel
    std::vector<Color> px;

    Raster(int width, int height, Vec2 topLeft, float unitsPerPixel)
        : w(width), h(height), origin(topLeft), unit(unitsPerPixel),
          px(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Color::Clear()) {}

    // Samples at the pixel's centre. With UnitSquare(100) the unit is 0.021, so pixel (0, 0) is
    // sampled at (-1.0395, 1.0395).
    Vec2 At(int x, int y) const { return {origin.x + (x + 0.5f) * unit, origin.y - (y + 0.5f) * unit}; }

    // Paints `colour` over every pixel by the coverage of the shape whose signed distance (space
    // units) `distance` gives.
    template <class Distance, class Colour>
    void Paint(Distance distance, Colour colour) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const Vec2 p = At(x, y);
                // The edge is softened across one pixel: half a pixel inside gives 1, on the edge
                // 0.5, half a pixel outside 0. Distances must therefore be in space units, or
                // edges come out too hard or too blurred.
                const float cover = std::clamp(0.5f - distance(p) / unit, 0.0f, 1.0f);
                if (cover <= 0.0f) continue;
                Color c = colour(p);
                // Coverage scales the colour's own alpha, so translucent highlights get soft edges
                // as well.
                c.a *= cover;
                Over(px[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)], c);
            }
        }
    }

    // Blends s over d with colours not multiplied by alpha, hence the division by the resulting
    // alpha. White at alpha 0.5 over opaque black gives a = 1, k = 0.5 and a grey of 0.5. When
    // both are fully transparent there is nothing to divide by, so the pixel is cleared.
    static void Over(Color& d, const Color& s) {
        const float a = s.a + d.a * (1.0f - s.a);
        if (a <= 0.0f) {
            d = Color::Clear();
            return;
        }
        const float k = d.a * (1.0f - s.a);
        d = Color{(s.r * s.a + d.r * k) / a, (s.g * s.a + d.g * k) / a, (s.b * s.a + d.b * k) / a, a};
    }

    // Writes four bytes per pixel, in the order red, green, blue, alpha, by index and without
    // resizing, so out must already hold w * h * 4 bytes.
    void Store(std::vector<std::uint8_t>& out) const {
        // Adding 0.5 rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128.
        auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        for (std::size_t i = 0; i < px.size(); ++i) {
            out[i * 4] = byte(px[i].r);
            out[i * 4 + 1] = byte(px[i].g);
            out[i * 4 + 2] = byte(px[i].b);
            out[i * 4 + 3] = byte(px[i].a);
        }
    }
};

// A raster over the square [-1, 1]² with a margin, size pixels square.
Raster UnitSquare(int size) {
    // At size 210 the side of 2.1 units gives 0.01 units per pixel, so the square from -1 to 1
    // takes 200 pixels with 5 left over on each side. The size must be positive.
    const float half = 1.0f + kPrizeMargin;
    return Raster(size, size, {-half, half}, 2.0f * half / static_cast<float>(size));
}

// A positive amount moves towards white and a negative one towards black, so -0.3 goes 30% of the
// way to black. The target borrows c's alpha so that only the colour changes.
Color Shade(Color c, float amount) {
    return amount >= 0.0f ? Color::Lerp(c, Color::White().WithAlpha(c.a), amount)
                          : Color::Lerp(c, Color::Black().WithAlpha(c.a), -amount);
}

// A cut stone: a dark rim, facets shaded from a top-to-bottom body colour, thin light lines where
// facets meet, and a sparkle.
struct Facet {
    // In the same space as the stone's outline. The shade is the amount passed to Shade.
    Polygon shape;
    float shade;
};

void PaintStone(Raster& r, const Polygon& outline, const std::vector<Facet>& facets, Color top, Color bottom, Color rim,
                float rimWidth, Vec2 sparkle) {
    // Fills the whole outline with the rim colour; the body painted next leaves only a band of it
    // showing.
    r.Paint([&](Vec2 p) { return PolygonDistance(p, outline); }, [&](Vec2) { return rim; });
    // Adding to a signed distance moves the edge inwards, so the body starts rimWidth inside the
    // outline.
    r.Paint([&](Vec2 p) { return PolygonDistance(p, outline) + rimWidth; },
            [&](Vec2 p) {
                Color body = Color::Lerp(bottom, top, Smooth(-1.0f, 1.0f, p.y));
                // The first facet that contains the point decides its shade. A point in none of
                // them, such as one exactly on a shared edge, keeps the plain body colour.
                for (const Facet& f : facets) {
                    if (Inside(p, f.shape)) return Shade(body, f.shade);
                }
                return body;
            });
    // The lines between facets, inside the rim only.
    r.Paint(
        [&](Vec2 p) {
            // Inside the rim band this reports a distance of one whole unit, well over half a
            // pixel at ordinary sizes, so no line is drawn there.
            if (PolygonDistance(p, outline) > -rimWidth) return 1.0f;
            float d = 1.0f;
            for (const Facet& f : facets) d = std::min(d, std::fabs(PolygonDistance(p, f.shape)));
            return d - 0.012f;
        },
        [&](Vec2) { return Color::White().WithAlpha(0.38f); });
    // A four-pointed sparkle.
    const float s = 0.2f;
    // Tips lie 0.2 from the centre and the corners between them at 0.05 on both axes, which gives
    // the thin pinched arms.
    const Polygon star = {{sparkle.x, sparkle.y + s}, {sparkle.x + 0.05f, sparkle.y + 0.05f},
                          {sparkle.x + s, sparkle.y}, {sparkle.x + 0.05f, sparkle.y - 0.05f},
                          {sparkle.x, sparkle.y - s}, {sparkle.x - 0.05f, sparkle.y - 0.05f},
                          {sparkle.x - s, sparkle.y}, {sparkle.x - 0.05f, sparkle.y + 0.05f}};
    r.Paint([&](Vec2 p) { return PolygonDistance(p, star); }, [&](Vec2) { return Color::White().WithAlpha(0.9f); });
}

// Scales about the origin, so the result stays concentric only for a shape centred there, as the
// gem outlines using it are.
Polygon Scaled(const Polygon& poly, float k) {
    Polygon out;
    for (Vec2 p : poly) out.push_back(p * k);
    return out;
}

// ------------------------------------------------------------------ the prizes' shapes

Polygon BoltOutline() {
    return {{-0.02f, 1.0f},  {0.52f, 1.0f},    {0.12f, 0.2f},   {0.62f, 0.2f},
            {-0.36f, -1.0f}, {-0.06f, -0.14f}, {-0.52f, -0.14f}};
}

Polygon HeartOutline() {
    Polygon out;
    for (int i = 0; i < 72; ++i) {
        const float t = 2.0f * kPi * static_cast<float>(i) / 72.0f;
        // Starts at the notch and runs down the right side. At t = 0, y is 13 - 5 - 2 - 1 = 5,
        // which is placed at 0.5; at t = pi it is -17, placed at about -0.97.
        const float x = 16.0f * std::pow(std::sin(t), 3.0f);
        const float y = 13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
        // The curve spans x in [-16, 16] and y in [-17, 12]: centre it on the square.
        out.push_back({x / 16.5f, (y + 2.5f) / 15.0f});
    }
    return out;
}

Polygon StarOutline() {
    Polygon out;
    for (int i = 0; i < 10; ++i) {
        // Corners are 36 degrees apart from straight up, with tips at even indices and inner
        // corners at odd ones. PrizeBody and StarFacets rely on that order. The first tip lands at
        // (0, 0.94) after the shift down by 0.06.
        const float a = kPi / 2.0f + kPi * static_cast<float>(i) / 5.0f;
        const float r = i % 2 == 0 ? 1.0f : 0.48f;
        out.push_back({r * std::cos(a), r * std::sin(a) - 0.06f});
    }
    return out;
}

// Brilliant: a wide crown over a pointed pavilion.
Polygon BrilliantOutline() { return {{-0.56f, 0.66f}, {0.56f, 0.66f}, {0.96f, 0.2f}, {0.0f, -0.94f}, {-0.96f, 0.2f}}; }
// Emerald: a tall octagon.
Polygon EmeraldOutline() {
    return {{-0.5f, 0.92f}, {0.5f, 0.92f},   {0.78f, 0.64f},   {0.78f, -0.64f},
            {0.5f, -0.92f}, {-0.5f, -0.92f}, {-0.78f, -0.64f}, {-0.78f, 0.64f}};
}
// Round: a hexagon seen from above.
Polygon RoundOutline() {
    Polygon out;
    for (int i = 0; i < 6; ++i) {
        const float a = kPi / 2.0f + kPi * static_cast<float>(i) / 3.0f;
        out.push_back({0.96f * std::cos(a), 0.96f * std::sin(a)});
    }
    return out;
}
// Kite: a tall diamond.
Polygon KiteOutline() { return {{0.0f, 0.98f}, {0.74f, 0.22f}, {0.0f, -0.98f}, {-0.74f, 0.22f}}; }

std::vector<Facet> BrilliantFacets() {
    // Three crown facets above y = 0.2 and three pavilion facets below it, meeting at the bottom
    // point. Together they tile BrilliantOutline, so a corner moved in one place must be moved in
    // its neighbours and in the outline too.
    return {{{{-0.56f, 0.66f}, {-0.26f, 0.66f}, {-0.42f, 0.2f}, {-0.96f, 0.2f}}, 0.22f},
            {{{-0.26f, 0.66f}, {0.26f, 0.66f}, {0.42f, 0.2f}, {-0.42f, 0.2f}}, 0.4f},
            {{{0.26f, 0.66f}, {0.56f, 0.66f}, {0.96f, 0.2f}, {0.42f, 0.2f}}, -0.05f},
            {{{-0.96f, 0.2f}, {-0.42f, 0.2f}, {0.0f, -0.94f}}, 0.08f},
            {{{-0.42f, 0.2f}, {0.42f, 0.2f}, {0.0f, -0.94f}}, -0.08f},
            {{{0.42f, 0.2f}, {0.96f, 0.2f}, {0.0f, -0.94f}}, -0.3f}};
}

std::vector<Facet> EmeraldFacets() {
    const Polygon outer = EmeraldOutline();
    const Polygon table = Scaled(outer, 0.55f);
    std::vector<Facet> out = {{table, 0.3f}};
    // One shade for each outer edge, in outline order: entry 0 is the top edge and entry 4 the
    // bottom. A corner added to the outline needs another entry here, as the loop below indexes by
    // corner.
    const float shades[] = {0.35f, 0.1f, -0.05f, -0.3f, -0.25f, -0.1f, 0.05f, 0.2f};
    for (std::size_t i = 0; i < outer.size(); ++i) {
        // Wraps around, so the last facet joins the final corner to the first.
        const std::size_t j = (i + 1) % outer.size();
        out.push_back({{outer[i], outer[j], table[j], table[i]}, shades[i]});
    }
    return out;
}

std::vector<Facet> RoundFacets() {
    const Polygon outer = RoundOutline();
    const Polygon table = Scaled(outer, 0.5f);
    std::vector<Facet> out = {{table, 0.32f}};
    // Edge 0 is the upper left and the order runs counter-clockwise, so the left side is bright
    // and the lower right, at -0.3, darkest.
    const float shades[] = {0.25f, 0.3f, 0.0f, -0.3f, -0.2f, 0.05f};
    for (std::size_t i = 0; i < outer.size(); ++i) {
        const std::size_t j = (i + 1) % outer.size();
        out.push_back({{outer[i], outer[j], table[j], table[i]}, shades[i]});
    }
    return out;
}

std::vector<Facet> KiteFacets() {
    // Four triangles around (0, 0.22), the crossing of the kite's diagonals, lightest at the upper
    // left and darkest at the lower right.
    return {{{{0.0f, 0.98f}, {-0.74f, 0.22f}, {0.0f, 0.22f}}, 0.38f},
            {{{0.0f, 0.98f}, {0.0f, 0.22f}, {0.74f, 0.22f}}, 0.08f},
            {{{-0.74f, 0.22f}, {0.0f, -0.98f}, {0.0f, 0.22f}}, -0.02f},
            {{{0.0f, 0.22f}, {0.0f, -0.98f}, {0.74f, 0.22f}}, -0.3f}};
}

std::vector<Facet> StarFacets() {
    const Polygon outer = StarOutline();
    // Must match the downward shift in StarOutline, or the facets no longer meet at the star's
    // middle.
    const Vec2 centre{0.0f, -0.06f};
    std::vector<Facet> out;
    for (std::size_t i = 0; i < outer.size(); ++i) {
        const std::size_t j = (i + 1) % outer.size();
        // Each point has a lit side and a shaded side.
        out.push_back({{centre, outer[i], outer[j]}, i % 2 == 0 ? -0.12f : 0.28f});
    }
    return out;
}

struct GemColours {
    Color top, bottom, rim;
};

GemColours GemColoursOf(RewardKind kind) {
    switch (kind) {
        case RewardKind::Gem1: return {Color::FromHex(0xFF8FA3), Color::FromHex(0xC8102E), Color::FromHex(0x6B0016)};
        case RewardKind::Gem2: return {Color::FromHex(0x8CF5C0), Color::FromHex(0x0E9F5B), Color::FromHex(0x064E2E)};
        case RewardKind::Gem3: return {Color::FromHex(0x9CCBFF), Color::FromHex(0x1D4ED8), Color::FromHex(0x0B2466)};
        // Serves Gem4, and also any other kind that falls through to the gem branch of Prize.
        default: return {Color::FromHex(0xE4C2FF), Color::FromHex(0x8B2FD6), Color::FromHex(0x44106E)};
    }
}

void PaintHeart(Raster& r) {
    const Polygon heart = HeartOutline();
    const Color rim = Color::FromHex(0x8A1033), light = Color::FromHex(0xFF9AB0), body = Color::FromHex(0xF0244F);
    r.Paint([&](Vec2 p) { return PolygonDistance(p, heart); }, [&](Vec2) { return rim; });
    r.Paint([&](Vec2 p) { return PolygonDistance(p, heart) + 0.1f; },
            [&](Vec2 p) {
                // A radial gradient around a spot on the upper left lobe: light there, full body
                // colour from 1.35 units away.
                const float t = std::clamp((p - Vec2{-0.38f, 0.4f}).Length() / 1.35f, 0.0f, 1.0f);
                return Color::Lerp(light, body, Smooth(0.0f, 1.0f, t));
            });
    // A glossy highlight on the upper left lobe: a slanted ellipse.
    r.Paint(
        [&](Vec2 p) {
            // Turns the point into axes tilted by 0.7 radians and divides by the half-axes 0.2 and
            // 0.11, so a length of 1 is the ellipse's edge. Multiplying by 0.11 brings the result
            // back to space units. That is exact along the short axis and too small along the long
            // one, so the ends look slightly softer.
            const Vec2 q = p - Vec2{-0.46f, 0.42f};
            const float c = std::cos(0.7f), s = std::sin(0.7f);
            const Vec2 e{(q.x * c + q.y * s) / 0.2f, (-q.x * s + q.y * c) / 0.11f};
            return (e.Length() - 1.0f) * 0.11f;
        },
        [&](Vec2) { return Color::White().WithAlpha(0.75f); });
}

void PaintBolt(Raster& r) {
    const Polygon bolt = BoltOutline();
    const Color rim = Color::FromHex(0x0B3A8C), top = Color::FromHex(0xA6F4FF), bottom = Color::FromHex(0x1E8CFF);
    r.Paint([&](Vec2 p) { return PolygonDistance(p, bolt); }, [&](Vec2) { return rim; });
    r.Paint([&](Vec2 p) { return PolygonDistance(p, bolt) + 0.085f; },
            [&](Vec2 p) {
                // After this vertical blend, Shade adds light to the left of the slanted line x =
                // -0.35 * y. The edges given to Smooth are reversed so the amount grows leftwards:
                // at the origin it is half, or 0.15.
                Color c = Color::Lerp(bottom, top, Smooth(-1.0f, 1.0f, p.y));
                // The left faces catch the light.
                return Shade(c, 0.3f * Smooth(0.05f, -0.05f, p.x + 0.35f * p.y));
            });
    const Polygon glint = {{0.04f, 0.9f}, {0.22f, 0.9f}, {-0.05f, 0.3f}, {-0.16f, 0.3f}};
    r.Paint([&](Vec2 p) { return PolygonDistance(p, glint); }, [&](Vec2) { return Color::White().WithAlpha(0.7f); });
}

std::string KindName(RewardKind kind) { return ClawMachine::GameController::RewardName(kind); }

}  // namespace

std::vector<Vec2> PrizeOutline(RewardKind kind) {
    switch (kind) {
        case RewardKind::Energy: return BoltOutline();
        case RewardKind::Gem1: return BrilliantOutline();
        case RewardKind::Gem2: return EmeraldOutline();
        case RewardKind::Gem3: return RoundOutline();
        case RewardKind::Gem4: return KiteOutline();
        case RewardKind::Life: return HeartOutline();
        case RewardKind::Star: return StarOutline();
        default: return {};
    }
}

std::vector<Vec2> PrizeBody(RewardKind kind) {
    switch (kind) {
        // The bolt's hull.
        case RewardKind::Energy:
            // BoltOutline without its two inward corners, (0.12, 0.2) and (-0.06, -0.14). The
            // points are copied, so a change to the drawn bolt must be repeated here.
            return {{-0.02f, 1.0f}, {0.52f, 1.0f}, {0.62f, 0.2f}, {-0.36f, -1.0f}, {-0.52f, -0.14f}};
        // The heart's hull, its notch filled.
        case RewardKind::Life:
            // Rounded points close to the drawn curve, also kept by hand. The top edge at y = 0.93
            // bridges the notch, whose bottom is at 0.5.
            return {{-0.97f, 0.45f}, {-0.78f, 0.0f}, {0.0f, -0.97f}, {0.78f, 0.0f},
                    {0.97f, 0.45f},  {0.62f, 0.93f}, {-0.62f, 0.93f}};
        // The star's points.
        case RewardKind::Star: {
            std::vector<Vec2> points;
            const Polygon star = StarOutline();
            // Even indices are the tips, so this gives a five-cornered hull.
            for (std::size_t i = 0; i < star.size(); i += 2) points.push_back(star[i]);
            return points;
        }
        // The gem outlines are already convex with at most eight corners, so they serve unchanged.
        // The coin kinds get the empty outline.
        default: return PrizeOutline(kind);
    }
}

std::shared_ptr<const Picture> Prize(RewardKind kind, int size) {
    // Returning early keeps these kinds out of the switch below, whose default branch would draw
    // them as a kite gem.
    if (kind == RewardKind::Gold || kind == RewardKind::None) return ProceduralArt::Coin(size);
    // The kind and the size are all the drawing depends on, and both go into the name, so
    // different pictures get different names.
    const std::string name = "claw/prize_" + KindName(kind) + "_" + std::to_string(size);
    return ProceduralArt::Drawn(name, size, size, [kind, size](std::vector<std::uint8_t>& out) {
        Raster r = UnitSquare(size);
        switch (kind) {
            case RewardKind::Energy: PaintBolt(r); break;
            case RewardKind::Life: PaintHeart(r); break;
            case RewardKind::Star:
                PaintStone(r, StarOutline(), StarFacets(), Color::FromHex(0xFFF08A), Color::FromHex(0xFFA41B),
                           Color::FromHex(0xB45309), 0.09f, {-0.25f, 0.35f});
                break;
            // The gems share one painter and differ in outline, facets, colours and sparkle
            // position. The final else takes Gem4, in step with the default of GemColoursOf.
            default: {
                const GemColours c = GemColoursOf(kind);
                Polygon outline;
                std::vector<Facet> facets;
                Vec2 sparkle{-0.35f, 0.45f};
                if (kind == RewardKind::Gem1) {
                    outline = BrilliantOutline(), facets = BrilliantFacets();
                } else if (kind == RewardKind::Gem2) {
                    outline = EmeraldOutline(), facets = EmeraldFacets(), sparkle = {-0.3f, 0.55f};
                } else if (kind == RewardKind::Gem3) {
                    outline = RoundOutline(), facets = RoundFacets();
                } else {
                    outline = KiteOutline(), facets = KiteFacets(), sparkle = {-0.22f, 0.5f};
                }
                PaintStone(r, outline, facets, c.top, c.bottom, c.rim, 0.08f, sparkle);
                break;
            }
        }
        r.Store(out);
    });
}

std::shared_ptr<const Picture> ClawHead(int width, int height) {
    const std::string name = "claw/head_" + std::to_string(width) + "x" + std::to_string(height);
    return ProceduralArt::Drawn(name, width, height, [width, height](std::vector<std::uint8_t>& out) {
        // Space: x in [-w/2, w/2], y in [-h/2, h/2], one unit a pixel.
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        // The origin is the picture's centre and a unit is a pixel, so every distance below is in
        // pixels.
        Raster r(width, height, {-w / 2, h / 2}, 1.0f);
        // A fortieth of the width but at least 2 pixels: 200 wide gives 5, while 60 wide would
        // give 1.5 and is raised to 2.
        const float outline = std::max(2.0f, w * 0.025f);
        // The hub: a steel block, slightly narrower at the bottom.
        const Polygon hub = {
            {-w * 0.46f, h * 0.02f}, {w * 0.46f, h * 0.02f}, {w * 0.38f, -h * 0.48f}, {-w * 0.38f, -h * 0.48f}};
        // Taking a radius off the distance grows the shape by that much and rounds its corners.
        auto rounded = [](float d, float radius) { return d - radius; };
        r.Paint([&](Vec2 p) { return rounded(PolygonDistance(p, hub), 6.0f); },
                [&](Vec2) { return Color::FromHex(0x2B3240); });
        // The same hub grown by less, so the dark one shows around it as a rim exactly `outline`
        // wide.
        r.Paint([&](Vec2 p) { return rounded(PolygonDistance(p, hub), 6.0f - outline); },
                [&](Vec2 p) {
                    // Light on the left, darker on the right. The band that follows multiplies two
                    // ramps, one rising downwards from h * 0.02 and one rising upwards from -h *
                    // 0.45. Both reach 1 at -h * 0.2, where the steel is darkened by the full 12%.
                    const float t = Smooth(-w * 0.46f, w * 0.46f, p.x);
                    Color c = Color::Lerp(Color::FromHex(0xF2F5F9), Color::FromHex(0x8A94A6), t);
                    // A brushed band across the middle.
                    return Shade(c, -0.12f * Smooth(h * 0.02f, -h * 0.2f, p.y) * Smooth(-h * 0.45f, -h * 0.2f, p.y));
                });
        // The dome: a half disc on top of the hub.
        const Vec2 dc{0.0f, h * 0.02f};
        // The height limit keeps the top at or below h * 0.48, inside the picture's edge at h *
        // 0.5.
        const float dr = std::min(w * 0.34f, h * 0.46f);
        // The larger of two distances is the overlap of two shapes, here the disc and the half
        // plane above its centre.
        auto dome = [&](Vec2 p) { return std::max((p - dc).Length() - dr, dc.y - p.y); };
        r.Paint(dome, [&](Vec2) { return Color::FromHex(0x7F1020); });
        // Shifting the combined distance insets the flat base as well as the arc, so the dark rim
        // runs all the way round.
        r.Paint([&](Vec2 p) { return dome(p) + outline; },
                [&](Vec2 p) {
                    const float t =
                        std::clamp((p - Vec2{-dr * 0.35f, dc.y + dr * 0.55f}).Length() / (dr * 1.3f), 0.0f, 1.0f);
                    return Color::Lerp(Color::FromHex(0xFF7A7A), Color::FromHex(0xD61F2C), t);
                });
        r.Paint(
            [&](Vec2 p) {
                // Squeezing x by 1.8 before measuring makes the glint an ellipse 1.8 times as wide
                // as it is high.
                const Vec2 q = p - Vec2{-dr * 0.38f, dc.y + dr * 0.58f};
                return Vec2{q.x / 1.8f, q.y}.Length() - dr * 0.13f;
            },
            [&](Vec2) { return Color::White().WithAlpha(0.7f); });
        // The hinge bolts where the arms hang.
        for (float side : {-1.0f, 1.0f}) {
            const Vec2 c{side * w * 0.33f, -h * 0.28f};
            // A dark disc with a smaller light one on top, leaving a ring of h * 0.045. Painted
            // after the hub so that the bolts sit on it.
            r.Paint([&](Vec2 p) { return (p - c).Length() - h * 0.1f; },
                    [&](Vec2) { return Color::FromHex(0x2B3240); });
            r.Paint([&](Vec2 p) { return (p - c).Length() - h * 0.055f; },
                    [&](Vec2) { return Color::FromHex(0xB8C0CC); });
        }
        r.Store(out);
    });
}

std::shared_ptr<const Picture> ClawArm(const std::vector<Vec2>& outline, engine::Rect bounds, float pixelsPerUnit,
                                       bool right) {
    // Rounded to the nearest whole pixel and never below 1, so a very thin arm still gets a
    // picture.
    const int w = std::max(1, static_cast<int>(std::lround(bounds.width * pixelsPerUnit)));
    const int h = std::max(1, static_cast<int>(std::lround(bounds.height * pixelsPerUnit)));
    const std::string name =
        std::string("claw/arm_") + (right ? "r_" : "l_") + std::to_string(w) + "x" + std::to_string(h);
    // Captures by value, so the callback owns a copy of the outline and does not depend on the
    // caller's vector.
    return ProceduralArt::Drawn(name, w, h, [=](std::vector<std::uint8_t>& out) {
        const float unit = 1.0f / pixelsPerUnit;
        // Bounds are y up, so the top left corner is at y + height.
        Raster r(w, h, {bounds.x, bounds.y + bounds.height}, unit);
        const float rim = 2.5f;
        // Mirrors x so that side * p.x is negative on the outer side of either arm, which lets
        // both share the shading below.
        const float side = right ? -1.0f : 1.0f;
        // Grown by half a unit, and the body below is inset by 2.5, so the dark edge is 3 units
        // wide in all.
        r.Paint([&](Vec2 p) { return PolygonDistance(p, outline) - 0.5f; },
                [&](Vec2) { return Color::FromHex(0x2B3240); });
        r.Paint([&](Vec2 p) { return PolygonDistance(p, outline) + rim; },
                [&](Vec2 p) {
                    // Lit on the outer side, darker towards the inside of the claw.
                    const float t = Smooth(-30.0f, 30.0f, side * p.x);
                    return Color::Lerp(Color::FromHex(0xF4F7FB), Color::FromHex(0x7C8799), t);
                });
        // A bright line along the outer edge of the shaft.
        r.Paint(
            [&](Vec2 p) {
                // The band is centred 5.5 units inside the outline and is 2.4 wide. The second
                // term of max cuts it off where side * p.x exceeds -8, leaving the outer edge
                // alone.
                const float inner = PolygonDistance(p, outline);
                return std::max(std::fabs(inner + rim + 3.0f) - 1.2f, side * p.x + 8.0f);
            },
            [&](Vec2) { return Color::White().WithAlpha(0.8f); });
        r.Store(out);
    });
}

std::shared_ptr<const Picture> Arrow(int size, bool pointsRight) {
    const std::string name = std::string("claw/arrow_") + (pointsRight ? "r_" : "l_") + std::to_string(size);
    return ProceduralArt::Drawn(name, size, size, [size, pointsRight](std::vector<std::uint8_t>& out) {
        Raster r = UnitSquare(size);
        // Flipping x mirrors the head. That also reverses the order of its corners, which
        // PolygonDistance does not mind.
        const float k = pointsRight ? 1.0f : -1.0f;
        const Polygon head = {{k * 0.75f, 0.0f}, {k * -0.45f, 0.8f}, {k * -0.45f, -0.8f}};
        // The 0.08 rounds the corners and grows the head, so its tip reaches 0.83 instead of 0.75.
        r.Paint([&](Vec2 p) { return PolygonDistance(p, head) - 0.08f; }, [&](Vec2) { return Color::White(); });
        r.Store(out);
    });
}

}  // namespace Lexiweave::ClawArt
