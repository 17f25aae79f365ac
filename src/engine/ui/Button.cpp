/*
 * Turns pointer events into a pressed flag and a click event, and picks the target graphic's tint
 * afresh from the current state.
 */
#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GroupAlpha.h"

namespace engine {

bool Button::IsInteractable() const { return interactable && GroupAlpha::InteractableFor(Object()); }

Graphic* Button::Target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return Object().GetComponent<Graphic>();
}

void Button::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyTint();
}

void Button::OnPointerUp(PointerEventData&) {
    // No interactable check here: a button switched off while held must still drop its pressed
    // state.
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnDisable() {
    pressed_ = false;
    ApplyTint();
}

void Button::ApplyTint() {
    Graphic* g = Target();
    if (!g) return;
    // Disabled wins over pressed, so a button switched off while held shows the disabled colour at
    // once.
    if (!IsInteractable()) g->tint = colors.disabledColor;
    else if (pressed_) g->tint = colors.pressedColor;
    else g->tint = colors.normalColor;
}

}  // namespace engine
