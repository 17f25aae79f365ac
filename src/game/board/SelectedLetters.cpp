/*
 * Shows the letters spelled so far and plays an effect for the outcome of a word.
 * SetSelectedLetters puts the bubble back on show for a new selection; the verdict methods record
 * the verdict, colour the plate and start the effect. Effects run on after the call returns, as
 * UIAnimation objects or as the Shake routine, so a new letter has to stop them first. Text that
 * flies off is a copy made by CopyTextComponent, while the bubble's own label is hidden until the
 * next letter.
 */
#include "game/board/SelectedLetters.h"

#include "engine/anim/Motion.h"
#include "engine/core/Scene.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "framework/foundation/Utilities.h"
#include "framework/ui/UIAnimation.h"

namespace Lexiweave {

using engine::LayoutRect;
using engine::SceneObject;

// Stopping comes before restoring, or a running fade would overwrite the restored alpha and
// colours. Routines go first, because a shake in progress would start further animations.
void SelectedLetters::SetSelectedLetters(const std::string& selectedLetters, const engine::Color& packColor) {
    verdict = Verdict::None;
    StopAllRoutines();
    if (container) UIAnimation::DestroyAllAnimations(*container);
    if (backgroundImage) UIAnimation::DestroyAllAnimations(backgroundImage->Object());
    if (container) {
        if (auto* group = container->GetComponent<engine::GroupAlpha>()) group->alpha = 1.0f;
        container->SetActive(true);
    }
    // Undoes HideOwnText, which leaves the label transparent after a correct or extra word.
    if (selectedLettersText) selectedLettersText->SetColor(selectedLettersText->GetColor().WithAlpha(1.0f));
    if (backgroundImage) backgroundImage->SetColor(plateColorOverride.value_or(packColor));
    if (selectedLettersText) selectedLettersText->SetText(selectedLetters);
}

// Keeps the plate's present alpha. Has to be called before FadeOutBackground, which takes the
// plate's current colour as the start of its fade.
void SelectedLetters::TintForVerdict(Verdict v) {
    if (!verdictColors.enabled || !backgroundImage) return;
    const engine::Color* c = v == Verdict::Correct     ? &verdictColors.correct
                             : v == Verdict::ExtraWord ? &verdictColors.extraWord
                             : v == Verdict::Wrong     ? &verdictColors.wrong
                                                       : &verdictColors.alreadyFound;
    backgroundImage->SetColor(c->WithAlpha(backgroundImage->GetColor().a));
}

// The stop ends a running shake, which would otherwise keep moving the bubble and start a second
// fade at its end.
void SelectedLetters::Dismiss() {
    verdict = Verdict::None;
    StopAllRoutines();
    FadeOutContainer();
}

void SelectedLetters::SetCorrect() {
    verdict = Verdict::Correct;
    TintForVerdict(verdict);
    FadeOutBackground();
    FadeUpText();
}

void SelectedLetters::SetExtraWord(engine::Ref<SceneObject> animateTo) {
    verdict = Verdict::ExtraWord;
    TintForVerdict(verdict);
    FadeOutBackground();
    FadeTextTo(animateTo.Get());
}

// The plate changes colour even with the palette off, unlike for the other verdicts. No fade is
// started here; the shake does that once it has finished.
void SelectedLetters::SetWrong() {
    verdict = Verdict::Wrong;
    if (verdictColors.enabled) {
        TintForVerdict(verdict);
    } else if (backgroundImage) {
        backgroundImage->SetColor(wrongColor.WithAlpha(backgroundImage->GetColor().a));
    }
    StartRoutine(Shake());
}

void SelectedLetters::SetAlreadyFound() {
    verdict = Verdict::AlreadyFound;
    TintForVerdict(verdict);
    FadeOutContainer();
}

void SelectedLetters::FadeOutBackground() {
    if (!backgroundImage) return;
    const engine::Color c = backgroundImage->GetColor();
    UIAnimation* a = UIAnimation::Color(*backgroundImage, c, c.WithAlpha(0.0f), FadeAnimDuration);
    a->style = UIAnimation::Style::Linear;
    a->Play();
}

void SelectedLetters::FadeOutContainer() {
    if (!container) return;
    UIAnimation::Alpha(*container, 0.0f, FadeAnimDuration)->Play();
}

void SelectedLetters::HideOwnText() {
    if (selectedLettersText) selectedLettersText->SetColor(selectedLettersText->GetColor().WithAlpha(0.0f));
}

engine::TextLabel* SelectedLetters::CopyTextComponent() {
    if (!selectedLettersText) return nullptr;
    SceneObject& original = selectedLettersText->Object();
    SceneObject* copy = GetScene().Copy(original, &Object(), false);
    // Placed by hand where the original shows on screen: the original may be placed by a layout
    // group, whose corner anchoring means nothing under this object.
    LayoutRect* from = LayoutRect::Of(original);
    LayoutRect* own = RectT();
    if (from && own) {
        LayoutRect& rt = LayoutRect::Ensure(*copy);
        const engine::Vec2 local = Utilities::SwitchToRectTransform(*from, *own);
        rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt.SetPivot(from->Pivot());
        rt.SetSizeDelta(from->Size());
        // The converted point is in this rect's local space, but the anchors sit at the rect's
        // centre, so the centre is taken off: a point at (30, 120) with the centre at (0, 20)
        // gives (30, 100).
        rt.SetAnchoredPosition(local - own->GetRect().center());
        copy->localScale = original.localScale;
    }
    copy->AddComponent<engine::ContentSizeFitter>()->SetFit(engine::FitMode::PreferredSize,
                                                            engine::FitMode::PreferredSize);
    return copy->GetComponent<engine::TextLabel>();
}

namespace {
// A text copy is never shown again once its fade has ended, so it goes with that fade.
void DisposeWhenFaded(UIAnimation& fade) {
    // The lambda captures nothing and works on the object handed to it, so it does not depend on
    // the bubble still being there.
    fade.AddOnAnimationFinished([](SceneObject& obj) { obj.GetScene().Destroy(&obj); });
}
}  // namespace

// The copy is made before the label is hidden, as it takes over the label's colour; the other way
// round it would start out transparent. It climbs 100 units while fading, for example from a y of
// 40 to 140.
void SelectedLetters::FadeUpText() {
    engine::TextLabel* copy = CopyTextComponent();
    HideOwnText();
    if (!copy) return;
    UIAnimation* fade = UIAnimation::Color(*copy, copy->GetColor().WithAlpha(0.0f), FadeAnimDuration);
    fade->style = UIAnimation::Style::EaseOut;
    DisposeWhenFaded(*fade);
    fade->Play();
    LayoutRect& rt = LayoutRect::Ensure(copy->Object());
    const float y = rt.AnchoredPosition().y;
    UIAnimation* up = UIAnimation::PositionY(rt, y, y + 100.0f, FadeAnimDuration);
    up->style = UIAnimation::Style::EaseOut;
    up->Play();
}

// The fade eases in and the flight eases out, so the text covers most of its way while still easy
// to see. Without a target that has a rect, it shrinks and fades where it stands.
void SelectedLetters::FadeTextTo(SceneObject* animateTo) {
    engine::TextLabel* copy = CopyTextComponent();
    HideOwnText();
    if (!copy) return;
    UIAnimation* fade = UIAnimation::Color(*copy, copy->GetColor().WithAlpha(0.0f), FadeAnimDuration);
    fade->style = UIAnimation::Style::EaseIn;
    DisposeWhenFaded(*fade);
    fade->Play();

    LayoutRect& rt = LayoutRect::Ensure(copy->Object());
    LayoutRect* own = RectT();
    LayoutRect* target = animateTo ? LayoutRect::Of(*animateTo) : nullptr;
    if (own && target) {
        // The copy is anchored at this rect's centre (see CopyTextComponent), so the widget's
        // local point is taken from there too.
        const engine::Vec2 to = Utilities::SwitchToRectTransform(*target, *own) - own->GetRect().center();
        UIAnimation* x = UIAnimation::PositionX(rt, to.x, FadeAnimDuration);
        x->style = UIAnimation::Style::EaseOut;
        x->Play();
        UIAnimation* y = UIAnimation::PositionY(rt, to.y, FadeAnimDuration);
        y->style = UIAnimation::Style::EaseOut;
        y->Play();
    }
    UIAnimation* sx = UIAnimation::ScaleX(rt, 0.2f, FadeAnimDuration);
    sx->style = UIAnimation::Style::EaseIn;
    sx->Play();
    UIAnimation* sy = UIAnimation::ScaleY(rt, 0.2f, FadeAnimDuration);
    sy->style = UIAnimation::Style::EaseIn;
    sy->Play();
}

namespace {
// Reduced motion: the shake keeps its steps and its closing fade but stands still.
float ShakeOffset(float amount) { return engine::Motion::Reduced() ? 0.0f : amount; }
}  // namespace

// The x is absolute, not added to where the container stands, so the shake swings about 0 and the
// container has to rest there.
void SelectedLetters::ShakeLeft(float animDuration) {
    if (LayoutRect* rt = container ? LayoutRect::Of(*container) : nullptr) {
        UIAnimation* a = UIAnimation::PositionX(*rt, -ShakeOffset(ShakeAmount), animDuration);
        a->style = UIAnimation::Style::Linear;
        a->Play();
    }
}

void SelectedLetters::ShakeRight(float animDuration) {
    if (LayoutRect* rt = container ? LayoutRect::Of(*container) : nullptr) {
        UIAnimation* a = UIAnimation::PositionX(*rt, ShakeOffset(ShakeAmount), animDuration);
        a->style = UIAnimation::Style::Linear;
        a->Play();
    }
}

// Swings to -10, 10, -10, 10 and back to 0 in five steps of 0.05 seconds, so the fade begins after
// 0.25 and ends at about 0.5. A new letter or Dismiss stops the routine at whichever wait it has
// reached, and its closing fade is then not started.
engine::Routine SelectedLetters::Shake() {
    ShakeLeft(ShakeAnimDuration);
    co_await engine::Wait(ShakeAnimDuration);
    ShakeRight(ShakeAnimDuration);
    co_await engine::Wait(ShakeAnimDuration);
    ShakeLeft(ShakeAnimDuration);
    co_await engine::Wait(ShakeAnimDuration);
    ShakeRight(ShakeAnimDuration);
    co_await engine::Wait(ShakeAnimDuration);
    if (LayoutRect* rt = container ? LayoutRect::Of(*container) : nullptr) {
        UIAnimation* a = UIAnimation::PositionX(*rt, 0.0f, ShakeAnimDuration);
        a->style = UIAnimation::Style::Linear;
        a->Play();
    }
    co_await engine::Wait(ShakeAnimDuration);
    FadeOutContainer();
}

}  // namespace Lexiweave
