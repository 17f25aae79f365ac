#pragma once
// A value between minValue and maxValue shown by a fill rect (its anchors span the filled part
// of its parent) and an optional handle. Dragging on the slider sets the value when interactable.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class LayoutRect;

class Slider : public Component,
               public IPointerDownHandler,
               public IDragHandler,
               public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<LayoutRect> fillRect;
    Ref<LayoutRect> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    UIEvent<float> onValueChanged;

    float Value() const { return value_; }
    // Clamped to the range (and rounded with wholeNumbers); raises onValueChanged when it changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    void OnEnable() override { UpdateVisuals(); }
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData&) override {}
    void VisitRefs(RefVisitor& v) override {
        v(fillRect);
        v(handleRect);
    }

    void UpdateVisuals();

private:
    void Set(float v, bool notify);
    void UpdateFromPointer(const PointerEventData& e);
    float value_ = 0.0f;
};

}  // namespace engine
