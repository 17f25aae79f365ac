/*
 * Copies the slider's normalized value to the image's fill amount whenever the two differ.
 */
#include "framework/ui/FilledSliderImage.h"

namespace Lexiweave {

void FilledSliderImage::OnLateUpdate() {
    if (!slider || !image) return;
    const float t = slider->NormalizedValue();
    if (image->FillAmount() != t) image->SetFillAmount(t);
}

}  // namespace Lexiweave
