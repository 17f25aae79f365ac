#include "framework/ui/ProceduralArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/IdleBudget.h"
#include "engine/ui/TextureStore.h"

namespace Lexiweave::ProceduralArt {

using engine::Color;
using engine::Picture;

namespace {

using Pixels = std::vector<std::uint8_t>;

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

void Put(Pixels& px, int w, int x, int y, Color c) {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
    px[i] = Byte(c.r);
    px[i + 1] = Byte(c.g);
    px[i + 2] = Byte(c.b);
    px[i + 3] = Byte(c.a);
}

// Signed distance from a point to a w x h rounded rectangle at the origin (negative inside).
float RoundedRectDistance(float px, float py, float w, float h, float r) {
    const float qx = std::fabs(px - w * 0.5f) - (w * 0.5f - r);
    const float qy = std::fabs(py - h * 0.5f) - (h * 0.5f - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Fills a picture whose pixels are mirror images left to right (and top to bottom when
// `both`): each value is worked out once and copied to its mirror pixels. The mirrored
// coordinates are exact in floating point, so the picture is the one the full loop would paint.
template <class Shade>
void Mirrored(Pixels& px, int w, int h, bool both, Shade shade) {
    const int hw = (w + 1) / 2, hh = both ? (h + 1) / 2 : h;
    for (int y = 0; y < hh; ++y) {
        for (int x = 0; x < hw; ++x) {
            const Color c = shade(x, y);
            Put(px, w, x, y, c);
            const std::size_t from =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
            auto copy = [&](int mx, int my) {
                const std::size_t to =
                    (static_cast<std::size_t>(my) * static_cast<std::size_t>(w) + static_cast<std::size_t>(mx)) * 4;
                for (int k = 0; k < 4; ++k) px[to + k] = px[from + k];
            };
            if (w - 1 - x != x) copy(w - 1 - x, y);
            if (both && h - 1 - y != y) {
                copy(x, h - 1 - y);
                if (w - 1 - x != x) copy(w - 1 - x, h - 1 - y);
            }
        }
    }
}

// How much of a pixel an edge at this signed distance covers.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// Pictures drawn so far, by name. A picture no image shows any more is kept while the idle ones
// fit in a byte budget (an animation passes through many sizes and may come back to them); past
// it the least recently asked for are released.
struct Made {
    std::shared_ptr<const Picture> picture;
    std::size_t bytes = 0;
    std::uint64_t lastAsked = 0;
};
std::map<std::string, Made>& MadeCache() {
    static std::map<std::string, Made> made;
    return made;
}
std::uint64_t gAsked = 0;
std::size_t gIdleBudget = 2u << 20;

void Evict() {
    engine::DropIdleOverBudget(MadeCache(), gIdleBudget,
                               [](const Made& m) { engine::TextureStore::Instance().Release(m.picture->texture); });
}

// Makes a picture the first time its name is asked for; later calls get the same one (unless the
// texture store was emptied in between, as tests do, or the picture was evicted). The drawing is
// kept so the store can let the pixels go once they are uploaded and make them again if needed;
// it runs again long after its caller returned, so it holds copies of what it reads, never
// references to the caller's locals.
template <class Draw>
std::shared_ptr<const Picture> MakeOnce(const std::string& name, int w, int h, Draw draw) {
    auto& made = MadeCache();
    auto it = made.find(name);
    if (it != made.end() && engine::TextureStore::Instance().Get(it->second.picture->texture)) {
        it->second.lastAsked = ++gAsked;
        return it->second.picture;
    }
    auto paint = [draw, w, h] {
        Pixels px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        draw(px);
        return px;
    };
    // Painted when a renderer first draws it: pictures of screens and popups not shown yet
    // cost nothing at start-up.
    const engine::TextureId id = engine::TextureStore::Instance().Create(name, w, h, {}, paint);
    auto pic = Picture::FromTexture(name, id, engine::Rect{0, 0, static_cast<float>(w), static_cast<float>(h)});
    made[name] = Made{pic, static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, ++gAsked};
    Evict();
    return pic;
}

}  // namespace

std::shared_ptr<const Picture> RoundedRect(int width, int height, int radius) {
    const int w = std::max(width, 2), h = std::max(height, 2);
    const int r = std::clamp(radius, 1, std::min(w, h) / 2);
    const std::string name = "proc/rounded_" + std::to_string(w) + "x" + std::to_string(h) + "_" + std::to_string(r);
    return MakeOnce(name, w, h, [=](Pixels& px) {
        Mirrored(px, w, h, true, [&](int x, int y) {
            const float d = RoundedRectDistance(x + 0.5f, y + 0.5f, static_cast<float>(w), static_cast<float>(h),
                                                static_cast<float>(r));
            return Color{1, 1, 1, Coverage(d)};
        });
    });
}

std::shared_ptr<const Picture> RoundedOutline(int width, int height, int radius, int line) {
    const int w = std::max(width, 2), h = std::max(height, 2);
    const int r = std::clamp(radius, 1, std::min(w, h) / 2);
    const int l = std::clamp(line, 1, std::min(w, h) / 2);
    const std::string name = "proc/outline_" + std::to_string(w) + "x" + std::to_string(h) + "_" + std::to_string(r) +
                             "_" + std::to_string(l);
    return MakeOnce(name, w, h, [=](Pixels& px) {
        Mirrored(px, w, h, true, [&](int x, int y) {
            const float d = RoundedRectDistance(x + 0.5f, y + 0.5f, static_cast<float>(w), static_cast<float>(h),
                                                static_cast<float>(r));
            return Color{1, 1, 1, Coverage(d) * Coverage(-d - static_cast<float>(l))};
        });
    });
}

std::shared_ptr<const Picture> SoftShadow(int width, int height, int radius, int blur) {
    const int w = std::max(width, 8), h = std::max(height, 8);
    const int bl = std::clamp(blur, 1, std::min(w, h) / 2 - 2);
    const int r = std::clamp(radius, 1, std::max(1, std::min(w, h) / 2 - bl));
    const std::string name = "proc/shadow_" + std::to_string(w) + "x" + std::to_string(h) + "_" + std::to_string(r) +
                             "_" + std::to_string(bl);
    return MakeOnce(name, w, h, [=](Pixels& px) {
        const float inset = static_cast<float>(bl);
        Mirrored(px, w, h, true, [&](int x, int y) {
            const float d = RoundedRectDistance(x + 0.5f - inset, y + 0.5f - inset, w - 2 * inset, h - 2 * inset,
                                                static_cast<float>(r));
            // A smooth fall-off from inside the plate to the rim, like a blurred edge.
            const float t = std::clamp((d + inset) / (2 * inset), 0.0f, 1.0f);
            return Color{1, 1, 1, 1.0f - t * t * (3.0f - 2.0f * t)};
        });
    });
}

std::shared_ptr<const Picture> Disc(int diameter) {
    const int d = std::max(diameter, 2);
    return MakeOnce("proc/disc_" + std::to_string(d), d, d, [=](Pixels& px) {
        const float c = d * 0.5f, rad = d * 0.5f - 1.0f;
        Mirrored(px, d, d, true, [&](int x, int y) {
            return Color{1, 1, 1, Coverage(std::hypot(x + 0.5f - c, y + 0.5f - c) - rad)};
        });
    });
}

std::shared_ptr<const Picture> Ring(int diameter, int width) {
    const int d = std::max(diameter, 2);
    return MakeOnce("proc/ring_" + std::to_string(d) + "_" + std::to_string(width), d, d, [=](Pixels& px) {
        const float c = d * 0.5f, outer = d * 0.5f - 1.0f, inner = outer - static_cast<float>(width);
        Mirrored(px, d, d, true, [&](int x, int y) {
            const float r = std::hypot(x + 0.5f - c, y + 0.5f - c);
            return Color{1, 1, 1, Coverage(r - outer) * Coverage(inner - r)};
        });
    });
}

std::shared_ptr<const Picture> Glow(int diameter) {
    const int d = std::max(diameter, 2);
    return MakeOnce("proc/glow_" + std::to_string(d), d, d, [=](Pixels& px) {
        const float c = d * 0.5f;
        Mirrored(px, d, d, true, [&](int x, int y) {
            const float t = std::clamp(std::hypot(x + 0.5f - c, y + 0.5f - c) / c, 0.0f, 1.0f);
            return Color{1, 1, 1, (1.0f - t) * (1.0f - t)};
        });
    });
}

std::shared_ptr<const Picture> VerticalGradient(Color top, Color bottom) {
    char name[128];
    std::snprintf(name, sizeof name, "proc/gradient_%.3f_%.3f_%.3f_%.3f_%.3f_%.3f_%.3f_%.3f", top.r, top.g, top.b,
                  top.a, bottom.r, bottom.g, bottom.b, bottom.a);
    const int w = 4, h = 256;
    return MakeOnce(name, w, h, [=](Pixels& px) {
        for (int y = 0; y < h; ++y) {
            const Color c = Color::Lerp(top, bottom, static_cast<float>(y) / (h - 1));
            for (int x = 0; x < w; ++x) Put(px, w, x, y, c);
        }
    });
}

std::shared_ptr<const Picture> Backdrop(Color top, Color bottom) {
    char name[128];
    std::snprintf(name, sizeof name, "proc/backdrop_%.3f_%.3f_%.3f_%.3f_%.3f_%.3f", top.r, top.g, top.b, bottom.r,
                  bottom.g, bottom.b);
    // A quarter of the 1080 x 1920 reference screen; the lights are soft, so nothing is lost.
    const int w = 270, h = 480;
    return MakeOnce(name, w, h, [=](Pixels& px) {
        struct Light {
            float x, y, radius, strength;
            Color tint;
        };
        const Light lights[] = {{0.15f * w, 0.16f * h, 0.6f * w, 0.07f, Color{1, 1, 1, 1}},
                                {0.93f * w, 0.64f * h, 0.51f * w, 0.06f, Color{0.7f, 0.8f, 1, 1}}};
        for (int y = 0; y < h; ++y) {
            const float fy = static_cast<float>(y) / (h - 1);
            Color c = Color::Lerp(top, bottom, fy);
            // The top bar's band: darker towards the top edge.
            const float band = std::clamp(1.0f - (y + 0.5f) / (h * 170.0f / 1920.0f), 0.0f, 1.0f);
            c = Color::Lerp(c, Color{0.03f, 0.03f, 0.12f, 1}, 0.35f * band);
            for (int x = 0; x < w; ++x) {
                Color p = c;
                for (const Light& l : lights) {
                    // Well outside its radius a light adds exactly nothing: skip the square root.
                    const float dx = x + 0.5f - l.x, dy = y + 0.5f - l.y;
                    if (dx * dx + dy * dy > l.radius * l.radius * 1.02f) continue;
                    const float t = std::clamp(std::hypot(dx, dy) / l.radius, 0.0f, 1.0f);
                    p = Color::Lerp(p, l.tint, l.strength * (1.0f - t) * (1.0f - t));
                }
                p.a = 1.0f;
                Put(px, w, x, y, p);
            }
        }
    });
}

std::shared_ptr<const Picture> ShadowedDisc(int width, int height, int margin, int drop, Color disc, Color shadow) {
    const int w = std::max(width, 8), h = std::max(height, 8);
    char name[160];
    std::snprintf(name, sizeof name, "proc/wheelplate_%dx%d_%d_%d_%.3f_%.3f_%.3f_%.3f_%.3f", w, h, margin, drop, disc.r,
                  disc.g, disc.b, disc.a, shadow.a);
    return MakeOnce(name, w, h, [=](Pixels& px) {
        const float cx = w * 0.5f, cy = h * 0.5f;
        const float radius = std::min(w, h) * 0.5f - static_cast<float>(margin);
        const float soft = static_cast<float>(margin);
        // Mirror images left to right only: the shadow drops downwards.
        Mirrored(px, w, h, false, [&](int x, int y) {
            // The shadow: the disc moved down, its edge fading over the margin.
            const float ds = std::hypot(x + 0.5f - cx, y + 0.5f - cy - drop) - radius;
            const float t = std::clamp((ds + soft * 0.3f) / soft, 0.0f, 1.0f);
            const float shadowA = shadow.a * (1.0f - t * t * (3.0f - 2.0f * t));
            const float discA = disc.a * Coverage(std::hypot(x + 0.5f - cx, y + 0.5f - cy) - radius);
            // The disc over its shadow, straight alpha.
            const float a = discA + shadowA * (1.0f - discA);
            return a > 0.0f ? Color{(disc.r * discA + shadow.r * shadowA * (1.0f - discA)) / a,
                                    (disc.g * discA + shadow.g * shadowA * (1.0f - discA)) / a,
                                    (disc.b * discA + shadow.b * shadowA * (1.0f - discA)) / a, a}
                            : Color{0, 0, 0, 0};
        });
    });
}

std::shared_ptr<const Picture> Coin(int diameter) {
    const int d = std::max(diameter, 8);
    return MakeOnce("proc/coin_" + std::to_string(d), d, d, [=](Pixels& px) {
        const float c = d * 0.5f, outer = d * 0.5f - 1.0f;
        const Color rim = Color::FromHex(0xC98A12), face = Color::FromHex(0xFFC83D), inner = Color::FromHex(0xF5A623),
                    shine = Color::FromHex(0xFFF1B8);
        const float faceR = outer * 0.86f, ringOut = outer * 0.66f, ringIn = outer * 0.56f;
        for (int y = 0; y < d; ++y) {
            for (int x = 0; x < d; ++x) {
                const float fx = x + 0.5f - c, fy = y + 0.5f - c;
                const float r = std::hypot(fx, fy);
                Color col = Color::Lerp(rim, face, Coverage(r - faceR));
                col = Color::Lerp(col, inner, Coverage(r - ringOut) * Coverage(ringIn - r));
                // A highlight towards the upper left.
                const float hl =
                    std::clamp(1.0f - std::hypot(fx + outer * 0.35f, fy + outer * 0.35f) / (outer * 0.55f), 0.0f, 1.0f);
                col = Color::Lerp(col, shine, hl * 0.55f * Coverage(r - faceR));
                col.a = Coverage(r - outer);
                Put(px, d, x, y, col);
            }
        }
    });
}

std::shared_ptr<const Picture> Rays(int diameter, int count) {
    const int d = std::max(diameter, 16);
    const int n = std::max(count, 3);
    return MakeOnce("proc/rays_" + std::to_string(d) + "_" + std::to_string(n), d, d, [=](Pixels& px) {
        const float c = d * 0.5f;
        constexpr float kPi = 3.14159265f;
        for (int y = 0; y < d; ++y) {
            for (int x = 0; x < d; ++x) {
                const float fx = x + 0.5f - c, fy = y + 0.5f - c;
                const float r = std::hypot(fx, fy) / c;
                // Angular distance to the nearest ray's middle, as a fraction of half a period.
                const float a = std::atan2(fy, fx) / (2.0f * kPi) * n;
                const float f = std::fabs(a - std::round(a)) * 2.0f;
                const float ray = std::clamp((0.5f - f) * 6.0f + 0.5f, 0.0f, 1.0f);
                const float fade = std::clamp(1.0f - r, 0.0f, 1.0f);
                Put(px, d, x, y, Color{1, 1, 1, ray * fade * fade});
            }
        }
    });
}

std::shared_ptr<const Picture> Lock(int size) {
    const int s = std::max(size, 16);
    return MakeOnce("proc/lock_" + std::to_string(s), s, s, [=](Pixels& px) {
        const float k = static_cast<float>(s);
        for (int y = 0; y < s; ++y) {
            for (int x = 0; x < s; ++x) {
                const float fx = x + 0.5f, fy = y + 0.5f;
                // The body: a rounded rectangle over the lower part.
                const float body =
                    Coverage(RoundedRectDistance(fx - 0.16f * k, fy - 0.44f * k, 0.68f * k, 0.5f * k, 0.1f * k));
                // The shackle: the upper half of a ring above the body.
                const float cx = 0.5f * k, cy = 0.44f * k, ro = 0.25f * k, ri = 0.15f * k;
                const float r = std::hypot(fx - cx, fy - cy);
                float shackle = Coverage(r - ro) * Coverage(ri - r) * (fy <= cy + 1.0f ? 1.0f : 0.0f);
                // Its legs reach down into the body.
                const float legs =
                    (std::fabs(std::fabs(fx - cx) - (ro + ri) * 0.5f) < (ro - ri) * 0.5f && fy > cy && fy < 0.5f * k)
                        ? 1.0f
                        : 0.0f;
                shackle = std::max(shackle, legs);
                // The keyhole.
                const float hole =
                    std::max(Coverage(std::hypot(fx - cx, fy - 0.62f * k) - 0.07f * k),
                             (std::fabs(fx - cx) < 0.03f * k && fy > 0.62f * k && fy < 0.78f * k) ? 1.0f : 0.0f);
                const float a = std::max(body * (1.0f - hole), shackle);
                Put(px, s, x, y, Color{1, 1, 1, a});
            }
        }
    });
}

std::shared_ptr<const Picture> Gift(int size) {
    const int s = std::max(size, 16);
    return MakeOnce("proc/gift_" + std::to_string(s), s, s, [=](Pixels& px) {
        const float k = static_cast<float>(s);
        for (int y = 0; y < s; ++y) {
            for (int x = 0; x < s; ++x) {
                const float fx = x + 0.5f, fy = y + 0.5f;
                const float box =
                    Coverage(RoundedRectDistance(fx - 0.14f * k, fy - 0.46f * k, 0.72f * k, 0.44f * k, 0.05f * k));
                const float lid =
                    Coverage(RoundedRectDistance(fx - 0.08f * k, fy - 0.3f * k, 0.84f * k, 0.14f * k, 0.04f * k));
                // Two loops of the bow above the lid.
                const float bowL = Coverage(std::hypot((fx - 0.37f * k) * 1.2f, fy - 0.2f * k) - 0.11f * k) *
                                   Coverage(0.05f * k - std::hypot((fx - 0.37f * k) * 1.2f, fy - 0.2f * k));
                const float bowR = Coverage(std::hypot((fx - 0.63f * k) * 1.2f, fy - 0.2f * k) - 0.11f * k) *
                                   Coverage(0.05f * k - std::hypot((fx - 0.63f * k) * 1.2f, fy - 0.2f * k));
                // The ribbon down the middle and the gap between lid and box are cut out.
                const float ribbonGap = std::fabs(fx - 0.5f * k) > 0.055f * k && std::fabs(fx - 0.5f * k) < 0.085f * k;
                const float lidGap = fy > 0.44f * k && fy < 0.465f * k;
                float a = std::max(box, lid);
                if (ribbonGap || lidGap) a = 0.0f;
                a = std::max({a, bowL, bowR});
                Put(px, s, x, y, Color{1, 1, 1, a});
            }
        }
    });
}

std::shared_ptr<const Picture> Drawn(const std::string& name, int width, int height,
                                     const std::function<void(std::vector<std::uint8_t>&)>& draw) {
    return MakeOnce(name, std::max(width, 1), std::max(height, 1), draw);
}

void SetIdleBudget(std::size_t bytes) {
    gIdleBudget = bytes;
    Evict();
}

std::size_t CachedCount() { return MadeCache().size(); }

std::size_t IdleBytes() {
    std::size_t idle = 0;
    for (const auto& [name, m] : MadeCache()) {
        if (m.picture.use_count() == 1) idle += m.bytes;
    }
    return idle;
}

}  // namespace Lexiweave::ProceduralArt
