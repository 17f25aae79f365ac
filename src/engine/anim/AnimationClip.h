#pragma once
// A clip of keyframed tracks for the Animator, built in code:
//
//     auto fade = AnimationClip("LevelCompleteFade")
//                     .Key("", AnimProperty::Alpha, 0.0f, 1.0f)
//                     .Key("", AnimProperty::Alpha, 0.5f, 0.0f, Ease::OutCubic)
//                     .Event(0.5f, "AfterPlayNextClicked");
//
// A track drives one property of one object, named by a path of child names from the
// animator's object ("" is the object itself, "Panel/Title" a grandchild). Each key's ease
// shapes the span from that key to the next. Events call their function (or, without one, every
// IAnimationEventReceiver on the animator's object) when playback passes their time.

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Easing.h"
#include "engine/core/Math.h"

namespace engine {

class Animator;

enum class AnimProperty {
    PositionX,  // anchored position (or local position without a layout rect)
    PositionY,
    ScaleX,
    ScaleY,
    Scale,       // both axes
    Rotation,    // z, degrees
    Alpha,       // group alpha (a group is added when missing)
    Color,       // the graphic's colour
    ColorAlpha,  // the graphic's colour alpha only
    Width,       // size delta x
    Height,      // size delta y
    Active,      // the object's active flag (a value of 0.5 or more is active)
};

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    Color color;
    Ease ease = Ease::Linear;
};

struct AnimationTrack {
    std::string path;
    AnimProperty property = AnimProperty::PositionX;
    std::vector<Keyframe> keys;  // by time

    float Evaluate(float t) const;
    Color EvaluateColor(float t) const;
};

struct AnimationEvent {
    float time = 0.0f;
    std::string name;
    std::function<void(Animator&)> fn;
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name = "") : name_(std::move(name)) {}

    AnimationClip& Key(const std::string& path, AnimProperty property, float time, float value,
                       Ease ease = Ease::Linear);
    AnimationClip& KeyColor(const std::string& path, float time, Color color, Ease ease = Ease::Linear);
    AnimationClip& KeyActive(const std::string& path, float time, bool active);
    AnimationClip& Event(float time, std::string name, std::function<void(Animator&)> fn = {});
    AnimationClip& Loop(bool loop = true);
    // Without it the length is the time of the last key or event.
    AnimationClip& Length(float seconds);

    const std::string& Name() const { return name_; }
    float GetLength() const;
    bool IsLooping() const { return loop_; }
    const std::vector<AnimationTrack>& Tracks() const { return tracks_; }
    const std::vector<AnimationEvent>& Events() const { return events_; }

private:
    AnimationTrack& TrackFor(const std::string& path, AnimProperty property);
    void Insert(AnimationTrack& track, const Keyframe& k);

    std::string name_;
    std::vector<AnimationTrack> tracks_;
    std::vector<AnimationEvent> events_;
    bool loop_ = false;
    float length_ = -1.0f;
};

}  // namespace engine
