#pragma once
// A small vector painter for the ads' pictures: anti-aliased circles, ellipses, rounded
// rectangles, rings, round-capped lines and polygons, filled with a colour or a vertical
// gradient, composited over each other. Shapes are given in design units (the picture's width
// is `designWidth` units), so one drawing serves every screen size; the picture is rasterised
// at exactly the pixel size it shows at.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Picture.h"

namespace platform {

// A colour, or a vertical gradient from `top` at y0 to `bottom` at y1 (design units, y down).
struct AdPaint {
    engine::Color top;
    engine::Color bottom;
    float y0 = 0.0f;
    float y1 = 0.0f;

    AdPaint(engine::Color c) : top(c), bottom(c) {}  // NOLINT: a colour is a paint
    AdPaint(engine::Color t, engine::Color b, float from, float to) : top(t), bottom(b), y0(from), y1(to) {}
    engine::Color At(float y) const;
};

class AdPainter {
public:
    // widthPx x heightPx pixels, transparent; coordinates run from (0, 0) at the top left to
    // (designWidth, designWidth * heightPx / widthPx), y down.
    AdPainter(int widthPx, int heightPx, float designWidth);

    int WidthPx() const { return w_; }
    int HeightPx() const { return h_; }
    float DesignHeight() const { return h_ / scale_; }
    float DesignWidth() const { return w_ / scale_; }

    void FillAll(const AdPaint& paint);
    void Circle(engine::Vec2 centre, float radius, const AdPaint& paint);
    void Ellipse(engine::Vec2 centre, engine::Vec2 radii, const AdPaint& paint);
    void RoundedRect(engine::Rect r, float radius, const AdPaint& paint);
    void Ring(engine::Vec2 centre, float radius, float width, const AdPaint& paint);
    // The outline of a rounded rectangle, centred on its edge.
    void RoundedRing(engine::Rect r, float radius, float width, const AdPaint& paint);
    // A line `width` units thick with round ends.
    void Line(engine::Vec2 a, engine::Vec2 b, float width, const AdPaint& paint);
    // Any simple or self-crossing outline (even-odd rule).
    void Polygon(const std::vector<engine::Vec2>& points, const AdPaint& paint);
    void Star(engine::Vec2 centre, float outer, float inner, int points, const AdPaint& paint);
    // A soft shadow under a rounded rectangle: its edge fades over `blur` units.
    void SoftRoundedRect(engine::Rect r, float radius, float blur, const AdPaint& paint);
    // Keeps only what lies inside a rounded rectangle covering the whole picture.
    void ClipCorners(float radius);

    // The pixels as a picture in the texture store under `name`.
    std::shared_ptr<const engine::Picture> ToPicture(const std::string& name) const;
    // The pixels as RGBA8 bytes, straight alpha, rows top to bottom.
    std::vector<std::uint8_t> Bytes() const;
    // A picture whose pixels `make` makes when they are first needed.
    static std::shared_ptr<const engine::Picture> Later(const std::string& name, int widthPx, int heightPx,
                                                        std::function<std::vector<std::uint8_t>()> make);

    // Pictures are drawn once per name and size; later calls return the same picture while its
    // texture lives.
    static std::shared_ptr<const engine::Picture> Cached(const std::string& name);
    static void Remember(const std::string& name, std::shared_ptr<const engine::Picture> picture);
    // A picture once per name: `paint` fills a fresh painter of this size when the picture is
    // first drawn (and again should a second renderer need it), so it keeps copies of what it
    // reads, never references to its caller's locals.
    template <class Paint>
    static std::shared_ptr<const engine::Picture> Once(const std::string& name, int widthPx, int heightPx,
                                                       float designWidth, Paint paint) {
        if (auto made = Cached(name)) return made;
        auto picture = Later(name, widthPx, heightPx, [=] {
            AdPainter painter(widthPx, heightPx, designWidth);
            paint(painter);
            return painter.Bytes();
        });
        Remember(name, picture);
        return picture;
    }

    // White shapes in pixels, tinted by the images that show them.
    static std::shared_ptr<const engine::Picture> Plate(int widthPx, int heightPx, int radiusPx);
    static std::shared_ptr<const engine::Picture> Shadow(int widthPx, int heightPx, int radiusPx, int blurPx);
    // An opaque top-to-bottom gradient, small: it is meant to be stretched.
    static std::shared_ptr<const engine::Picture> Gradient(engine::Color top, engine::Color bottom);

private:
    // Calls blend for every pixel whose centre may lie within `pad` units of the box.
    template <class Coverage>
    void Paint(engine::Rect box, float pad, const AdPaint& paint, Coverage coverage);
    void Blend(int x, int y, engine::Color c, float coverage);

    int w_;
    int h_;
    float scale_;              // pixels per design unit
    std::vector<float> rgba_;  // premultiplied
};

}  // namespace platform
