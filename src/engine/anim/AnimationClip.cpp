/*
 * Builds clips of keyframed tracks and timed events, and computes a track's value at a given time.
 * The chained builder methods find or create the track for a path and property, then insert the
 * key in time order. Evaluation depends on that order, as it searches the keys by halving and
 * takes the first and last as the track's limits.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

namespace {
// The span [k0, k1] around t and the eased fraction within it.
template <class F>
auto Sample(const std::vector<Keyframe>& keys, float t, F lerp) {
    // Before the first key its value holds. Written as a negated comparison so that a NaN time
    // also ends here and does not reach the search.
    if (keys.size() == 1 || !(t > keys.front().time)) return lerp(keys.front(), keys.front(), 0.0f);
    if (t >= keys.back().time) return lerp(keys.back(), keys.back(), 0.0f);
    // Finds the first key later than t. The two checks above ensure that it exists and has a key
    // before it.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& k1 = *it;
    const Keyframe& k0 = *(it - 1);
    const float span = k1.time - k0.time;
    // With keys at 1 and 3 seconds, t = 1.5 gives 0.25, which the earlier key's ease then shapes.
    const float f = span > 0.0f ? (t - k0.time) / span : 1.0f;
    return lerp(k0, k1, ApplyEase(k0.ease, f));
}
}  // namespace

float AnimationTrack::Evaluate(float t) const {
    if (keys.empty()) return 0.0f;
    return Sample(keys, t, [](const Keyframe& a, const Keyframe& b, float f) { return Lerp(a.value, b.value, f); });
}

Color AnimationTrack::EvaluateColor(float t) const {
    if (keys.empty()) return Color{};
    return Sample(keys, t,
                  [](const Keyframe& a, const Keyframe& b, float f) { return Color::Lerp(a.color, b.color, f); });
}

// The reference lasts only until another track is added, since the vector may then move its
// elements.
AnimationTrack& AnimationClip::TrackFor(const std::string& path, AnimProperty property) {
    for (auto& t : tracks_) {
        if (t.path == path && t.property == property) return t;
    }
    tracks_.push_back(AnimationTrack{path, property, {}});
    return tracks_.back();
}

void AnimationClip::Insert(AnimationTrack& track, const Keyframe& k) {
    // A key goes after those with the same time, so two keys at one time inside a track make a
    // jump to the one added later.
    auto it = std::upper_bound(track.keys.begin(), track.keys.end(), k.time,
                               [](float v, const Keyframe& key) { return v < key.time; });
    track.keys.insert(it, k);
}

AnimationClip& AnimationClip::Key(const std::string& path, AnimProperty property, float time, float value, Ease ease) {
    Keyframe k;
    k.time = time;
    k.value = value;
    k.ease = ease;
    Insert(TrackFor(path, property), k);
    return *this;
}

AnimationClip& AnimationClip::KeyColor(const std::string& path, float time, Color color, Ease ease) {
    Keyframe k;
    k.time = time;
    k.color = color;
    k.ease = ease;
    Insert(TrackFor(path, AnimProperty::Color), k);
    return *this;
}

AnimationClip& AnimationClip::KeyActive(const std::string& path, float time, bool active) {
    Keyframe k;
    k.time = time;
    k.value = active ? 1.0f : 0.0f;
    k.ease = Ease::Step;
    Insert(TrackFor(path, AnimProperty::Active), k);
    return *this;
}

AnimationClip& AnimationClip::Event(float time, std::string name, std::function<void(Animator&)> fn) {
    AnimationEvent e{time, std::move(name), std::move(fn)};
    // Events with equal times stay in the order they were added.
    auto it = std::upper_bound(events_.begin(), events_.end(), time,
                               [](float v, const AnimationEvent& ev) { return v < ev.time; });
    events_.insert(it, std::move(e));
    return *this;
}

AnimationClip& AnimationClip::Loop(bool loop) {
    loop_ = loop;
    return *this;
}

AnimationClip& AnimationClip::Length(float seconds) {
    length_ = seconds;
    return *this;
}

float AnimationClip::GetLength() const {
    // A negative length means none was set, so an explicit zero still counts as a length.
    if (length_ >= 0.0f) return length_;
    float len = 0.0f;
    for (const auto& t : tracks_) {
        // Keys are sorted, so the last one has the track's latest time.
        if (!t.keys.empty()) len = std::max(len, t.keys.back().time);
    }
    for (const auto& e : events_) len = std::max(len, e.time);
    return len;
}

}  // namespace engine
