/*
 * Turns pointer events into onDown and onUp calls, with held_ remembering the press between them
 * and choosing the tint.
 */
#include "framework/ui/HoldControl.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace Lexiweave {

using engine::Color;

void HoldControl::OnPointerDown(engine::PointerEventData&) {
    held_ = true;
    Tint();
    if (onDown) onDown();
}

void HoldControl::OnPointerUp(engine::PointerEventData&) {
    held_ = false;
    Tint();
    if (onUp) onUp();
}

void HoldControl::OnDisable() {
    // Only a held control reports a release here; disabling an idle one leaves onUp uncalled.
    if (held_ && onUp) onUp();
    held_ = false;
    Tint();
}

void HoldControl::Tint() {
    engine::Graphic* g = face.Get();
    auto* image = GetComponent<engine::Image>();
    if (g == nullptr) return;
    const bool off = image != nullptr && !image->raycastTarget;
    // Grey wins over the held tint.
    g->tint = off ? Color{0.6f, 0.6f, 0.65f, 0.6f} : held_ ? Color{0.8f, 0.8f, 0.85f, 1} : Color::White();
}

}  // namespace Lexiweave
