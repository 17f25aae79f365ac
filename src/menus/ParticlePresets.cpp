/*
 * Turns a preset name into a fully configured particle effect. Apply checks the name, resets what
 * the presets share, scales the emission to the area and then fills in the values of the one
 * preset. The sprites are computed from small shape functions that give a coverage for each point,
 * and they are kept for reuse, so only the first use of a shape pays for drawing it.
 */
#include "menus/ParticlePresets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>

#include "engine/ui/TextureStore.h"

namespace Lexiweave {

using namespace engine;

namespace {

using Pixels = std::vector<std::uint8_t>;

// A white sprite whose coverage at each pixel (centre-relative, in [-1, 1]) comes from shape.
template <class Shape>
std::shared_ptr<const Picture> Sprite(const std::string& name, int size, Shape shape) {
    // Each lambda passed in has its own type, so each shape gets its own instantiation and its own
    // map. The size is not part of the key: one name has to go with one size.
    static std::map<std::string, std::shared_ptr<const Picture>> made;
    auto it = made.find(name);
    // A kept picture counts only while the store still has its texture; otherwise the sprite is
    // drawn again and replaces the entry.
    if (it != made.end() && TextureStore::Instance().Get(it->second->texture)) return it->second;
    Pixels px(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Four samples a pixel keep the edges smooth.
            float a = 0.0f;
            for (int s = 0; s < 4; ++s) {
                // The samples sit at 0.25 and 0.75 of the pixel in both directions. For size 32, x
                // = 0 and s = 0 this gives u = 0.25 / 32 * 2 - 1, about -0.984. v is flipped, so
                // the top row has positive v.
                const float u = ((x + 0.25f + 0.5f * (s % 2)) / size) * 2.0f - 1.0f;
                const float v = 1.0f - ((y + 0.25f + 0.5f * (s / 2)) / size) * 2.0f;
                a += std::clamp(shape(u, v), 0.0f, 1.0f);
            }
            const std::size_t i =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4;
            // The colour is plain white and the shape lives in alpha alone, which leaves the hue
            // to the effect's colour settings.
            px[i] = px[i + 1] = px[i + 2] = 255;
            // Averages the four samples and rounds: a sum of 2 gives 127.5 + 0.5 = 128.
            px[i + 3] = static_cast<std::uint8_t>(a * 0.25f * 255.0f + 0.5f);
        }
    }
    const TextureId id = TextureStore::Instance().Create(name, size, size, std::move(px));
    auto pic = Picture::FromTexture(name, id, Rect{0, 0, static_cast<float>(size), static_cast<float>(size)});
    made[name] = pic;
    return pic;
}

// Coverage for a signed distance to an outline, negative inside. With softness 0.08 it is 1 at
// -0.04, 0.5 on the outline and 0 from 0.04 outwards.
float Edge(float distance, float softness) { return std::clamp(0.5f - distance / softness, 0.0f, 1.0f); }

std::shared_ptr<const Picture> SoftDot() {
    return Sprite("particle/soft_dot", 32, [](float u, float v) {
        const float r = std::sqrt(u * u + v * v);
        return std::pow(std::clamp(1.0f - r, 0.0f, 1.0f), 1.4f);
    });
}

std::shared_ptr<const Picture> Bubble() {
    return Sprite("particle/bubble", 48, [](float u, float v) {
        const float r = std::sqrt(u * u + v * v);
        // A band around radius 0.86 that has faded out by 0.97, so the sprite's border does not
        // cut it.
        const float ring = Edge(std::fabs(r - 0.86f) - 0.07f, 0.08f);
        const float fill = r < 0.86f ? 0.14f : 0.0f;
        // The highlight's centre is at (-0.36, 0.36), the upper left.
        const float hu = u + 0.36f, hv = v - 0.36f;
        const float highlight = Edge(std::sqrt(hu * hu + hv * hv) - 0.16f, 0.1f) * 0.9f;
        return std::max({ring, fill, highlight});
    });
}

std::shared_ptr<const Picture> Leaf() {
    return Sprite("particle/leaf", 48, [](float u, float v) {
        // Two circle arcs meeting at the tips, with a darker vein down the middle.
        const float du = std::fabs(u) + 0.62f;
        const float body = Edge(std::sqrt(du * du + v * v * 0.55f) - 1.0f, 0.06f);
        // The sprite has no colour of its own, so the vein is made by lowering the alpha to 0.45.
        const float vein = std::fabs(u) < 0.04f && std::fabs(v) < 0.8f ? 0.45f : 1.0f;
        return body * vein;
    });
}

std::shared_ptr<const Picture> Petal() {
    return Sprite("particle/petal", 40, [](float u, float v) {
        // A rounded teardrop, wider at the top.
        const float w = 0.62f * (0.55f + 0.45f * (v + 1.0f) * 0.5f);
        const float d = std::sqrt((u / w) * (u / w) + (v / 0.92f) * (v / 0.92f)) - 1.0f;
        return Edge(d * 0.5f, 0.05f);
    });
}

std::shared_ptr<const Picture> Streak() {
    return Sprite("particle/streak", 48, [](float u, float v) {
        const float along = std::clamp(1.0f - std::fabs(v), 0.0f, 1.0f);
        return Edge(std::fabs(u) - 0.05f, 0.06f) * along;
    });
}

std::shared_ptr<const Picture> Star() {
    return Sprite("particle/star", 48, [](float u, float v) {
        // The factor 1 + 8 * distance narrows a ray as it runs outwards: the half-width of 0.12 at
        // the centre is 0.12 / 5 = 0.024 halfway out.
        const float au = std::fabs(u), av = std::fabs(v);
        // A four-pointed glint: two thin crossing rays over a soft core.
        const float rays = std::max(Edge(au * (1.0f + 8.0f * av) - 0.12f, 0.08f) * (1.0f - av),
                                    Edge(av * (1.0f + 8.0f * au) - 0.12f, 0.08f) * (1.0f - au));
        const float core = std::pow(std::clamp(1.0f - std::sqrt(u * u + v * v) * 2.2f, 0.0f, 1.0f), 1.5f);
        return std::max(rays, core);
    });
}

Curve Linear(std::vector<Curve::Key> keys) {
    Curve c(std::move(keys));
    c.MakeLinear();
    return c;
}

// Fades in, holds, fades out: no particle pops on or off.
Curve FadeInOut(float in, float out, float peak = 1.0f) { return Linear({{0, 0}, {in, peak}, {out, peak}, {1, 0}}); }

}  // namespace

