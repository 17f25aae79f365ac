/*
 * Builds the pieces ad views are made of: child objects placed by an anchored rect, rounded
 * plates, a focus ring and text labels. Sizes arrive in layout units, and ppu (pixels per unit)
 * turns them into the pixel size a picture is drawn at. The plate and the ring read that size back
 * from the object's own rect, so the rect must have its size before they are added.
 */
#include "platform/ads/AdUiParts.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/io/File.h"
#include "engine/io/Resources.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "platform/ads/AdPainter.h"

namespace platform::adui {

using engine::Color;
using engine::LayoutRect;
using engine::SceneObject;
using engine::Vec2;

// Rounds to the nearest pixel, then raises to 2: 10.4 units at 1.5 is 15.6 and gives 16, while a
// size or radius of 0 gives 2.
int Px(float units, float ppu) { return std::max(2, static_cast<int>(std::lround(units * ppu))); }

SceneObject* Node(SceneObject& parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
    SceneObject* o = parent.GetScene().CreateObject(name, &parent);
    engine::RectSpec s;
    // With both anchors on one point the rect does not stretch with its parent, so sizeDelta is
    // the full size, which Plate and FocusRing rely on.
    s.anchorMin = s.anchorMax = anchor;
    s.pivot = pivot;
    s.anchoredPosition = pos;
    s.sizeDelta = size;
    LayoutRect::Ensure(*o).SetSpec(s);
    return o;
}

SceneObject* Centered(SceneObject& parent, const char* name, Vec2 pos, Vec2 size) {
    return Node(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
}

engine::Image* Plate(SceneObject& o, float radius, Color c, float ppu) {
    const Vec2 size = LayoutRect::Ensure(o).SizeDelta();
    auto* img = o.AddComponent<engine::Image>();
    img->SetPicture(AdPainter::Plate(Px(size.x, ppu), Px(size.y, ppu), Px(radius, ppu)));
    img->SetColor(c);
    return img;
}

std::shared_ptr<engine::Font> BoldFont() {
    static std::shared_ptr<engine::Font> bold;
    // No real root equals this, so the first call tries the file. After that a failed load is
    // remembered too, and only a changed root brings another try.
    static std::string triedRoot = "\n";
    if (triedRoot != engine::Resources::Root()) {
        triedRoot = engine::Resources::Root();
        auto path = engine::Resources::PathOf("fonts/DejaVuSans-Bold.ttf");
        bold = path && engine::File::Exists(*path) ? engine::Font::Load(*path) : nullptr;
    }
    return bold ? bold : engine::Font::Default();
}

SceneObject* FocusRing(SceneObject& control, float radius, float ppu) {
    static constexpr float kMargin = 14.0f;
    static constexpr float kWidth = 7.0f;
    static constexpr Color kColor = Color::FromHex(0xFFC933);
    SceneObject* ring = control.GetScene().CreateObject("FocusRing", &control);
    LayoutRect& rect = LayoutRect::Ensure(*ring);
    rect.Stretch();
    rect.SetSizeDelta({kMargin * 2, kMargin * 2});
    // The stretched ring's own size delta holds just the margins, so the picture is sized from the
    // control: 100 by 40 becomes 128 by 68.
    const Vec2 size = LayoutRect::Ensure(control).SizeDelta() + Vec2{kMargin * 2, kMargin * 2};
    const int w = Px(size.x, ppu), h = Px(size.y, ppu);
    auto* image = ring->AddComponent<engine::Image>();
    image->raycastTarget = false;
    image->SetPicture(AdPainter::Once(
        "ads/focus_" + std::to_string(w) + "x" + std::to_string(h) + "_" + std::to_string(static_cast<int>(radius)), w,
        h, size.x, [size, radius](AdPainter& p) {
            // Insets the outline by half its stroke on each side. A control radius of 20 gives 20
            // + 14 - 3.5 = 30.5.
            const float half = kWidth * 0.5f;
            p.RoundedRing({half, half, size.x - kWidth, size.y - kWidth}, radius + kMargin - half, kWidth, kColor);
        }));
    ring->SetActive(false);
    return ring;
}

engine::TextLabel* Label(SceneObject& o, const std::string& text, int size, Color c, bool bold,
                         engine::TextAnchor align) {
    auto* label = o.AddComponent<engine::TextLabel>();
    if (bold) label->SetFont(BoldFont());
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(c);
    label->SetAlignment(align);
    return label;
}

}  // namespace platform::adui
