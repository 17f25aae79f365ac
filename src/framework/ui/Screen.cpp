#include "framework/ui/Screen.h"

#include "engine/anim/Motion.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/LayoutRect.h"
#include "framework/ui/AdsSignals.h"

namespace Tallowcraft {

engine::Vec2 Screen::SwipeRange(bool show, bool back) {
    // Forward, the new screen comes in from the right and the old one leaves to the left; going
    // back mirrors both.
    if (show) return {back ? -1.0f : 1.0f, 0.0f};
    return {0.0f, back ? 1.0f : -1.0f};
}

void Screen::Show(bool back, bool immediate) {
    Transition(showTransition, back, immediate, true);
    if (!AdsSignals::AdsInitialized() && adsListener == 0) {
        // The screen's hook for banner visibility, which the game leaves empty: it only ends its
        // own subscription.
        engine::Ref<Screen> self(this);
        adsListener = AdsSignals::AdsInitializedEvent().AddListener([self] {
            if (self) self->UnsubscribeAds();
        });
    }
}

void Screen::Hide(bool back, bool immediate) {
    Transition(hideTransition, back, immediate, false);
    UnsubscribeAds();
}

void Screen::UnsubscribeAds() {
    if (adsListener) AdsSignals::AdsInitializedEvent().RemoveListener(adsListener);
    adsListener = 0;
}

void Screen::OnDestroy() {
    UnsubscribeAds();
    AdjustRectTransformForSafeArea::OnDestroy();
}

void Screen::SetVisible(bool visible) {
    engine::GroupAlpha& group = CG();
    group.alpha = visible ? 1.0f : 0.0f;
    group.interactable = visible;
    group.blocksInput = visible;
}

void Screen::Transition(TransitionInfo& info, bool back, bool immediate, bool show) {
    if (info.animate) {
        SetVisible(true);
        const float duration = immediate ? 0.0f : info.animationDuration;
        if (info.animationType == TransitionInfo::Type::Swipe && engine::Motion::Reduced()) {
            // Reduced motion fades instead, in place: a screen that a swipe left beside the view
            // comes back to the middle first.
            if (show) {
                if (engine::LayoutRect* rt = RectT()) {
                    if (UIAnimation* slide = UIAnimation::GetAnimation(Object(), UIAnimation::Type::PositionX)) {
                        slide->Stop();
                    }
                    rt->SetAnchoredPositionX(0.0f);
                }
            }
            Fade(info, duration, show);
        } else if (info.animationType == TransitionInfo::Type::Swipe) {
            Swipe(info, duration, show, back);
        } else {
            Fade(info, duration, show);
        }
        if (immediate && !show) {
            SetVisible(false);
        } else if (!show) {
            // A screen on its way out is still seen but takes no input: a second tap on a button
            // already pressed would act again (a level started twice), and a tap meant for the
            // screen coming in would land on the one going. The taps reach the screen below.
            CG().blocksInput = false;
        }
    } else {
        SetVisible(show);
    }
    info.onTransition.Invoke();
}

namespace {
void Configure(UIAnimation& anim, const Screen::TransitionInfo& info, bool show, engine::Ref<Screen> screen) {
    anim.style = info.animationStyle;
    anim.animationCurve = info.animationCurve;
    anim.startOnFirstFrame = true;
    if (show) {
        anim.SetOnAnimationFinished(nullptr);
    } else {
        anim.SetOnAnimationFinished([screen](engine::SceneObject&) {
            if (screen) screen->SetVisible(false);
        });
    }
}
}  // namespace

void Screen::Fade(const TransitionInfo& info, float duration, bool show) {
    CG();
    UIAnimation* anim = UIAnimation::Alpha(Object(), show ? 0.0f : 1.0f, show ? 1.0f : 0.0f, duration);
    Configure(*anim, info, show, engine::Ref<Screen>(this));
    anim->Play();
}

void Screen::Swipe(const TransitionInfo& info, float duration, bool show, bool back) {
    engine::LayoutRect* rt = RectT();
    if (!rt) return;
    const float w = rt->Width();
    const engine::Vec2 range = SwipeRange(show, back);
    UIAnimation* anim = UIAnimation::PositionX(*rt, range.x * w, range.y * w, duration);
    Configure(*anim, info, show, engine::Ref<Screen>(this));
    anim->Play();
}

}  // namespace Tallowcraft