const std::vector<std::string>& ParticlePresets::Names() {
    static const std::vector<std::string> names = {"snow", "bubbles", "leaves", "petals", "rain", "sparkles"};
    return names;
}

bool ParticlePresets::Has(const std::string& name) {
    const auto& n = Names();
    return std::find(n.begin(), n.end(), name) != n.end();
}

bool ParticlePresets::Apply(ParticleEffect& fx, const std::string& name, Vec2 area) {
    if (!Has(name)) return false;
    // Common to all: an endless, quiet effect over the whole area that starts by itself.
    fx.duration = 10.0f;
    fx.looping = true;
    fx.playOnAwake = true;
    // The effect may already carry another preset, and the branches below set only what they need:
    // size over life, for one, is set by bubbles and sparkles alone. Without these resets the old
    // values would show through.
    fx.bursts.clear();
    fx.emitterSize = area;
    fx.gravity = {0, 0};
    fx.colorOverLifetime.clear();
    fx.sizeOverLifetime = Curve();
    fx.startRotation = {0, 0};
    fx.spread = 0.0f;
    fx.raycastTarget = false;
    // An area of 1080 by 1920 has density 1 and twice that area has 2, so the particles look
    // equally thick on both. The floor of 0.25 keeps a small area from looking empty.
    const float density = std::max(0.25f, area.x * area.y / (1080.0f * 1920.0f));

    if (name == "snow") {
        fx.picture = SoftDot();
        fx.emissionRate = 5.0f * density;
        fx.startLifetime = {7.0f, 11.0f};
        fx.startSpeed = {40.0f, 90.0f};
        fx.direction = -95.0f;
        fx.spread = 30.0f;
        fx.startSize = {10.0f, 26.0f};
        fx.startColor = Color{1, 1, 1, 0.85f};
        fx.alphaOverLifetime = FadeInOut(0.15f, 0.8f);
    } else if (name == "bubbles") {
        fx.picture = Bubble();
        fx.emissionRate = 3.0f * density;
        fx.startLifetime = {6.0f, 9.0f};
        fx.startSpeed = {50.0f, 120.0f};
        fx.direction = 90.0f;
        fx.spread = 24.0f;
        fx.startSize = {18.0f, 54.0f};
        fx.startColor = Color{0.85f, 0.97f, 1.0f, 0.75f};
        fx.alphaOverLifetime = FadeInOut(0.2f, 0.75f);
        fx.sizeOverLifetime = Linear({{0, 0.7f}, {1, 1.1f}});
    } else if (name == "leaves") {
        fx.picture = Leaf();
        fx.emissionRate = 1.6f * density;
        fx.startLifetime = {8.0f, 12.0f};
        fx.startSpeed = {50.0f, 100.0f};
        fx.direction = -120.0f;
        fx.spread = 40.0f;
        fx.startSize = {30.0f, 52.0f};
        fx.startRotation = {0.0f, 360.0f};
        // White, because the hue comes from the colour keys that follow.
        fx.startColor = Color{1, 1, 1, 0.9f};
        fx.colorOverLifetime = {{0.0f, Color{0.98f, 0.62f, 0.18f, 1}},
                                {0.5f, Color{0.86f, 0.36f, 0.14f, 1}},
                                {1.0f, Color{0.65f, 0.55f, 0.16f, 1}}};
        fx.alphaOverLifetime = FadeInOut(0.12f, 0.82f);
    } else if (name == "petals") {
        fx.picture = Petal();
        fx.emissionRate = 2.2f * density;
        fx.startLifetime = {8.0f, 12.0f};
        fx.startSpeed = {40.0f, 90.0f};
        fx.direction = -60.0f;
        fx.spread = 40.0f;
        fx.startSize = {22.0f, 40.0f};
        fx.startRotation = {0.0f, 360.0f};
        fx.startColor = Color{1.0f, 0.78f, 0.86f, 0.9f};
        fx.alphaOverLifetime = FadeInOut(0.12f, 0.82f);
    } else if (name == "rain") {
        fx.picture = Streak();
        fx.emissionRate = 22.0f * density;
        fx.startLifetime = {0.8f, 1.4f};
        fx.startSpeed = {900.0f, 1300.0f};
        // The spread stays at the 0 set above, so all streaks fall the same way and one fixed
        // rotation suits them.
        fx.direction = -100.0f;
        fx.startSize = {40.0f, 70.0f};
        // Each streak leans along its fall.
        fx.startRotation = {10.0f, 10.0f};
        fx.startColor = Color{0.8f, 0.88f, 1.0f, 0.5f};
        // The last branch takes whatever name is left. A name added to Names() without a branch of
        // its own would pass the check and come out as sparkles.
        fx.alphaOverLifetime = FadeInOut(0.1f, 0.8f);
    } else {  // sparkles
        fx.picture = Star();
        fx.emissionRate = 4.0f * density;
        fx.startLifetime = {1.6f, 2.8f};
        fx.startSpeed = {4.0f, 16.0f};
        fx.direction = 90.0f;
        fx.spread = 360.0f;
        fx.startSize = {26.0f, 56.0f};
        fx.startRotation = {0.0f, 45.0f};
        fx.startColor = Color{1.0f, 0.95f, 0.75f, 1.0f};
        fx.alphaOverLifetime = FadeInOut(0.3f, 0.7f);
        fx.sizeOverLifetime = Linear({{0, 0.2f}, {0.5f, 1.0f}, {1, 0.2f}});
    }
    // At density 1 snow, the fullest preset, has at most about 5 * 11 = 55 particles alive, so
    // this cap matters only for areas over seven times as large.
    fx.maxParticles = 400;
    return true;
}

}  // namespace Lexiweave
