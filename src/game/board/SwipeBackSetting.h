#pragma once
// Keeps the wheel's swipe-back (moving back onto the previous letter takes the last one off) as
// the player's setting says, from the wheel's first frame and at every change of the setting.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/ui/PlayerSettings.h"
#include "game/board/LetterWheel.h"

namespace Lexiweave {

class SwipeBackSetting : public engine::Component {
public:
    engine::Ref<LetterWheel> wheel;

    void OnCreate() override {
        engine::Ref<SwipeBackSetting> self(this);
        listener = PlayerSettings::OnChanged().AddListener([self] {
            if (self) self->Follow();
        });
        Follow();
    }
    void OnDestroy() override {
        if (listener) PlayerSettings::OnChanged().RemoveListener(listener);
        listener = 0;
    }
    void VisitRefs(engine::RefVisitor& v) override { v(wheel); }

private:
    void Follow() {
        if (LetterWheel* w = wheel.Get()) w->swipeBack = PlayerSettings::SwipeBack();
    }
    int listener = 0;
};

}  // namespace Lexiweave
