#pragma once
// One full-size screen of the game's interface, on the screen's root object. The screen manager
// shows one at a time; each screen plays its own way in and out: a fade of its group alpha or a
// sideways swipe, mirrored when the player goes back.

#include <string>

#include "engine/anim/Easing.h"
#include "framework/foundation/CallbackList.h"
#include "framework/ui/AdjustRectTransformForSafeArea.h"
#include "framework/ui/UIAnimation.h"

namespace Tallowcraft {

class Screen : public AdjustRectTransformForSafeArea {
public:
    struct TransitionInfo {
        enum class Type { Fade = 0, Swipe = 1 };

        bool animate = false;
        Type animationType = Type::Fade;
        float animationDuration = 0.0f;
        UIAnimation::Style animationStyle = UIAnimation::Style::Linear;
        engine::Curve animationCurve;
        // Raised at the end of every transition started with this info.
        CallbackList<void()> onTransition;
    };

    std::string id;
    TransitionInfo showTransition;
    TransitionInfo hideTransition;

    const std::string& Id() const { return id; }

    virtual void Initialize() {}
    virtual void Show(bool back, bool immediate);
    virtual void Hide(bool back, bool immediate);

    // Visible: alpha 1, interactable, blocking input; invisible: alpha 0 and deaf to input.
    void SetVisible(bool visible);

    // Where a swipe starts and ends, in units of the screen's width: {from, to}.
    static engine::Vec2 SwipeRange(bool show, bool back);

    void OnDestroy() override;

private:
    void Transition(TransitionInfo& info, bool back, bool immediate, bool show);
    void Fade(const TransitionInfo& info, float duration, bool show);
    void Swipe(const TransitionInfo& info, float duration, bool show, bool back);
    void UnsubscribeAds();

    int adsListener = 0;
};

}  // namespace Tallowcraft
