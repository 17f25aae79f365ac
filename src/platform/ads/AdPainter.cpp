/*
 * Draws anti-aliased shapes into a float RGBA buffer and turns the result into pictures. A shape
 * method hands Paint a bounding box and a function giving coverage from 0 to 1 at a point; Paint
 * visits the pixels near the box and Blend lays the colour over what is there, so later shapes lie
 * on top. Bytes converts the finished buffer to 8-bit pixels. The ready-made pictures go through
 * Once, which looks in a map shared by name and otherwise registers a picture whose drawing is put
 * off until its pixels are needed.
 */
#include "platform/ads/AdPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>

#include "engine/ui/TextureStore.h"

namespace platform {

using engine::Color;
using engine::Rect;
using engine::Vec2;

namespace {

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Signed distance (negative inside) from p to a rounded rectangle.
float RoundedRectDistance(Vec2 p, Rect r, float radius) {
    // A radius over half the shorter side would turn the inner box inside out, so it is cut to
    // that half. For a 100 x 40 rectangle with radius 10 the inner box has half sizes 40 and 10;
    // at the centre qx is -40 and qy is -10, which gives 0 - 10 - 10 = -20, the distance to the
    // nearest long side.
    radius = std::min({radius, r.width * 0.5f, r.height * 0.5f});
    const float hx = r.width * 0.5f - radius, hy = r.height * 0.5f - radius;
    const float qx = std::fabs(p.x - (r.x + r.width * 0.5f)) - hx;
    const float qy = std::fabs(p.y - (r.y + r.height * 0.5f)) - hy;
    const float outside = Length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Projects p onto the line through a and b and clamps the position to the segment, which is what
// gives Line its round ends. When a equals b, t stays 0 and the result is the distance to a, so a
// zero-length line draws a dot.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab{b.x - a.x, b.y - a.y}, ap{p.x - a.x, p.y - a.y};
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    const float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
    return Length({ap.x - ab.x * t, ap.y - ab.y * t});
}

// Reads pts[0] at once, so the list must not be empty; Polygon turns away lists of fewer than
// three points first.
Rect Bounds(const std::vector<Vec2>& pts) {
    float x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
    for (Vec2 p : pts) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Shared by Cached and Remember. Being a local static, the map is built on first use and holds its
// pictures until they are replaced or the program ends.
std::map<std::string, std::shared_ptr<const engine::Picture>>& Made() {
    static std::map<std::string, std::shared_ptr<const engine::Picture>> made;
    return made;
}

}  // namespace

Color AdPaint::At(float y) const {
    // A plain colour leaves y0 and y1 both 0 and ends here, which also keeps the division below
    // from dividing by zero.
    if (y1 <= y0) return top;
    return Color::Lerp(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f));
}

// Sizes below 1 become 1, so the buffer always holds a pixel. A 1200-pixel picture with a design
// width of 600 gets scale 2. The buffer's size is taken from w_ and h_, so it has to stay declared
// after them.
AdPainter::AdPainter(int widthPx, int heightPx, float designWidth)
    : w_(std::max(widthPx, 1)), h_(std::max(heightPx, 1)),
      scale_(designWidth > 0 ? static_cast<float>(std::max(widthPx, 1)) / designWidth : 1.0f),
      rgba_(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_) * 4, 0.0f) {}

// Source-over compositing on premultiplied values: the new colour is weighted by its alpha times
// coverage, and the old pixel keeps the rest. There is no bounds check here; Paint limits x and y
// to the picture.
void AdPainter::Blend(int x, int y, Color c, float coverage) {
    const float a = c.a * coverage;
    if (a <= 0.0f) return;
    float* px = &rgba_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)) * 4];
    const float keep = 1.0f - a;
    px[0] = c.r * a + px[0] * keep;
    px[1] = c.g * a + px[1] * keep;
    px[2] = c.b * a + px[2] * keep;
    px[3] = a + px[3] * keep;
}

// The box and pad are in design units, while the loops run over pixels and stop before x1 and y1.
// The pad must reach as far as the coverage function can be above zero outside the box, or the
// shape's edge is cut off straight.
template <class Coverage>
void AdPainter::Paint(Rect box, float pad, const AdPaint& paint, Coverage coverage) {
    const int x0 = std::max(0, static_cast<int>(std::floor((box.x - pad) * scale_)));
    const int y0 = std::max(0, static_cast<int>(std::floor((box.y - pad) * scale_)));
    const int x1 = std::min(w_, static_cast<int>(std::ceil((box.x + box.width + pad) * scale_)) + 1);
    const int y1 = std::min(h_, static_cast<int>(std::ceil((box.y + box.height + pad) * scale_)) + 1);
    for (int y = y0; y < y1; ++y) {
        const float py = (y + 0.5f) / scale_;
        // Gradients only run vertically, so one colour serves the whole row.
        const Color c = paint.At(py);
        for (int x = x0; x < x1; ++x) {
            const float cov = coverage(Vec2{(x + 0.5f) / scale_, py});
            if (cov > 0.0f) Blend(x, y, c, cov);
        }
    }
}

