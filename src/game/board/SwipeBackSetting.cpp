/*
 * Copies the player's swipe-back setting onto the letter wheel at creation and again at each
 * change, through a listener held until OnDestroy.
 */
#include "game/board/SwipeBackSetting.h"

#include "framework/ui/PlayerSettings.h"
#include "game/board/LetterWheel.h"

namespace Lexiweave {

void SwipeBackSetting::OnCreate() {
    // Captured as a Ref, so the callback can test that the component still exists.
    engine::Ref<SwipeBackSetting> self(this);
    listener = PlayerSettings::OnChanged().AddListener([self] {
        if (self) self->Follow();
    });
    Follow();
}

void SwipeBackSetting::OnDestroy() {
    if (listener) PlayerSettings::OnChanged().RemoveListener(listener);
    listener = 0;
}

void SwipeBackSetting::Follow() {
    if (LetterWheel* w = wheel.Get()) w->swipeBack = PlayerSettings::SwipeBack();
}

}  // namespace Lexiweave
