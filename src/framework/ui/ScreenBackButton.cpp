/*
 * Sends the button's click to the screen manager's Back and fades the group alpha on a switch that
 * enters or leaves the home screen. The switch listener is added at start, and its id is kept so
 * that the destroy step can take it off again.
 */
#include "framework/ui/ScreenBackButton.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GroupAlpha.h"
#include "framework/ui/ScreenManager.h"
#include "framework/ui/UIAnimation.h"

namespace Tallowcraft {

void ScreenBackButton::OnStart() {
    if (auto* button = Object().GetComponent<engine::Button>()) {
        button->onClick.AddListener([] {
            if (ScreenManager* screens = ScreenManager::Instance()) screens->Back();
        });
    }
    CG().alpha = 0.0f;
    if (ScreenManager* screens = ScreenManager::Instance()) {
        engine::Ref<ScreenBackButton> self(this);
        listener = screens->OnSwitchingScreens.AddListener([self](std::string from, std::string to) {
            if (self) self->OnSwitchingScreens(from, to);
        });
    }
}

void ScreenBackButton::OnDestroy() {
    if (listener == 0) return;
    // Exists() is asked first, so that Instance() is not called during teardown once the manager
    // is gone.
    if (ScreenManager* screens = ScreenManager::Exists() ? ScreenManager::Instance() : nullptr) {
        screens->OnSwitchingScreens.RemoveListener(listener);
    }
    listener = 0;
}

void ScreenBackButton::OnSwitchingScreens(const std::string& from, const std::string& to) {
    const ScreenManager* screens = ScreenManager::Instance();
    if (!screens) return;
    // The fade runs from a to b: 1 to 0 on the way to the home screen, 0 to 1 on leaving it. A
    // switch between two other screens returns early and leaves the alpha alone.
    float a = 0.0f, b = 0.0f;
    if (to == screens->HomeScreenId()) {
        a = 1.0f;
    } else if (from == screens->HomeScreenId()) {
        b = 1.0f;
    } else {
        return;
    }
    CG();
    UIAnimation* fade = UIAnimation::Alpha(Object(), a, b, fadeDuration);
    fade->style = UIAnimation::Style::EaseOut;
    fade->startOnFirstFrame = true;
    fade->Play();
}

}  // namespace Tallowcraft
