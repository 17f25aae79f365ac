#pragma once
// A name that shows beside a control: while the mouse rests on it, while the keyboard's focus ring
// is on it, or for a while when something asks (a lesson pointing it out). The bubble is the
// scene's object; the tooltip fades it in and out.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/ui/FocusNavigator.h"

namespace Tallowcraft {

class Tooltip : public engine::Component {
public:
    // Shown and hidden with its group alpha; it takes no input.
    engine::Ref<engine::SceneObject> bubble;
    // Whose ring counts as focus; none: focus is not looked at.
    engine::Ref<FocusNavigator> focus;
    // Seconds the mouse rests on the control before the name shows.
    float hoverDelay = 0.35f;
    float fadeSeconds = 0.15f;

    // Shows the name for `seconds` from now, whatever the pointer does.
    void ShowFor(float seconds);
    // The mouse is over the control (nothing lies over it there).
    bool Hovered() const;
    bool Focused() const;
    // Whether the name is showing or on its way in.
    bool Showing() const { return wanted; }

    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    void VisitRefs(engine::RefVisitor& v) override { v(bubble)(focus); }

private:
    void SetAlpha(float alpha);

    float hoveredFor = 0.0f;
    float shownFor = 0.0f;
    bool wanted = false;
};

}  // namespace Tallowcraft

namespace Lexiweave {
using Tallowcraft::Tooltip;
}