namespace {
// How much of a pixel an edge at this signed distance (in pixels) covers.
float Edge(float distancePx) { return std::clamp(0.5f - distancePx, 0.0f, 1.0f); }
}  // namespace

void AdPainter::FillAll(const AdPaint& paint) {
    Paint({0, 0, DesignWidth(), DesignHeight()}, 0, paint, [](Vec2) { return 1.0f; });
}

void AdPainter::Circle(Vec2 c, float radius, const AdPaint& paint) {
    const float s = scale_;
    Paint({c.x - radius, c.y - radius, radius * 2, radius * 2}, 1, paint, [=](Vec2 p) {
        return Edge((Length({p.x - c.x, p.y - c.y}) - radius) * s);
    });
}

void AdPainter::Ellipse(Vec2 c, Vec2 radii, const AdPaint& paint) {
    const float s = scale_;
    // The shorter radius turns the ratio k back into a length: with radii 100 and 20, a point 21
    // units straight above the centre has k = 1.05 and counts as 1 unit outside. Both radii must
    // be above zero, as they are divided by.
    const float rmin = std::min(radii.x, radii.y);
    Paint({c.x - radii.x, c.y - radii.y, radii.x * 2, radii.y * 2}, 1, paint, [=](Vec2 p) {
        // Scaled-circle distance: exact on the axes, close enough in between for a soft edge.
        const float k = Length({(p.x - c.x) / radii.x, (p.y - c.y) / radii.y});
        return Edge((k - 1.0f) * rmin * s);
    });
}

void AdPainter::RoundedRect(Rect r, float radius, const AdPaint& paint) {
    const float s = scale_;
    Paint(r, 1, paint, [=](Vec2 p) { return Edge(RoundedRectDistance(p, r, radius) * s); });
}

void AdPainter::SoftRoundedRect(Rect r, float radius, float blur, const AdPaint& paint) {
    blur = std::max(blur, 0.5f);
    Paint(r, blur, paint, [=](Vec2 p) {
        // The fade runs from `blur` inside the edge to `blur` outside it along a smoothstep curve.
        // With blur 10, a point 5 inside has t = 0.25 and coverage of about 0.84, and the edge
        // itself has 0.5.
        const float t = std::clamp((RoundedRectDistance(p, r, radius) + blur) / (2 * blur), 0.0f, 1.0f);
        return 1.0f - t * t * (3.0f - 2.0f * t);
    });
}

void AdPainter::Ring(Vec2 c, float radius, float width, const AdPaint& paint) {
    const float s = scale_, half = width * 0.5f;
    Paint({c.x - radius - half, c.y - radius - half, (radius + half) * 2, (radius + half) * 2}, 1, paint, [=](Vec2 p) {
        return Edge((std::fabs(Length({p.x - c.x, p.y - c.y}) - radius) - half) * s);
    });
}

void AdPainter::RoundedRing(Rect r, float radius, float width, const AdPaint& paint) {
    const float s = scale_, half = width * 0.5f;
    // The band reaches half its width beyond r, so the pad has to include that half.
    Paint(r, half + 1, paint, [=](Vec2 p) { return Edge((std::fabs(RoundedRectDistance(p, r, radius)) - half) * s); });
}

void AdPainter::Line(Vec2 a, Vec2 b, float width, const AdPaint& paint) {
    const float s = scale_, half = width * 0.5f;
    const Rect box{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    Paint(box, half + 1, paint, [=](Vec2 p) { return Edge((SegmentDistance(p, a, b) - half) * s); });
}

void AdPainter::Polygon(const std::vector<Vec2>& pts, const AdPaint& paint) {
    if (pts.size() < 3) return;
    const float s = scale_;
    Paint(Bounds(pts), 1, paint, [&pts, s](Vec2 p) {
        bool inside = false;
        float nearest = 1e30f;
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Vec2 a = pts[i], b = pts[j];
            // Each side crossed by a ray from p towards larger x flips `inside`, which is the
            // even-odd rule. The first test also rules out level sides, so the division never sees
            // equal heights. The distance to the nearest side then sets how soft the edge is.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
            nearest = std::min(nearest, SegmentDistance(p, a, b));
        }
        return Edge((inside ? -nearest : nearest) * s);
    });
}

void AdPainter::Star(Vec2 c, float outer, float inner, int points, const AdPaint& paint) {
    std::vector<Vec2> pts;
    const float pi = 3.14159265f;
    // Corners alternate between the outer and inner radius, starting with an outer one straight
    // up. Five points make ten corners 36 degrees apart.
    for (int i = 0; i < points * 2; ++i) {
        const float r = i % 2 ? inner : outer;
        const float angle = -pi / 2 + pi * static_cast<float>(i) / static_cast<float>(points);
        pts.push_back({c.x + r * std::cos(angle), c.y + r * std::sin(angle)});
    }
    Polygon(pts, paint);
}

