/*
 * Turns pointer events into an on/off state and moves the handle to match. Events on the track
 * come straight to the slider, while drags that start on the handle reach ToggleSliderHandle,
 * which passes them up; both kinds of drag end in HandlePosition. SetToggle is the one place that
 * changes the state, and it reports the value before it moves the handle. While the handle is held
 * or sliding, each update mixes the colour and captions from its position.
 */
#include "framework/ui/ToggleSlider.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "framework/foundation/Utilities.h"
#include "framework/ui/UIAnimation.h"

namespace Tallowcraft {

void ToggleSlider::VisitRefs(engine::RefVisitor& v) {
    UIComponentBase::VisitRefs(v);
    v(handle)(handleSlideArea)(handleColorGraphic)(onText)(offText)(canvasCamera);
}

float ToggleSlider::SlideWidth() const { return handleSlideArea ? handleSlideArea->Width() : 0.0f; }

void ToggleSlider::OnStart() {
    canvasCamera = Utilities::GetCanvasCamera(&Object());
    SetToggle(defaultIsOn, false);
    // SetToggle returns early when there is no handle, so the look is set here for that case too.
    SetUI(isOn ? 1.0f : 0.0f);
}

void ToggleSlider::SetUI(float t) {
    if (engine::Graphic* g = handleColorGraphic.Get())
        g->SetColor(engine::Color::Lerp(handleOffColor, handleOnColor, t));
    if (engine::TextLabel* label = onText.Get()) label->SetColor(label->GetColor().WithAlpha(t));
    if (engine::TextLabel* label = offText.Get()) label->SetColor(label->GetColor().WithAlpha(1.0f - t));
}

void ToggleSlider::SetToggle(bool on, bool animate) {
    isOn = on;
    if (OnValueChanged) OnValueChanged(on);
    engine::LayoutRect* rt = handle.Get();
    if (!rt) return;
    // Positions are measured from the middle of the slide area: a slide width of 100 puts the
    // handle at 50 for on and at -50 for off.
    const float target = SlideWidth() * (on ? 0.5f : -0.5f);
    if (animate && handleAnimSpeed > 0.0f) {
        UIAnimation* slide = UIAnimation::PositionX(*rt, target, handleAnimSpeed);
        slide->style = UIAnimation::Style::EaseOut;
        isHandleAnimating = true;
        engine::Ref<ToggleSlider> self(this);
        slide->SetOnAnimationFinished([self](engine::SceneObject&) {
            if (!self) return;
            self->isHandleAnimating = false;
            // isOn is read when the slide ends, so a flip made in the meantime gives the look of
            // the newest value.
            self->SetUI(self->isOn ? 1.0f : 0.0f);
        });
        slide->Play();
    } else {
        rt->SetAnchoredPosition({target, 0.0f});
        SetUI(on ? 1.0f : 0.0f);
    }
}

void ToggleSlider::OnUpdate() {
    if (!isHandleMoving && !isHandleAnimating) return;
    const float w = SlideWidth();
    // A width of 0, as before the area has a size, would divide by zero below.
    if (w <= 0.0f || !handle) return;
    // Maps the handle's range to 0..1: with a width of 100, x = -50 gives 0, x = 0 gives 0.5 and x
    // = 50 gives 1.
    SetUI((handle->AnchoredPosition().x + w * 0.5f) / w);
}

void ToggleSlider::OnPointerDown(engine::PointerEventData& e) {
    isHandleMoving = true;
    // Nothing is decided at the press: it may be a tap or the start of a drag.
    if (handleFollowsMouse) HandlePosition(e.position, false);
}

void ToggleSlider::OnDrag(engine::PointerEventData& e) { HandlePosition(e.position, false); }

void ToggleSlider::OnPointerUp(engine::PointerEventData& e) {
    // The handle took the drag: the press ends here but the drag goes on through the handle.
    if (handleDragging) return;
    isHandleMoving = false;
    if (e.dragging) {
        HandlePosition(e.position, true);
    } else {
        // A tap flips the switch wherever it lands, the handle included.
        Toggle();
    }
}

void ToggleSlider::BeginHandleDrag() {
    handleDragging = true;
    isHandleMoving = true;
}

void ToggleSlider::EndHandleDrag(engine::PointerEventData& e) {
    handleDragging = false;
    isHandleMoving = false;
    HandlePosition(e.position, true);
}

void ToggleSlider::HandlePosition(engine::Vec2 screen, bool ended) {
    engine::LayoutRect* area = handleSlideArea.Get();
    if (!area) return;
    engine::Vec2 local;
    if (!area->ScreenPointToLocalPoint(screen, canvasCamera.Get(), local)) return;
    const float w = SlideWidth();
    const float x = std::clamp(local.x, -w * 0.5f, w * 0.5f);
    if (!ended && handleFollowsMouse) {
        if (handle) handle->SetAnchoredPosition({x, 0.0f});
        return;
    }
    // The exact middle counts as off. SetToggle is called only on a change, so drag events that
    // stay within one half neither restart the slide nor report the value again.
    const bool on = x > 0.0f;
    if (on != isOn) SetToggle(on, true);
}

// Searches upward from the parent, so the handle may sit several levels below its slider. With no
// slider above it the result is null and the callers drop the event.
ToggleSlider* ToggleSliderHandle::Slider() const {
    for (engine::SceneObject* o = Object().Parent(); o; o = o->Parent()) {
        if (auto* slider = o->GetComponent<ToggleSlider>()) return slider;
    }
    return nullptr;
}

void ToggleSliderHandle::OnBeginDrag(engine::PointerEventData&) {
    if (ToggleSlider* slider = Slider()) slider->BeginHandleDrag();
}

void ToggleSliderHandle::OnDrag(engine::PointerEventData& e) {
    if (ToggleSlider* slider = Slider()) slider->HandleDrag(e);
}

void ToggleSliderHandle::OnEndDrag(engine::PointerEventData& e) {
    if (ToggleSlider* slider = Slider()) slider->EndHandleDrag(e);
}

}  // namespace Tallowcraft
