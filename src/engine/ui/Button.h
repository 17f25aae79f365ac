#pragma once
// A button: a click when the pointer is released over the same button it was pressed on, while
// the button and every group above it are interactable. Its target graphic is tinted by state.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    bool interactable = true;
    // The graphic tinted by state; the button's own graphic when none is set.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    UIEvent<> onClick;

    // Its own switch and every enclosing group's.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnLateUpdate() override { ApplyTint(); }
    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;
    void VisitRefs(RefVisitor& v) override { v(targetGraphic); }

    // Raises the click as a press would (keyboard shortcuts, scripts).
    void Press();

private:
    Graphic* Target() const;
    void ApplyTint();
    bool pressed_ = false;
};

}  // namespace engine