// Call this last, since shapes painted afterwards would cover the cleared corners again. All four
// channels are scaled alike because the colours are premultiplied.
void AdPainter::ClipCorners(float radius) {
    const Rect all{0, 0, DesignWidth(), DesignHeight()};
    for (int y = 0; y < h_; ++y) {
        for (int x = 0; x < w_; ++x) {
            const float k = Edge(RoundedRectDistance({(x + 0.5f) / scale_, (y + 0.5f) / scale_}, all, radius) * scale_);
            if (k >= 1.0f) continue;
            float* px =
                &rgba_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)) * 4];
            for (int i = 0; i < 4; ++i) px[i] *= k;
        }
    }
}

// Unlike Later, this converts the pixels now, so painting done afterwards does not show in the
// picture.
std::shared_ptr<const engine::Picture> AdPainter::ToPicture(const std::string& name) const {
    const engine::TextureId id = engine::TextureStore::Instance().Create(name, w_, h_, Bytes());
    return engine::Picture::FromTexture(name, id, Rect{0, 0, static_cast<float>(w_), static_cast<float>(h_)});
}

std::shared_ptr<const engine::Picture> AdPainter::Later(const std::string& name, int widthPx, int heightPx,
                                                        std::function<std::vector<std::uint8_t>()> make) {
    const engine::TextureId id = engine::TextureStore::Instance().Create(name, widthPx, heightPx, {}, std::move(make));
    return engine::Picture::FromTexture(name, id,
                                        Rect{0, 0, static_cast<float>(widthPx), static_cast<float>(heightPx)});
}

std::vector<std::uint8_t> AdPainter::Bytes() const {
    std::vector<std::uint8_t> out(rgba_.size());
    for (std::size_t i = 0; i < rgba_.size(); i += 4) {
        const float a = rgba_[i + 3];
        // Undoes the premultiplication. A half-covered white pixel holds 0.5 in every channel and
        // comes out as 255, 255, 255, 128; a pixel with almost no alpha gets black instead of a
        // division by zero.
        const float inv = a > 1e-6f ? 1.0f / a : 0.0f;
        for (int k = 0; k < 3; ++k) {
            out[i + k] = static_cast<std::uint8_t>(std::clamp(rgba_[i + k] * inv, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
        out[i + 3] = static_cast<std::uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
    return out;
}

std::shared_ptr<const engine::Picture> AdPainter::Cached(const std::string& name) {
    auto it = Made().find(name);
    // Tests empty the texture store between cases; a picture whose texture went is drawn again.
    if (it == Made().end() || !engine::TextureStore::Instance().Get(it->second->texture)) return nullptr;
    return it->second;
}

std::shared_ptr<const engine::Picture> AdPainter::Plate(int widthPx, int heightPx, int radiusPx) {
    const int w = std::max(widthPx, 2), h = std::max(heightPx, 2);
    const std::string name =
        "ads/plate_" + std::to_string(w) + "x" + std::to_string(h) + "_" + std::to_string(radiusPx);
    // The design width equals the pixel width, so the scale is 1 and the lambda can work in
    // pixels.
    return Once(name, w, h, static_cast<float>(w), [=](AdPainter& p) {
        p.RoundedRect({0, 0, static_cast<float>(w), static_cast<float>(h)}, static_cast<float>(radiusPx),
                      Color::White());
    });
}

std::shared_ptr<const engine::Picture> AdPainter::Shadow(int widthPx, int heightPx, int radiusPx, int blurPx) {
    const int w = std::max(widthPx, 4), h = std::max(heightPx, 4);
    // The limit keeps the inset rectangle at least half the picture's size, and the minimum size
    // of 4 keeps the upper bound from falling below 1. A 40 x 40 shadow with blur 20 uses 10: the
    // shape is inset by 10 on each side and its fade reaches zero just at the picture's border.
    const float b = static_cast<float>(std::clamp(blurPx, 1, std::min(w, h) / 4));
    const std::string name = "ads/shadow_" + std::to_string(w) + "x" + std::to_string(h) + "_" +
                             std::to_string(radiusPx) + "_" + std::to_string(blurPx);
    return Once(name, w, h, static_cast<float>(w), [=](AdPainter& p) {
        p.SoftRoundedRect({b, b, w - 2 * b, h - 2 * b}, static_cast<float>(radiusPx), b, Color::White());
    });
}

std::shared_ptr<const engine::Picture> AdPainter::Gradient(Color top, Color bottom) {
    char name[96];
    // Alpha is not in the name and channels are rounded to three decimals, so colours that differ
    // only there share one picture.
    std::snprintf(name, sizeof name, "ads/gradient_%.3f_%.3f_%.3f_%.3f_%.3f_%.3f", top.r, top.g, top.b, bottom.r,
                  bottom.g, bottom.b);
    return Once(name, 4, 256, 4.0f, [=](AdPainter& p) { p.FillAll(AdPaint(top, bottom, 0, p.DesignHeight())); });
}

void AdPainter::Remember(const std::string& name, std::shared_ptr<const engine::Picture> picture) {
    Made()[name] = std::move(picture);
}

}  // namespace platform
