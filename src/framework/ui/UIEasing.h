#pragma once
// The easing the UI's property animators share: the named styles keep the same numbers in both
// animators (Linear 0, EaseIn 1, EaseOut 2), so one function serves them.

namespace Tallowcraft {

enum class EaseStyle { Linear = 0, EaseIn = 1, EaseOut = 2 };

// Eases t by style: t, t^3 or 1 - (1 - t)^3. t is not clamped.
float Ease(EaseStyle style, float t);

}  // namespace Tallowcraft
