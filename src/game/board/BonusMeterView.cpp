/*
 * Shows a word count as text and as a bar whose right anchor is the filled fraction. Both public
 * calls stop the running slide and any waiting chest sequence first, so the latest call decides
 * what is shown. The target changes at once while the bar catches up, and each slide starts from
 * the fraction the bar shows at that moment.
 */
#include "game/board/BonusMeterView.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/Motion.h"
#include "engine/core/Time.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"

namespace Lexiweave {

namespace {

float Fraction(int words, int needed) {
    // Guards the division; 7 of 10 gives 0.7, and 12 of 10 is held at 1.
    if (needed <= 0) return 0.0f;
    return std::clamp(static_cast<float>(words) / static_cast<float>(needed), 0.0f, 1.0f);
}

}  // namespace

void BonusMeterView::SetText(int words, int needed) {
    // std::clamp needs its low bound not above its high one, so needed must not be negative.
    if (countText) countText->SetText(std::to_string(std::clamp(words, 0, needed)) + " / " + std::to_string(needed));
}

void BonusMeterView::SetFraction(float f) {
    if (engine::LayoutRect* bar = fill.Get()) bar->SetAnchorMax({f, bar->AnchorMax().y});
}

float BonusMeterView::ShownFraction() const {
    const engine::LayoutRect* bar = fill.Get();
    return bar ? bar->AnchorMax().x : 0.0f;
}

void BonusMeterView::SetProgress(int words, int needed, bool animate) {
    // A chest sequence still waiting would later overwrite this count with its own wordsAfter.
    StopRoutine(chestRoutine);
    StopRoutine(slide);
    SetText(words, needed);
    target = Fraction(words, needed);
    if (animate && fillSeconds > 0 && !engine::Motion::Reduced()) {
        slide = StartRoutine(SlideTo(target, fillSeconds));
    } else {
        SetFraction(target);
    }
}

void BonusMeterView::PlayChest(int coins, int wordsAfter, int needed) {
    StopRoutine(chestRoutine);
    StopRoutine(slide);
    SetText(needed, needed);
    target = 1.0f;
    if (prizeText) prizeText->SetText("+" + std::to_string(coins));
    if (chest) {
        if (auto* animator = chest->GetComponent<engine::Animator>()) animator->Play("ChestOpen");
    }
    if (engine::Motion::Reduced()) SetFraction(1.0f);
    else slide = StartRoutine(SlideTo(1.0f, fillSeconds));
    chestRoutine = StartRoutine(Chest(wordsAfter, needed));
}

engine::Routine BonusMeterView::SlideTo(float to, float seconds) {
    const float from = ShownFraction();
    for (float t = 0.0f; t < seconds;) {
        co_await engine::NextFrame();
        t += engine::Time::Delta();
        // Capped so a long last frame can't overshoot. Halfway, k is 0.5 and eased 0.875, so a
        // slide from 0.2 to 1 stands at 0.9.
        const float k = std::min(t / seconds, 1.0f);
        // Eases out: quick at first, settling on the mark.
        const float eased = 1.0f - (1.0f - k) * (1.0f - k) * (1.0f - k);
        SetFraction(from + (to - from) * eased);
    }
    // Lands exactly on the mark, also when seconds is 0 and the loop never runs.
    SetFraction(to);
}

engine::Routine BonusMeterView::Chest(int wordsAfter, int needed) {
    // Covers the fill and the pause after it, 1.2 seconds with the default values; reduced motion
    // keeps the same wait.
    co_await engine::Wait(fillSeconds + fullSeconds);
    // The full bar has been seen: it starts again from what is left over.
    SetText(wordsAfter, needed);
    target = Fraction(wordsAfter, needed);
    StopRoutine(slide);
    if (engine::Motion::Reduced()) SetFraction(target);
    else slide = StartRoutine(SlideTo(target, fillSeconds));
}

}  // namespace Lexiweave
