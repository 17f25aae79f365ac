/*
 * Shows the extra-word count and plays the widget's reactions: an animator state for a new count,
 * a sideways shake with an "already found" animation for a repeat, and particles. Each linked
 * object is checked before use, so a widget lacking one skips that part. The shake is a routine
 * that chains short position animations.
 */
#include "game/board/ExtraWords.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/Motion.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "framework/ui/UIAnimation.h"

namespace Lexiweave {

using engine::LayoutRect;

void ExtraWords::SetNumExtraWordsFound(int value) {
    if (extraWordsText) extraWordsText->SetText(std::to_string(value));
    // A count of 0 only changes the text, so resetting it plays no animation.
    if (value != 0 && extraWordsContainer) {
        if (auto* animator = extraWordsContainer->GetComponent<engine::Animator>()) animator->Play("ExtraWordsAnim");
    }
}

void ExtraWords::Shake() {
    StartRoutine(ShakeContainer());
    if (alreadyFound) {
        if (auto* animator = alreadyFound->GetComponent<engine::Animator>()) animator->Play("AlreadyFoundAnim");
    }
}

void ExtraWords::PlayExtraWordParticles() {
    if (!extraWordsParticles) return;
    if (auto* particles = extraWordsParticles->GetComponent<engine::ParticleEffect>()) particles->Play();
}

engine::Routine ExtraWords::ShakeContainer() {
    // Reduced motion: the same steps in place, so the widget ends where it would have.
    const float shakeAmount = engine::Motion::Reduced() ? 0.0f : 10.0f;
    const float shakeSpeed = 0.05f;
    const int numShakes = 5;
    float shakeDir = 1.0f;
    LayoutRect* rt = RectT();
    if (!rt) co_return;
    const float rest = rt->AnchoredPosition().x;
    for (int i = 0; i < numShakes; ++i) {
        // The last step returns to rest: from 40 the targets are 50, 30, 50, 30, 40.
        const float target = i < numShakes - 1 ? rest + shakeDir * shakeAmount : rest;
        UIAnimation* a = UIAnimation::PositionX(*rt, target, shakeSpeed);
        // Set on every step, since the creator may hand back a live animation that carries another
        // style.
        a->style = UIAnimation::Style::Linear;
        a->Play();
        shakeDir = -shakeDir;
        co_await engine::Wait(shakeSpeed);
        // The rect may have gone during the wait, so it is fetched again before the next step.
        rt = RectT();
        if (!rt) co_return;
    }
}

}  // namespace Lexiweave
