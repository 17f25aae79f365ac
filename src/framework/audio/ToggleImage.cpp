/*
 * Gives the music and effects buttons one shared way to swap their picture.
 */
#include "framework/audio/ToggleImage.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace audio_detail {

void ShowToggleImage(engine::Button* button, const std::shared_ptr<const engine::Picture>& picture) {
    if (button == nullptr) return;
    // The cast also yields null when there is no target graphic, so both cases fall through to the
    // button's own image.
    auto* image = dynamic_cast<engine::Image*>(button->targetGraphic.Get());
    if (image == nullptr) image = button->GetComponent<engine::Image>();
    if (image != nullptr) image->SetPicture(picture);
}

}  // namespace audio_detail
