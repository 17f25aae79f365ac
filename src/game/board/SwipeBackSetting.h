#pragma once
// Keeps the wheel's swipe-back (moving back onto the previous letter takes the last one off) as
// the player's setting says, from the wheel's first frame and at every change of the setting.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Lexiweave {

class LetterWheel;

class SwipeBackSetting : public engine::Component {
public:
    engine::Ref<LetterWheel> wheel;

    void OnCreate() override;
    void OnDestroy() override;
    void VisitRefs(engine::RefVisitor& v) override { v(wheel); }

private:
    void Follow();
    int listener = 0;
};

}  // namespace Lexiweave
