#pragma once
// An on/off slide switch: a handle in a slide area, on at the right half, off at the left. A tap
// anywhere on it (the handle too) flips it. A drag, from the track or from the handle, sets it to
// the half the pointer is over, sliding the handle there; with handleFollowsMouse the handle
// follows the pointer and the half it is let go over decides. The handle's colour and the "on"
// and "off" captions follow the handle's position.

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/TextLabel.h"
#include "framework/ui/UIComponentBase.h"

namespace Tallowcraft {

class ToggleSlider : public UIComponentBase,
                     public engine::IPointerDownHandler,
                     public engine::IInitializePotentialDragHandler,
                     public engine::IDragHandler,
                     public engine::IPointerUpHandler {
public:
    bool defaultIsOn = true;
    engine::Ref<engine::LayoutRect> handle;
    engine::Ref<engine::LayoutRect> handleSlideArea;
    // Seconds the handle takes to slide; 0 makes it jump.
    float handleAnimSpeed = 0.0f;
    bool handleFollowsMouse = false;
    engine::Ref<engine::Graphic> handleColorGraphic;
    engine::Color handleOnColor{1, 1, 1, 1};
    engine::Color handleOffColor{1, 1, 1, 1};
    engine::Ref<engine::TextLabel> onText;
    engine::Ref<engine::TextLabel> offText;
    engine::Ref<engine::Camera> canvasCamera;
    bool isHandleMoving = false;
    bool isHandleAnimating = false;

    bool IsOn() const { return isOn; }
    // Called with the value on every SetToggle, changed or not.
    std::function<void(bool)> OnValueChanged;

    void SetToggle(bool on, bool animate);
    void Toggle() { SetToggle(!isOn, true); }
    // The look for a handle position t from 0 (off) to 1 (on).
    void SetUI(float t);

    void OnStart() override;
    void OnUpdate() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnInitializePotentialDrag(engine::PointerEventData&) override {}
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void VisitRefs(engine::RefVisitor& v) override;

    // A drag that began on the handle, which hands it on (the slider itself never sees it).
    void BeginHandleDrag();
    void HandleDrag(engine::PointerEventData& e) { HandlePosition(e.position, false); }
    void EndHandleDrag(engine::PointerEventData& e);

private:
    float SlideWidth() const;
    void HandlePosition(engine::Vec2 screen, bool ended);

    bool isOn = true;
    bool handleDragging = false;
};

// Sits on the switch's handle and takes the drags that start on it, so that they do not reach
// the containers behind it (a scroll view); it hands them to its switch.
class ToggleSliderHandle : public engine::Component,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler {
public:
    void OnBeginDrag(engine::PointerEventData&) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

private:
    ToggleSlider* Slider() const;
};

}  // namespace Tallowcraft
