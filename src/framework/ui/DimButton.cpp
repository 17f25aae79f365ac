/*
 * Takes the direction from the overlay's own active flag. Going off, the animation starts first
 * and the overlay is deactivated after WaitForDim; coming on, the overlay is activated first and
 * animated after WaitForActivate. The button's picture changes without waiting in both cases.
 */
#include "framework/ui/DimButton.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"

namespace Tallowcraft {

void DimButton::ShowPicture(const std::shared_ptr<const engine::Picture>& picture) {
    engine::Button* button = dimToggle.Get();
    if (!button) return;
    // A target graphic that is not an Image gives null here, and the button then keeps its
    // picture.
    engine::Image* image = button->targetGraphic ? dynamic_cast<engine::Image*>(button->targetGraphic.Get())
                                                 : button->Object().GetComponent<engine::Image>();
    if (image) image->SetPicture(picture);
}

void DimButton::ToggleDim() {
    engine::SceneObject* overlay = DimmerOverlay.Get();
    if (!overlay) return;
    engine::Ref<engine::SceneObject> overlayRef(overlay);
    if (overlay->ActiveSelf()) {
        ShowPicture(dimOff);
        if (auto* animator = overlay->GetComponent<engine::Animator>()) animator->Play("DimOff");
        // Deactivating at once would cut the fade short.
        ScheduleCall(
            "DeactivateDimmer",
            [overlayRef] {
                if (overlayRef) overlayRef->SetActive(false);
            },
            WaitForDim);
    } else {
        overlay->SetActive(true);
        ScheduleCall(
            "PlayDimOn",
            [overlayRef] {
                if (!overlayRef) return;
                if (auto* animator = overlayRef->GetComponent<engine::Animator>()) animator->Play("DimOn");
            },
            WaitForActivate);
        ShowPicture(dimOn);
    }
}

}  // namespace Tallowcraft
