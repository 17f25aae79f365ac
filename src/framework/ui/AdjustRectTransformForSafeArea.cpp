/*
 * Moves the lower and upper edges of a layout rect so that it stays inside the screen's safe area.
 * OnStart fits it once and subscribes to the ad signals, whose handlers fit it again; OnLateUpdate
 * refits when the safe area, screen height or canvas scale differs from the last fit. A listener
 * id of zero means "not subscribed", which lets the removal code run at any time.
 */
#include "framework/ui/AdjustRectTransformForSafeArea.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Screen.h"
#include "framework/foundation/Utilities.h"
#include "framework/ui/AdsSignals.h"

namespace Tallowcraft {

// The result is a pair, not a point: x is the lower edge's offset, y the upper edge's, negative
// because that edge moves down. With height 2400, a safe area from 60 to 2300 and scale 2, the
// insets are 60 and 100 pixels, giving {30, -50}. Dividing by the scale turns pixels into canvas
// units.
engine::Vec2 AdjustRectTransformForSafeArea::EdgeOffsets(engine::Rect safeArea, float height, float scale) {
    if (scale <= 0.0f) scale = 1.0f;
    // The platform reports the safe area with y up; the insets are measured from the top for
    // the upper edge and from the bottom for the lower one.
    const float topInset = height - safeArea.yMax();
    const float bottomInset = safeArea.yMin();
    return {bottomInset / scale, -topInset / scale};
}

void AdjustRectTransformForSafeArea::Adjust() {
    if (removedListener) {
        AdsSignals::AdsRemovedEvent().RemoveListener(removedListener);
        removedListener = 0;
    }
    Apply();
}

namespace {
float CanvasScale(const engine::SceneObject& object) {
    const engine::Canvas* canvas = Utilities::GetCanvas(&object);
    return canvas ? canvas->ScaleFactor() : 1.0f;
}
}  // namespace

void AdjustRectTransformForSafeArea::Apply() {
    engine::LayoutRect* rt = RectT();
    if (!rt) return;
    // The inputs are remembered for OnLateUpdate to compare against.
    fittedArea = engine::Screen::SafeArea();
    fittedHeight = static_cast<float>(engine::Screen::Height());
    fittedScale = CanvasScale(Object());
    const engine::Vec2 edges = EdgeOffsets(fittedArea, fittedHeight, fittedScale);
    // Only the vertical offsets change; the horizontal ones are written back as they were.
    rt->SetOffsetMin({rt->OffsetMin().x, edges.x});
    rt->SetOffsetMax({rt->OffsetMax().x, edges.y});
}

void AdjustRectTransformForSafeArea::OnLateUpdate() {
    if (fittedHeight < 0.0f) return;
    if (engine::Screen::SafeArea() == fittedArea && static_cast<float>(engine::Screen::Height()) == fittedHeight &&
        CanvasScale(Object()) == fittedScale) {
        return;
    }
    Apply();
}

void AdjustRectTransformForSafeArea::OnStart() {
    // Must come before the subscription below, since Adjust drops the removed-ads listener.
    Adjust();
    engine::Ref<AdjustRectTransformForSafeArea> self(this);
    // Once ads are initialized, the fit above is enough and there is no signal to wait for.
    if (!AdsSignals::AdsInitialized()) {
        initializedListener = AdsSignals::AdsInitializedEvent().AddListener([self] {
            if (self) self->OnAdsInitialized();
        });
    }
    removedListener = AdsSignals::AdsRemovedEvent().AddListener([self] {
        if (self) self->Adjust();
    });
}

void AdjustRectTransformForSafeArea::OnAdsInitialized() {
    if (initializedListener) {
        AdsSignals::AdsInitializedEvent().RemoveListener(initializedListener);
        initializedListener = 0;
    }
    Adjust();
}

void AdjustRectTransformForSafeArea::Unsubscribe() {
    if (initializedListener) AdsSignals::AdsInitializedEvent().RemoveListener(initializedListener);
    if (removedListener) AdsSignals::AdsRemovedEvent().RemoveListener(removedListener);
    initializedListener = removedListener = 0;
}

void AdjustRectTransformForSafeArea::OnDestroy() { Unsubscribe(); }

}  // namespace Tallowcraft
