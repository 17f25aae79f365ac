/*
 * Plays named clip states on a scene object and writes the sampled values into that object and
 * those below it. Play picks a state and sets the clock; each frame OnUpdate hands a time step to
 * Advance, which moves the clock, fires the clip's events for the span passed and lets Apply write
 * the tracks to the objects Resolve finds by path. playId_ ties the steps together: each
 * successful Play changes it, so code that has just run a handler can tell that playback moved and
 * drop the rest of its own step.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Motion.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Attention.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/LayoutRect.h"

namespace engine {

// An existing name gets the new clip and next in place and keeps its speed and onEnter. States sit
// behind unique_ptr, so a returned reference outlives later growth of the vector.
AnimatorState& AnimatorController::AddState(std::string name, AnimationClip clip, std::string next) {
    if (AnimatorState* s = Find(name)) {
        s->clip = std::move(clip);
        s->next = std::move(next);
        return *s;
    }
    auto s = std::make_unique<AnimatorState>();
    s->name = std::move(name);
    s->clip = std::move(clip);
    s->next = std::move(next);
    states_.push_back(std::move(s));
    // The first state added becomes the default unless one was set before.
    if (defaultState.empty()) defaultState = states_.back()->name;
    return *states_.back();
}

const AnimatorState* AnimatorController::Find(const std::string& name) const {
    for (const auto& s : states_) {
        if (s->name == name) return s.get();
    }
    return nullptr;
}

AnimatorState* AnimatorController::Find(const std::string& name) {
    for (auto& s : states_) {
        if (s->name == name) return s.get();
    }
    return nullptr;
}

// Whoever shares this controller sees the new state too.
AnimatorState& Animator::AddState(std::string name, AnimationClip clip, std::string next) {
    if (!controller) controller = std::make_shared<AnimatorController>();
    return controller->AddState(std::move(name), std::move(clip), std::move(next));
}

void Animator::SetDefaultState(std::string name) {
    if (!controller) controller = std::make_shared<AnimatorController>();
    controller->defaultState = std::move(name);
}

int Animator::GetInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

// Looked up by name on each call, so a controller swapped for one without this state gives null
// and playback stands still.
const AnimatorState* Animator::State() const {
    if (!controller || current_.empty()) return nullptr;
    return controller->Find(current_);
}

// A clip without length counts as fully played, which also avoids dividing by zero.
float Animator::NormalizedTime() const {
    const AnimatorState* s = State();
    if (!s) return 0.0f;
    const float len = s->clip.GetLength();
    return len > 0.0f ? time_ / len : 1.0f;
}

bool Animator::Play(const std::string& state, float normalizedTime) {
    AnimatorState* s = controller ? controller->Find(state) : nullptr;
    if (!s) {
        Log::Warning("[Animator] No state '" + state + "' on '" + Object().Name() + "'");
        return false;
    }
    current_ = state;
    const float len = s->clip.GetLength();
    // A normalizedTime of 0.25 in a 2 second clip starts at 0.5 seconds; values outside 0 to 1 are
    // clamped.
    time_ = std::clamp(normalizedTime, 0.0f, 1.0f) * len;
    finished_ = false;
    fresh_ = true;
    ++playId_;
    // Must come last: if the handler itself calls Play, that inner call has set all the playback
    // fields and nothing here overwrites them. No pose is written yet; the next Advance does that.
    if (s->onEnter) s->onEnter(*this);
    return true;
}

void Animator::OnStart() {
    // A state started before OnStart is kept; the default only fills the gap.
    if (current_.empty() && controller && !controller->defaultState.empty()) Play(controller->defaultState);
}

// A looping clip of zero length is not endless: Advance sends it down the branch for clips that
// end.
bool Animator::Endless() const {
    const AnimatorState* s = State();
    return s && s->clip.IsLooping() && s->clip.GetLength() > 0.0f;
}

bool Animator::Resting() const { return IsPlaying() && Endless() && !Attention::Decorating(); }

// A resting loop keeps its time, so it goes on from the same pose; a state just entered still
// shows its first pose.
void Animator::OnUpdate() { Advance(Resting() ? 0.0f : Time::Delta()); }

void Animator::Advance(float seconds) {
    const AnimatorState* s = State();
    if (!s || finished_) return;
    const float step = seconds * speed * s->speed;
    // Written as a negation so that NaN is caught along with zero and negative steps; playback
    // does not run backwards. fresh_ stays set here, so events at the start time still fire on the
    // first step that moves.
    if (!(step > 0.0f)) {
        // Halted: the pose is shown, nothing moves and no event fires until it runs again.
        if (fresh_) Apply(*s, time_);
        return;
    }
    const unsigned id = playId_;
    const float len = s->clip.GetLength();
    const float from = time_;
    const bool includeFrom = fresh_;
    fresh_ = false;
    float to = from + step;
    if (s->clip.IsLooping() && len > 0.0f) {
        // Every wrap fires the events of the part of the cycle that was passed.
        float a = from;
        bool inc = includeFrom;
        // With a length of 1, a time of 0.9 and a step of 0.3, this fires the events after 0.9 up
        // to 1.0, then the call below the loop fires those from 0 to 0.2. Setting inc lets events
        // at time 0 fire on each wrap. Handlers run before time_ and the pose move, unlike in the
        // branch for clips that end.
        while (to >= len) {
            FireEvents(*s, a, len, inc);
            // A handler called Play, so time_ already belongs to the new playback and must not be
            // overwritten.
            if (playId_ != id) return;
            to -= len;
            a = 0.0f;
            inc = true;
        }
        FireEvents(*s, a, to, inc);
        if (playId_ != id) return;
        time_ = to;
        Apply(*s, time_);
        return;
    }
    // Time past the end is dropped, not passed on: from 0.9 with a step of 0.3 in a 1 second clip,
    // the pose lands on 1.0 and the next state starts at its own beginning.
    const bool ends = to >= len;
    if (ends) to = len;
    time_ = to;
    Apply(*s, time_);
    FireEvents(*s, from, to, includeFrom);
    if (playId_ != id) return;  // an event started a state
    if (ends) {
        // Set before Play, which clears it again. If next names an unknown state, Play changes
        // nothing and the last frame is held.
        finished_ = true;
        if (!s->next.empty()) Play(s->next);
    }
}

void Animator::FireEvents(const AnimatorState& s, float from, float to, bool includeFrom) {
    // Copy: a handler may replace the controller's states.
    const std::vector<AnimationEvent> events = s.clip.Events();
    const unsigned id = playId_;
    for (const AnimationEvent& e : events) {
        // The start is normally left out because the previous step already fired events at that
        // time; it counts only for a fresh start or a wrapped cycle.
        const bool inside = includeFrom ? (e.time >= from && e.time <= to) : (e.time > from && e.time <= to);
        if (!inside) continue;
        Engine::Guarded("animation event", Object().Name(), [&] {
            if (e.fn) {
                e.fn(*this);
            } else {
                for (auto* r : Object().GetComponents<IAnimationEventReceiver>()) r->OnAnimationEvent(e.name);
            }
        });
        if (playId_ != id) return;  // the event moved playback elsewhere
    }
}

// Walks the path one child name at a time, so "Body/Arm" looks for Body under this object and then
// Arm under Body. A remembered object is used only while it still exists below this one; otherwise
// the walk is repeated, and a failed walk is tried again on the next call.
SceneObject* Animator::Resolve(const std::string& path) {
    if (path.empty()) return &Object();
    auto it = paths_.find(path);
    if (it != paths_.end()) {
        if (SceneObject* o = it->second.Get(); o && o->IsDescendantOf(&Object())) return o;
    }
    SceneObject* o = &Object();
    std::size_t start = 0;
    while (o && start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        o = o->FindChild(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    paths_[path] = o;
    return o;
}

void Animator::Apply(const AnimatorState& s, float t) {
    if (poseInterval > 0.0f && s.clip.IsLooping()) {
        // Whole intervals, with a hair of slack: frame steps add up to a little under a whole
        // second, and the pose of that second is the one meant.
        const float stepped = std::floor(t / poseInterval + 1e-3f) * poseInterval;
        // With an interval of 0.25, a time of 0.6 steps down to 0.5, and later frames return here
        // until about 0.75. Comparing the play as well makes a restarted state write its pose even
        // when it lands on the same step.
        if (posedPlay_ == playId_ && stepped == posedAt_) return;
        posedPlay_ = playId_;
        posedAt_ = stepped;
        t = stepped;
    }
    for (const AnimationTrack& track : s.clip.Tracks()) {
        // The reduced-motion case below reads the last key, so a track without keys has to be
        // skipped first.
        if (track.keys.empty()) continue;
        SceneObject* o = Resolve(track.path);
        if (!o) continue;
        // Reduced motion: what moves jumps to where the clip leaves it; the timing stays.
        const bool moves = track.property == AnimProperty::PositionX || track.property == AnimProperty::PositionY ||
                           track.property == AnimProperty::ScaleX || track.property == AnimProperty::ScaleY ||
                           track.property == AnimProperty::Scale || track.property == AnimProperty::Rotation;
        // A slide keyed at 0 and 1 seconds is read at 1 second throughout. Sizes, fades, colours
        // and the active flag keep following t.
        const float at = moves && Motion::Reduced() ? track.keys.back().time : t;
        // Colour tracks are sampled through EvaluateColor instead, so v is only a placeholder for
        // them.
        const float v = track.property == AnimProperty::Color ? 0.0f : track.Evaluate(at);
        switch (track.property) {
            case AnimProperty::PositionX:
            case AnimProperty::PositionY: {
                const bool x = track.property == AnimProperty::PositionX;
                if (LayoutRect* r = LayoutRect::Of(*o)) {
                    if (x) r->SetAnchoredPositionX(v);
                    else r->SetAnchoredPositionY(v);
                } else {
                    (x ? o->localPosition.x : o->localPosition.y) = v;
                }
                break;
            }
            case AnimProperty::ScaleX: o->localScale.x = v; break;
            case AnimProperty::ScaleY: o->localScale.y = v; break;
            case AnimProperty::Scale: o->localScale.x = o->localScale.y = v; break;
            case AnimProperty::Rotation: o->localRotation = v; break;
            case AnimProperty::Alpha: {
                GroupAlpha* g = o->GetComponent<GroupAlpha>();
                // The component is added on first use, so an alpha track needs no setup on its
                // target.
                if (!g) g = o->AddComponent<GroupAlpha>();
                g->alpha = v;
                break;
            }
            case AnimProperty::Color:
                if (Graphic* g = o->GetComponent<Graphic>()) g->SetColor(track.EvaluateColor(t));
                break;
            // Replaces just the alpha of the present colour, so a Color track on the same object
            // must come earlier in the clip or it overwrites this value.
            case AnimProperty::ColorAlpha:
                if (Graphic* g = o->GetComponent<Graphic>()) g->SetColor(g->GetColor().WithAlpha(v));
                break;
            case AnimProperty::Width:
            case AnimProperty::Height:
                if (LayoutRect* r = LayoutRect::Of(*o)) {
                    // Read, change one axis and write back, so that separate width and height
                    // tracks don't undo each other.
                    Vec2 sd = r->SizeDelta();
                    (track.property == AnimProperty::Width ? sd.x : sd.y) = v;
                    r->SetSizeDelta(sd);
                }
                break;
            case AnimProperty::Active: {
                // Interpolated values switch at the halfway mark: 0.49 is off and 0.5 is on.
                // SetActive is called only on a change, as this runs for each pose.
                const bool active = v >= 0.5f;
                if (o->ActiveSelf() != active) o->SetActive(active);
                break;
            }
        }
    }
}

}  // namespace engine
