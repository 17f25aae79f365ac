#pragma once
// Keeps its object's image a rounded plate (or a plate's soft shadow, or a shadowed disc) of
// exactly the size it shows on screen, in pixels: the picture is drawn again whenever the rect's
// size or its scale changes. Corners keep their radius at any size without nine-slicing, and no
// translucent picture is ever stretched, which the software renderer pays for by the pixel.
// Radius, blur and drop are layout units.

#include <memory>

#include "engine/core/Math.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Picture.h"

namespace Lexiweave {

class RoundedPlate : public engine::RectSizeWatcher {
public:
    enum class Shape {
        // A rounded rectangle (with blur: its soft shadow).
        Plate,
        // A disc over its own soft shadow, `blur` units of margin around it, the shadow `drop`
        // units lower; discColor and shadowColor are drawn in (the image stays white).
        ShadowedDisc,
        // A disc, and a ring `lineWidth` units wide, filling the rect's smaller side.
        Disc,
        Ring,
        // The rim of a rounded rectangle, `lineWidth` units wide inside its edge.
        Outline,
    };
    Shape shape = Shape::Plate;
    // Corner radius in layout units.
    float radius = 20.0f;
    // 0 for a crisp plate; otherwise the width of a shadow's soft edge.
    float blur = 0.0f;
    float drop = 0.0f;
    float lineWidth = 8.0f;
    // A crisp plate (no blur) drawn as nine slices of a small picture instead of one picture of
    // its own size: the corners stay pixel for pixel, and the opaque middle is copied rather than
    // blended, which a long list of cards needs from the software renderer.
    bool sliced = false;
    engine::Color discColor{1, 1, 1, 1};
    engine::Color shadowColor{0, 0, 0, 0.4f};

    // Draws the picture for the rect's present size now.
    void Refresh();

    void OnRectSizeChanged() override { Refresh(); }
    void OnEnable() override { Refresh(); }
    // A new scale (a board's tile size, a resized window) also asks for a picture of the size
    // now shown, once the scale has settled: while a scale animation runs the picture drawn last
    // is stretched, so an animation does not draw (and keep) a picture for every frame's size.
    void OnLateUpdate() override;

    // The small picture a sliced plate of this corner radius (pixels) shows at this scale.
    static std::shared_ptr<const engine::Picture> SlicedPlate(int radiusPixels, float pixelsPerUnit);

private:
    bool Drawn() const;

    engine::Vec2 drawnScale{0.0f, 0.0f};
    engine::Vec2 seenScale{0.0f, 0.0f};
};

}  // namespace Lexiweave
