#pragma once
// Shows the tooltip of what the player points at: at once for the button the keyboard's focus
// ring is on, after a short rest for the one under the mouse (a press puts it away). The panel
// is a plate with a label that hugs the text, laid over everything, placed above the control (below
// when there is no room above) and kept inside the screen.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "framework/ui/FocusNavigator.h"
#include "framework/ui/Tooltip.h"

namespace Tallowcraft {

class TooltipView : public engine::Component {
public:
    // The plate, a child of a rect that covers the screen; inactive while nothing is shown.
    engine::Ref<engine::LayoutRect> panel;
    engine::Ref<engine::TextLabel> label;
    engine::Ref<FocusNavigator> focus;
    // Seconds the mouse rests on a control before its tooltip shows.
    float hoverDelay = 0.5f;
    // Room around the text inside the plate, and between the plate and its control.
    engine::Vec2 padding{28, 14};
    float gap = 14.0f;

    // The tooltip on show; none when the panel is hidden.
    Tooltip* Shown() const { return shown.Get(); }
    // Shows a control's tooltip for `seconds` by itself (a lesson pointing the control out), while
    // neither the focus ring nor the mouse asks for another.
    void ShowFor(Tooltip& tip, float seconds);

    void OnLateUpdate() override;
    void VisitRefs(engine::RefVisitor& v) override { v(panel)(label)(focus)(hovered)(shown)(pointed); }

private:
    Tooltip* Target();
    void Show(Tooltip* tip);
    void Place(const engine::LayoutRect& control);

    engine::Ref<Tooltip> hovered;
    float hoveredFor = 0.0f;
    engine::Ref<Tooltip> shown;
    engine::Ref<Tooltip> pointed;
    float pointedFor = 0.0f;
};

}  // namespace Tallowcraft

namespace Lexiweave {
using Tallowcraft::TooltipView;
}
