#pragma once
// The easing vocabulary of the whole game: easing functions and designer curves, shared by the
// animator and the UI's property animations (tweens, UI animations).

#include <vector>

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,   // t^3
    OutCubic,  // 1 - (1 - t)^3
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    OutBounce,
    Step,  // holds the start value until the end of the span
};

// Eases t (not clamped; callers clamp when they need to).
float ApplyEase(Ease ease, float t);

// The three named styles of the UI's property animations, numbered as their designer data numbers
// them (Linear 0, EaseIn 1, EaseOut 2); each is one of the eases above.
enum class EaseStyle { Linear = 0, EaseIn = 1, EaseOut = 2 };
// Linear, InCubic (t^3) or OutCubic (1 - (1 - t)^3).
Ease ToEase(EaseStyle style);
float ApplyEase(EaseStyle style, float t);

// A designer-set curve: keyframes with tangents, evaluated as cubic Hermite segments. Before the
// first key it holds the first value, after the last key the last value.
class Curve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;
        float outTangent = 0.0f;
    };

    Curve() = default;
    explicit Curve(std::vector<Key> keys);

    // Common shapes on [0, 1] -> [0, 1].
    static Curve Linear();
    static Curve EaseInOut();  // flat at both ends
    // A curve that rises past 1 and settles back, the usual "pop" of a tile or button.
    static Curve Overshoot(float peakTime, float peakValue);

    Curve& AddKey(float time, float value, float inTangent = 0.0f, float outTangent = 0.0f);
    // Sets every tangent so that each segment is a straight line.
    Curve& MakeLinear();

    float Evaluate(float t) const;
    bool Empty() const { return keys_.empty(); }
    const std::vector<Key>& Keys() const { return keys_; }
    float Duration() const { return keys_.empty() ? 0.0f : keys_.back().time - keys_.front().time; }

private:
    std::vector<Key> keys_;
};

}  // namespace engine
