#include "game/board/FlairTextBridge.h"

#include "engine/anim/Animator.h"
#include "framework/ui/StateAnimator.h"

namespace Lexiweave {

void FlairTextBridge::OnStart() {
    if (!stateAnimator || !animator) return;
    // At rest: the praise state's last frame, which shows nothing.
    animator->Play("FlairText", 1.0f);
    stateAnimator->currentState = mirrored = "FlairText";
}

void FlairTextBridge::OnLateUpdate() {
    if (!stateAnimator || !animator) return;
    if (stateAnimator->currentState != mirrored) animator->Play(stateAnimator->currentState);
    stateAnimator->currentState = mirrored = animator->CurrentStateName();
}

}  // namespace Lexiweave
