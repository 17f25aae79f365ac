#pragma once
// A property animation on one scene object: one coordinate of position, scale, rotation or size,
// a colour or a group alpha, from a start value to an end value over a duration, with easing,
// a start delay and looping.
//
// Designers place them on objects with an id; code makes them with the static creators, which
// retarget the object's live animation of the same type (or add one) and let it remove itself
// when it finishes. The game's two copies of this component are one implementation here.

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Easing.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

namespace Tallowcraft {

class UIAnimation : public engine::Component {
public:
    enum class Type {
        PositionX = 0,
        PositionY = 1,
        ScaleX = 2,
        ScaleY = 3,
        RotationZ = 4,
        Width = 5,
        Height = 6,
        Color = 7,
        Alpha = 8
    };
    enum class LoopType { None = 0, Repeat = 1, Reverse = 2 };
    enum class Style { Linear = 0, EaseIn = 1, EaseOut = 2, Custom = 3 };

    using FinishedCallback = std::function<void(engine::SceneObject&)>;

    std::string id;
    Type type = Type::PositionX;
    LoopType loopType = LoopType::None;
    Style style = Style::Linear;
    float duration = 0.0f;
    float startDelay = 0.0f;
    bool startOnFirstFrame = false;
    bool useCurrentFrom = false;
    bool playOnStart = false;
    engine::Curve animationCurve;
    float elapsedTime = 0.0f;
    float fromValue = 0.0f;
    float toValue = 0.0f;
    engine::Color fromColor{1, 1, 1, 1};
    engine::Color toColor{1, 1, 1, 1};
    bool destroyOnFinish = false;

    UIAnimation() = default;
    UIAnimation(const UIAnimation&) = default;

    void Play();
    // Ends the running pass; a start delay already waiting still starts its pass.
    void Stop() { isPlaying = false; }
    bool IsPlaying() const { return isPlaying; }
    // A playing loop (Repeat, Reverse) is a decoration: it holds still while the player is away
    // (engine/ui/Attention.h) and goes on from there when the player is back.
    bool Resting() const;

    const FinishedCallback& OnAnimationFinished() const { return onAnimationFinished; }
    void SetOnAnimationFinished(FinishedCallback cb) { onAnimationFinished = std::move(cb); }
    // Chains cb after whatever callback is already set.
    void AddOnAnimationFinished(FinishedCallback cb);

    // The eased fraction of the pass at a time into it, and the value at an eased fraction.
    float GetLerpT(float time) const;
    float GetValue(float t) const;
    engine::Color GetColorValue(float t) const;

    static void PlayAllById(engine::SceneObject& obj, const std::string& animationId);
    static void StopAllById(engine::SceneObject& obj, const std::string& animationId);
    // The first animation of that type on the object, even one already flagged destroyed.
    static UIAnimation* GetAnimation(engine::SceneObject& obj, Type type);
    static std::vector<UIAnimation*> GetAnimationsById(engine::SceneObject& obj, const std::string& animationId);
    static void DestroyAllAnimations(engine::SceneObject& obj);

    // Creators: the "to" form starts from the object's value when played, the "from, to" form
    // from the given one. None of them plays the animation.
    static UIAnimation* PositionX(engine::LayoutRect& rt, float to, float duration);
    static UIAnimation* PositionX(engine::LayoutRect& rt, float from, float to, float duration);
    static UIAnimation* PositionY(engine::LayoutRect& rt, float to, float duration);
    static UIAnimation* PositionY(engine::LayoutRect& rt, float from, float to, float duration);
    static UIAnimation* ScaleX(engine::LayoutRect& rt, float to, float duration);
    static UIAnimation* ScaleX(engine::LayoutRect& rt, float from, float to, float duration);
    static UIAnimation* ScaleY(engine::LayoutRect& rt, float to, float duration);
    static UIAnimation* ScaleY(engine::LayoutRect& rt, float from, float to, float duration);
    static UIAnimation* RotationZ(engine::LayoutRect& rt, float to, float duration);
    static UIAnimation* RotationZ(engine::LayoutRect& rt, float from, float to, float duration);
    static UIAnimation* Width(engine::LayoutRect& rt, float to, float duration);
    static UIAnimation* Width(engine::LayoutRect& rt, float from, float to, float duration);
    static UIAnimation* Height(engine::LayoutRect& rt, float to, float duration);
    static UIAnimation* Height(engine::LayoutRect& rt, float from, float to, float duration);
    static UIAnimation* Alpha(engine::SceneObject& obj, float to, float duration);
    static UIAnimation* Alpha(engine::SceneObject& obj, float from, float to, float duration);
    static UIAnimation* Color(engine::Graphic& graphic, engine::Color to, float duration);
    static UIAnimation* Color(engine::Graphic& graphic, engine::Color from, engine::Color to, float duration);

    // Fades a label out, changes its text and fades it back in, over duration in all.
    static void SwapText(engine::TextLabel& label, const std::string& text, float duration);

    void OnStart() override;
    void OnUpdate() override;
    void VisitRefs(engine::RefVisitor& v) override { v(rectT)(graphic)(canvasGroup); }

private:
    static UIAnimation* Obtain(engine::SceneObject& obj, Type type, bool useCurrent, float duration);
    engine::Routine StartAfterDelay(float delay);
    void Init();
    bool Check() const;
    void ReadCurrentValue();
    void Apply(float time);
    void SetValue(float value);
    void SetColorValue(const engine::Color& c);
    void DestroyAnimation();

    bool isPlaying = false;
    bool isDestroyed = false;
    engine::Ref<engine::LayoutRect> rectT;
    engine::Ref<engine::Graphic> graphic;
    engine::Ref<engine::GroupAlpha> canvasGroup;
    bool canvasGroupAdded = false;
    FinishedCallback onAnimationFinished;
};

const char* ToString(UIAnimation::Type type);

}  // namespace Tallowcraft

namespace Lexiweave {
using Tallowcraft::UIAnimation;
}
