/*
 * Runs one property of a scene object (a position, scale, rotation, size, colour or alpha) from a
 * start to an end value over a duration. The static creators find or add the component and set its
 * values without calling Play. Play looks up the target, reads the current value if asked and arms
 * the pass; OnUpdate then adds up frame time and writes the eased value through Apply. At its end
 * a looping pass goes back through Play, while a single pass may remove the component and then
 * runs the finished callback.
 */
#include "framework/ui/UIAnimation.h"

#include <algorithm>

#include "engine/anim/Motion.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Attention.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "framework/foundation/Utilities.h"

namespace Tallowcraft {

using engine::SceneObject;

const char* ToString(UIAnimation::Type type) {
    switch (type) {
        case UIAnimation::Type::PositionX: return "PositionX";
        case UIAnimation::Type::PositionY: return "PositionY";
        case UIAnimation::Type::ScaleX: return "ScaleX";
        case UIAnimation::Type::ScaleY: return "ScaleY";
        case UIAnimation::Type::RotationZ: return "RotationZ";
        case UIAnimation::Type::Width: return "Width";
        case UIAnimation::Type::Height: return "Height";
        case UIAnimation::Type::Color: return "Color";
        case UIAnimation::Type::Alpha: return "Alpha";
    }
    // Reached by a value that none of the cases covers. The switch has no default, so a compiler's
    // switch warning can point at a type left out here.
    return "Unknown";
}

// Chains callbacks instead of replacing them: adding A, B and C makes them run in that order,
// because each call wraps what was stored before. An empty callback is dropped at once, since
// calling an empty std::function from the chain would throw.
void UIAnimation::AddOnAnimationFinished(FinishedCallback cb) {
    if (!cb) return;
    if (!onAnimationFinished) {
        onAnimationFinished = std::move(cb);
        return;
    }
    FinishedCallback first = std::move(onAnimationFinished);
    onAnimationFinished = [first = std::move(first), second = std::move(cb)](SceneObject& obj) {
        first(obj);
        second(obj);
    };
}

// ---------------------------------------------------------------- playing

void UIAnimation::OnStart() {
    if (playOnStart) Play();
}

// Starts a pass from the beginning, and is also how a looping pass starts its next round, so a
// start delay is waited out before each round. The order matters: Init fills the references, Check
// refuses a missing target, and ReadCurrentValue then uses those references unchecked.
void UIAnimation::Play() {
    Init();
    if (!Check()) return;
    if (useCurrentFrom) ReadCurrentValue();
    // Done before the delay, so the object already shows its start value while it waits. The start
    // value is read before the delay too, so a change made to the property during the wait is not
    // picked up.
    if (startOnFirstFrame) Apply(0.0f);
    if (startDelay > 0.0f) {
        StartRoutine(StartAfterDelay(startDelay));
        return;
    }
    elapsedTime = 0.0f;
    isPlaying = true;
}

engine::Routine UIAnimation::StartAfterDelay(float delay) {
    co_await engine::Wait(delay);
    elapsedTime = 0.0f;
    isPlaying = true;
}

// True while a looping pass should hold still because decoration is off. The elapsed time is kept,
// so the pass goes on from the same point once decoration is back; passes that don't loop are
// never held.
bool UIAnimation::Resting() const {
    return isPlaying && loopType != LoopType::None && !engine::Attention::Decorating();
}

void UIAnimation::OnUpdate() {
    if (!isPlaying || Resting()) return;
    elapsedTime += engine::Time::Delta();
    Apply(elapsedTime);
    // The last Apply has already written the end of the pass, as GetLerpT cuts the time to the
    // duration. Time beyond the end is dropped: the next round starts from zero.
    if (elapsedTime < duration) return;

    // Cleared before the switch because Play may only start a delay. Left set, the old pass would
    // reach its end again on each frame of that wait.
    isPlaying = false;
    switch (loopType) {
        case LoopType::Repeat: Play(); break;
        case LoopType::Reverse:
            // The next start value comes from the swap, so it must not be read from the object. A
            // pass from 0 to 1 is followed by one from 1 to 0, then by 0 to 1 again.
            useCurrentFrom = false;
            Utilities::SwapValue(fromValue, toValue);
            Utilities::SwapValue(fromColor, toColor);
            Play();
            break;
        // The finished callback belongs to this case alone; the looping cases never call it.
        // Removal comes first, so a creator called in the callback for the same type doesn't pick
        // up this component again.
        case LoopType::None:
            if (destroyOnFinish) DestroyAnimation();
            if (onAnimationFinished) {
                // A copy: the callback may retarget this component and replace itself.
                FinishedCallback cb = onAnimationFinished;
                cb(Object());
            }
            break;
    }
}

float UIAnimation::GetLerpT(float time) const {
    float t = duration == 0.0f ? 1.0f : std::min(time, duration) / duration;
    if (style == Style::Custom) return animationCurve.Evaluate(t);
    // The cast goes by number, so each Style other than Custom must have the same value as its
    // counterpart in engine::EaseStyle.
    return engine::ApplyEase(static_cast<engine::EaseStyle>(style), t);
}

// Not clamped, so a curve that overshoots carries the value past its end: from 10 to 20, a
// fraction of 1.1 gives 21. GetColorValue clamps instead, which keeps colours between their two
// ends.
float UIAnimation::GetValue(float t) const { return fromValue + (toValue - fromValue) * t; }

engine::Color UIAnimation::GetColorValue(float t) const {
    return engine::Color::Lerp(fromColor, toColor, engine::Clamp01(t));
}

namespace {
// What moves an object on screen, as opposed to fading or tinting it.
bool Moves(UIAnimation::Type type) { return type != UIAnimation::Type::Color && type != UIAnimation::Type::Alpha; }
}  // namespace

void UIAnimation::Apply(float time) {
    // With reduced motion a move lands at once; the pass keeps its length, so whatever waits for
    // its end (a finished callback, a routine) still happens when it would have.
    // A looping move (a breathing card) is left out altogether: it has no end to land on.
    if (engine::Motion::Reduced() && Moves(type)) {
        if (loopType != LoopType::None) return;
        // This also holds for the call with time 0 in Play, so with startOnFirstFrame the object
        // is at its end value even before a start delay has run.
        time = duration;
    }
    const float t = GetLerpT(time);
    if (type == Type::Color) {
        SetColorValue(GetColorValue(t));
    } else {
        SetValue(GetValue(t));
    }
}

// ---------------------------------------------------------------- targets

void UIAnimation::Init() {
    SceneObject& obj = Object();
    switch (type) {
        case Type::PositionX:
        case Type::PositionY:
        case Type::Width:
        case Type::Height: rectT = engine::LayoutRect::Of(obj); break;
        case Type::Color: graphic = obj.GetComponent<engine::Graphic>(); break;
        case Type::Alpha:
            canvasGroup = obj.GetComponent<engine::GroupAlpha>();
            if (!canvasGroup) {
                auto* group = obj.AddComponent<engine::GroupAlpha>();
                group->blocksInput = false;
                canvasGroup = group;
                // Records that the group belongs to this animation, so DestroyAnimation removes it
                // and leaves alone a group that was there before. A later Play finds the added
                // group and keeps the flag.
                canvasGroupAdded = true;
            }
            break;
        case Type::ScaleX:
        case Type::ScaleY:
        case Type::RotationZ: break;
    }
}

// Tells whether Init found what this type writes to, and logs an error naming the type and the
// object if not. Play then gives up without touching the pass state or calling the finished
// callback.
bool UIAnimation::Check() const {
    const char* missing = nullptr;
    switch (type) {
        case Type::PositionX:
        case Type::PositionY:
        case Type::Width:
        case Type::Height:
            if (!rectT) missing = "layout rectangle";
            break;
        case Type::Color:
            if (!graphic) missing = "graphic";
            break;
        case Type::Alpha:
            if (!canvasGroup) missing = "group alpha";
            break;
        default: break;
    }
    if (!missing) return true;
    engine::Log::Error(std::string("[UIAnimation] Cannot play ") + ToString(type) + " animation on scene object " +
                       Object().Name() + ": it has no " + missing + ".");
    return false;
}

// Requires a passed Check, as the references are used here without a test. It overwrites the
// stored start value, or the start colour for the Color type.
void UIAnimation::ReadCurrentValue() {
    SceneObject& obj = Object();
    switch (type) {
        case Type::PositionX: fromValue = rectT->AnchoredPosition().x; break;
        case Type::PositionY: fromValue = rectT->AnchoredPosition().y; break;
        case Type::ScaleX: fromValue = obj.localScale.x; break;
        case Type::ScaleY: fromValue = obj.localScale.y; break;
        case Type::RotationZ: fromValue = obj.localRotation; break;
        case Type::Width: fromValue = rectT->SizeDelta().x; break;
        case Type::Height: fromValue = rectT->SizeDelta().y; break;
        case Type::Color: fromColor = graphic->GetColor(); break;
        case Type::Alpha: fromValue = canvasGroup->alpha; break;
    }
}

// Runs on each frame of a pass, not just after Check, so it tests the references and skips the
// write if one is empty.
void UIAnimation::SetValue(float value) {
    SceneObject& obj = Object();
    switch (type) {
        case Type::PositionX:
            if (rectT) rectT->SetAnchoredPositionX(value);
            break;
        case Type::PositionY:
            if (rectT) rectT->SetAnchoredPositionY(value);
            break;
        case Type::ScaleX: obj.localScale.x = value; break;
        case Type::ScaleY: obj.localScale.y = value; break;
        case Type::RotationZ: obj.localRotation = value; break;
        case Type::Width:
            // The size is set as a pair, so the other axis is read back and passed on unchanged.
            // Width and height animations can therefore run side by side on one object.
            if (rectT) rectT->SetSizeDelta({value, rectT->SizeDelta().y});
            break;
        case Type::Height:
            if (rectT) rectT->SetSizeDelta({rectT->SizeDelta().x, value});
            break;
        case Type::Alpha:
            if (canvasGroup) canvasGroup->alpha = value;
            break;
        case Type::Color: break;
    }
}

void UIAnimation::SetColorValue(const engine::Color& c) {
    if (graphic) graphic->SetColor(c);
}

// Ends the pass where it stands, without calling the finished callback. The flag is set at once so
// that Obtain passes over this component from now on.
void UIAnimation::DestroyAnimation() {
    isDestroyed = true;
    isPlaying = false;
    engine::Scene& scene = GetScene();
    if (canvasGroupAdded) {
        if (engine::GroupAlpha* g = canvasGroup.Get()) scene.Destroy(g);
    }
    scene.Destroy(this);
}

// ---------------------------------------------------------------- statics

void UIAnimation::PlayAllById(SceneObject& obj, const std::string& animationId) {
    for (UIAnimation* a : obj.GetComponents<UIAnimation>()) {
        if (a->id == animationId) a->Play();
    }
}

void UIAnimation::StopAllById(SceneObject& obj, const std::string& animationId) {
    for (UIAnimation* a : obj.GetComponents<UIAnimation>()) {
        // Clears the flag only: the property stays at its last written value, the component
        // remains and no finished callback runs. A later Play starts again from zero.
        if (a->id == animationId) a->isPlaying = false;
    }
}

// Returns the first match or null. Because a match may already be on its way out, callers that
// want to reuse it need to look at isDestroyed; Obtain does that for the creators.
UIAnimation* UIAnimation::GetAnimation(SceneObject& obj, Type type) {
    // The engine hides components whose removal is pending; those flagged by an animation's own
    // finish are still reported here, as the game expects.
    for (const auto& c : obj.Components()) {
        if (auto* a = dynamic_cast<UIAnimation*>(c.get()); a && a->type == type) return a;
    }
    return nullptr;
}

std::vector<UIAnimation*> UIAnimation::GetAnimationsById(SceneObject& obj, const std::string& animationId) {
    std::vector<UIAnimation*> out;
    for (UIAnimation* a : obj.GetComponents<UIAnimation>()) {
        if (a->id == animationId) out.push_back(a);
    }
    return out;
}

void UIAnimation::DestroyAllAnimations(SceneObject& obj) {
    for (UIAnimation* a : obj.GetComponents<UIAnimation>()) a->DestroyAnimation();
}

// Gives an object one live component per type for the creators, so a second call retargets the
// first animation rather than competing with it. On reuse, settings not assigned here, such as
// style, loop type, delay and finished callback, carry over from the earlier use. A running pass
// also keeps its elapsed time until Play is called.
UIAnimation* UIAnimation::Obtain(SceneObject& obj, Type type, bool useCurrent, float duration) {
    UIAnimation* anim = nullptr;
    for (UIAnimation* a : obj.GetComponents<UIAnimation>()) {
        if (!a->isDestroyed && a->type == type) {
            anim = a;
            break;
        }
    }
    if (!anim) {
        anim = obj.AddComponent<UIAnimation>();
        anim->type = type;
    }
    anim->useCurrentFrom = useCurrent;
    anim->duration = duration;
    anim->destroyOnFinish = true;
    return anim;
}

// Name serves as both the function and the Type enumerator, so the two must be spelled alike.
// ObjectOf is an expression on the parameter target that yields the scene object. The overload
// without a start value has it read at each Play; the other fixes it.
#define LEXI_SCALAR_CREATORS(Name, TargetType, ObjectOf)                                                               \
    UIAnimation* UIAnimation::Name(TargetType& target, float to, float duration) {                                     \
        UIAnimation* a = Obtain(ObjectOf, Type::Name, true, duration);                                                 \
        a->toValue = to;                                                                                               \
        return a;                                                                                                      \
    }                                                                                                                  \
    UIAnimation* UIAnimation::Name(TargetType& target, float from, float to, float duration) {                         \
        UIAnimation* a = Obtain(ObjectOf, Type::Name, false, duration);                                                \
        a->fromValue = from;                                                                                           \
        a->toValue = to;                                                                                               \
        return a;                                                                                                      \
    }

LEXI_SCALAR_CREATORS(PositionX, engine::LayoutRect, target.Object())
LEXI_SCALAR_CREATORS(PositionY, engine::LayoutRect, target.Object())
LEXI_SCALAR_CREATORS(ScaleX, engine::LayoutRect, target.Object())
LEXI_SCALAR_CREATORS(ScaleY, engine::LayoutRect, target.Object())
LEXI_SCALAR_CREATORS(RotationZ, engine::LayoutRect, target.Object())
LEXI_SCALAR_CREATORS(Width, engine::LayoutRect, target.Object())
LEXI_SCALAR_CREATORS(Height, engine::LayoutRect, target.Object())
LEXI_SCALAR_CREATORS(Alpha, SceneObject, target)

#undef LEXI_SCALAR_CREATORS

UIAnimation* UIAnimation::Color(engine::Graphic& target, engine::Color to, float duration) {
    // The start colour is left alone here, since Play reads it from the graphic.
    UIAnimation* a = Obtain(target.Object(), Type::Color, true, duration);
    a->toColor = to;
    return a;
}

UIAnimation* UIAnimation::Color(engine::Graphic& target, engine::Color from, engine::Color to, float duration) {
    UIAnimation* a = Obtain(target.Object(), Type::Color, false, duration);
    a->fromColor = from;
    a->toColor = to;
    return a;
}

// Fades the label out, changes its text while it can't be seen and fades it in, each taking half
// the duration: 300 gives 150 and 150. Only the colour's red, green and blue are kept; the label
// ends fully opaque whatever its alpha was.
void UIAnimation::SwapText(engine::TextLabel& label, const std::string& text, float duration) {
    const engine::Color c = label.GetColor();
    UIAnimation* fadeOut = Color(label, c.WithAlpha(1.0f), c.WithAlpha(0.0f), duration * 0.5f);
    fadeOut->style = Style::EaseOut;
    engine::Ref<engine::TextLabel> target(&label);
    // Added to whatever the component already does when it finishes. The finished fade-out is
    // flagged removed by then, so the fade-in below gets a component of its own.
    fadeOut->AddOnAnimationFinished([target, text, c, duration](SceneObject&) {
        // The label may be gone by the time the fade-out ends. If SwapText is called again during
        // the fade-out, both callbacks run in order: the first sets its text and starts a fade-in,
        // then the second sets the newer text and reuses that fade-in.
        if (!target) return;
        target->SetText(text);
        UIAnimation* fadeIn = Color(*target, c.WithAlpha(0.0f), c.WithAlpha(1.0f), duration * 0.5f);
        fadeIn->style = Style::EaseOut;
        fadeIn->Play();
    });
    fadeOut->Play();
}

}  // namespace Tallowcraft
