/*
 * Shapes the progress of animations in two ways: ApplyEase puts a fraction through a fixed
 * formula, and Curve blends keyframes with cubic Hermite segments. ToEase maps the styles onto the
 * same formulas, so there is one set to maintain. A Curve depends on its keys being in time order:
 * the constructor sorts, AddKey inserts in place, and the binary search in Evaluate relies on
 * both.
 */
#include "engine/anim/Easing.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979323846f;

// Four parabolas that meet at 1. The first climbs from 0 to 1 at t = 1/2.75; the later ones dip to
// 0.75, 0.9375 and 0.984375 and return to 1, so the offsets and the split points must change
// together.
float OutBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
}  // namespace

float ApplyEase(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            const float u = 1.0f - t;
            return 1.0f - 4.0f * u * u * u;
        }
        case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine: return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine: return 0.5f * (1.0f - std::cos(t * kPi));
        // Pulls back below 0 before rising: t = 0.5 gives about -0.088. OutBack is its mirror and
        // gives about 1.088 there, so callers must accept values outside 0 to 1.
        case Ease::InBack: {
            const float s = 1.70158f;
            return t * t * ((s + 1.0f) * t - s);
        }
        case Ease::OutBack: {
            const float s = 1.70158f;
            const float u = t - 1.0f;
            return 1.0f + u * u * ((s + 1.0f) * u + s);
        }
        case Ease::OutBounce: return OutBounce(t);
        case Ease::Step: return t >= 1.0f ? 1.0f : 0.0f;
    }
    return t;
}

Ease ToEase(EaseStyle style) {
    switch (style) {
        case EaseStyle::Linear: return Ease::Linear;
        case EaseStyle::EaseIn: return Ease::InCubic;
        case EaseStyle::EaseOut: return Ease::OutCubic;
    }
    return Ease::Linear;
}

float ApplyEase(EaseStyle style, float t) { return ApplyEase(ToEase(style), t); }

Curve::Curve(std::vector<Key> keys) : keys_(std::move(keys)) {
    // A stable sort keeps keys of equal time in the order given, which lets two of them form a
    // jump.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

Curve Curve::Linear() { return Curve({{0, 0, 1, 1}, {1, 1, 1, 1}}); }

Curve Curve::EaseInOut() { return Curve({{0, 0, 0, 0}, {1, 1, 0, 0}}); }

Curve Curve::Overshoot(float peakTime, float peakValue) {
    return Curve({{0, 0, 0, 0}, {peakTime, peakValue, 0, 0}, {1, 1, 0, 0}});
}

Curve& Curve::AddKey(float time, float value, float inTangent, float outTangent) {
    Key k{time, value, inTangent, outTangent};
    // A key with the same time as existing ones goes after them, as in the constructor.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& key) { return t < key.time; });
    keys_.insert(it, k);
    return *this;
}

Curve& Curve::MakeLinear() {
    for (std::size_t i = 0; i + 1 < keys_.size(); ++i) {
        const float dt = keys_[i + 1].time - keys_[i].time;
        // Keys (0, 0) and (2, 10) give a slope of 5. Keys at the same time get 0 instead of a
        // division by zero. Keys added later bring their own tangents, so call this after the last
        // AddKey.
        const float slope = dt > 0.0f ? (keys_[i + 1].value - keys_[i].value) / dt : 0.0f;
        keys_[i].outTangent = slope;
        keys_[i + 1].inTangent = slope;
    }
    return *this;
}

float Curve::Evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    if (!(t > keys_.front().time)) return keys_.front().value;  // also catches NaN
    if (t >= keys_.back().time) return keys_.back().value;
    // The two returns above guarantee a key on either side of t, so neither it nor it - 1 leaves
    // the vector.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Key& key) { return v < key.time; });
    const Key& k1 = *it;
    const Key& k0 = *(it - 1);
    const float dt = k1.time - k0.time;
    if (dt <= 0.0f) return k1.value;
    const float s = (t - k0.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time, while s runs from 0 to 1, hence the factor dt. For
    // EaseInOut at t = 0.25 only h01 counts, giving 0.15625.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace engine
