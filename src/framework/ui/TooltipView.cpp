/*
 * Each late update picks one tooltip, shows or hides the plate for it, then counts down the time
 * of a pointed-out control. Target ranks the sources: keyboard focus, then the mouse once it has
 * rested long enough, then ShowFor. Show records what is on the plate, and Target reads that on
 * the next frame to skip the wait between neighbouring controls. Place measures the text and sets
 * the plate beside the control.
 */
#include "framework/ui/TooltipView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputRouter.h"

namespace Tallowcraft {

using engine::LayoutRect;
using engine::Vec2;

Tooltip* TooltipView::Target() {
    // The keyboard first: the ring shows what Enter would press, and it says so at once.
    if (FocusNavigator* f = focus.Get(); f && f->RingShown()) {
        if (engine::Button* b = f->Focused()) {
            if (Tooltip* tip = Tooltip::Of(&b->Object())) return tip;
        }
    }
    const std::optional<Vec2> at = engine::InputRouter::Instance().HoverPosition();
    Tooltip* under = nullptr;
    if (at) {
        if (engine::Graphic* top = engine::InputRouter::Instance().Raycast(*at)) under = Tooltip::Of(&top->Object());
    }
    if (under != hovered.Get()) {
        hovered = under;
        hoveredFor = 0.0f;
        // Moving from one control to the next keeps the tooltips coming without a new wait.
        if (under && shown) hoveredFor = hoverDelay;
    } else if (under) {
        hoveredFor += engine::Time::UnscaledDelta();
    }
    if (under && hoveredFor >= hoverDelay) return under;
    if (pointed && pointedFor > 0.0f) return pointed.Get();
    return nullptr;
}

void TooltipView::ShowFor(Tooltip& tip, float seconds) {
    pointed = &tip;
    pointedFor = seconds;
}

void TooltipView::OnLateUpdate() {
    Show(Target());
    // Lowered only after Show, so a time shorter than one frame still gets its tooltip a turn.
    pointedFor = std::max(0.0f, pointedFor - engine::Time::UnscaledDelta());
}

void TooltipView::Show(Tooltip* tip) {
    LayoutRect* plate = panel.Get();
    engine::TextLabel* text = label.Get();
    const LayoutRect* control = tip ? LayoutRect::Of(tip->Object()) : nullptr;
    if (!plate || !text || !control || !tip->Object().ActiveInHierarchy()) {
        // Clearing this makes the next hover wait the full delay again.
        shown = nullptr;
        if (plate && plate->Object().ActiveSelf()) plate->Object().SetActive(false);
        return;
    }
    shown = tip;
    text->SetText(tip->text);
    if (!plate->Object().ActiveSelf()) plate->Object().SetActive(true);
    Place(*control);
}

void TooltipView::Place(const LayoutRect& control) {
    LayoutRect& plate = *panel;
    const LayoutRect* area = plate.Object().Parent() ? LayoutRect::Of(*plate.Object().Parent()) : nullptr;
    if (!area) return;
    // The plate hugs its text at the size it is drawn (the player's text size included).
    const engine::TextLabel::Laid laid = label->LayOut(label->GrownFontSize(), -1.0f);
    // Rounded up so the text is not cut short: a laid width of 100.2 with the default padding
    // gives 101 + 28 * 2 = 157.
    const Vec2 size{std::ceil(laid.width) + padding.x * 2.0f, std::ceil(laid.height) + padding.y * 2.0f};
    plate.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    plate.SetPivot({0.5f, 0.5f});
    plate.SetSizeDelta(size);

    // The control's box in the area's own units.
    const engine::Affine2D toArea = area->WorldMatrix().Inverse();
    Vec2 corners[4];
    control.GetWorldCorners(corners);
    // The box starts inside out, so the first corner sets both ends. Using all four corners keeps
    // it right for a rotated control.
    Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (const Vec2& c : corners) {
        const Vec2 p = toArea.Apply(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const engine::Rect bounds = area->GetRect();
    float y = hi.y + gap + size.y * 0.5f;
    // With the control's top at 300, a gap of 14 and a plate 50 high, the centre is 339 and the
    // top edge 364; if that passes yMax, the plate goes below.
    if (y + size.y * 0.5f > bounds.yMax()) y = lo.y - gap - size.y * 0.5f;
    const float half = size.x * 0.5f;
    // The upper limit is kept from falling under the lower one, since std::clamp is undefined when
    // they cross. A plate too wide for the area lines up at the left.
    const float x = std::clamp((lo.x + hi.x) * 0.5f, bounds.xMin() + half + gap,
                               std::max(bounds.xMin() + half + gap, bounds.xMax() - half - gap));
    // The anchors sit at the area's middle, so the position is given relative to its centre.
    plate.SetAnchoredPosition(Vec2{x, y} - bounds.center());
    // Over everything else under its parent.
    plate.Object().SetAsLastSibling();
}

}  // namespace Tallowcraft
