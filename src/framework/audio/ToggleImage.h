#pragma once
// The on/off picture of a sound toggle button.

#include <memory>

namespace engine {
class Button;
struct Picture;
}  // namespace engine

namespace audio_detail {
// Shows the picture on the button's image (its target graphic when that is an image, else the
// image on its object). A button without an image is left alone.
void ShowToggleImage(engine::Button* button, const std::shared_ptr<const engine::Picture>& picture);
}  // namespace audio_detail
