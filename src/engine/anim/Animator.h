#pragma once
// The animation-state player: named states, each playing a clip. Play(state) starts a state
// from its beginning; a state that does not loop holds its last frame when it ends, or moves on
// to its next state. speed scales playback (0 halts it, 1 runs it).
//
//     auto* anim = obj->AddComponent<Animator>();
//     anim->AddState("Flair-Idle", AnimationClip("idle").Key("", AnimProperty::Alpha, 0, 0));
//     anim->AddState("FlairText", flairClip, "Flair-Idle");
//     anim->SetDefaultState("Flair-Idle");
//     anim->Play("FlairText");
//
// States and clips live in a controller shared by copies of the object.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class SceneObject;

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1.0f;
    // Entered when a clip that does not loop ends; empty to hold the last frame.
    std::string next;
    // Called each time the state is entered (a state-machine behaviour).
    std::function<void(Animator&)> onEnter;
};

class AnimatorController {
public:
    AnimatorState& AddState(std::string name, AnimationClip clip, std::string next = "");
    const AnimatorState* Find(const std::string& name) const;
    AnimatorState* Find(const std::string& name);
    std::string defaultState;

private:
    std::vector<std::unique_ptr<AnimatorState>> states_;
};

// Components on the animator's object receive events that have no function of their own.
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const std::string& name) = 0;
};

class Animator : public Component {
public:
    float speed = 1.0f;
    // Seconds between the poses a looping clip shows; 0 (the default) shows one every frame. A
    // slow endless turn whose every frame would move its picture by a fraction of a pixel shows a
    // pose every few frames instead, each the clip's pose at that exact time, and draws nothing
    // in between.
    float poseInterval = 0.0f;
    std::shared_ptr<AnimatorController> controller;

    // Adds a state to this animator's controller (made on first use).
    AnimatorState& AddState(std::string name, AnimationClip clip, std::string next = "");
    void SetDefaultState(std::string name);

    // Starts the state from the beginning (or from normalizedTime of its length). An unknown
    // state logs a warning naming the object and changes nothing.
    bool Play(const std::string& state, float normalizedTime = 0.0f);
    const std::string& CurrentStateName() const { return current_; }
    bool IsInState(const std::string& state) const { return current_ == state; }
    float StateTime() const { return time_; }
    float NormalizedTime() const;
    // The current state's clip has ended and does not loop.
    bool IsFinished() const { return finished_; }
    // A state is playing, not halted (speed 0) and not finished: the picture still changes.
    bool IsPlaying() const { return !current_.empty() && !finished_ && speed != 0.0f; }
    // The state loops for ever: a decoration, which holds still while the player is away
    // (engine/ui/Attention.h) and then changes nothing although it plays.
    bool Endless() const;
    bool Resting() const;

    void SetInteger(const std::string& name, int value) { ints_[name] = value; }
    int GetInteger(const std::string& name) const;
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const;

    // Moves playback forward (the engine does this every frame with the game-time step).
    void Advance(float seconds);

    void OnStart() override;
    void OnUpdate() override;

private:
    const AnimatorState* State() const;
    void Apply(const AnimatorState& s, float t);
    void FireEvents(const AnimatorState& s, float from, float to, bool includeFrom);
    SceneObject* Resolve(const std::string& path);

    std::string current_;
    float time_ = 0.0f;
    bool finished_ = false;
    bool fresh_ = false;   // nothing has been sampled since Play: events at the start time fire
    unsigned playId_ = 0;  // changes on every Play, so a handler that restarts playback is noticed
    // The stepped pose applied last (with poseInterval), and the play it belongs to.
    float posedAt_ = -1.0f;
    unsigned posedPlay_ = 0;
    std::map<std::string, int> ints_;
    std::map<std::string, bool> bools_;
    std::map<std::string, Ref<SceneObject>> paths_;
};

}  // namespace engine
