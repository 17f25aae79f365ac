#pragma once
// Walking a ring of focus stops from the keyboard: Tab, Right and Down go forward, Shift+Tab, Left
// and Up go back, and the walk wraps round at either end.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/ui/InputRouter.h"

namespace engine {

// True for the keys that walk a ring backwards: Shift+Tab, Left and Up.
inline bool StepsBackwards(const KeyEvent& key) {
    return key.key == Key::Tab ? key.shift : key.key == Key::Left || key.key == Key::Up;
}

// The position after AT in a ring of COUNT stops (before it, going BACKWARDS). From outside the
// ring (AT >= COUNT: nothing in focus yet) the walk starts at the first stop, or at the last going
// backwards. COUNT must not be 0.
inline std::size_t RingStep(std::size_t at, std::size_t count, bool backwards) {
    if (at >= count) return backwards ? count - 1 : 0;
    return backwards ? (at + count - 1) % count : (at + 1) % count;
}

// The stop after NOW among STOPS (before it, going BACKWARDS); a NOW that is not among them starts
// the walk as RingStep does. STOPS must not be empty.
template <typename T>
T RingStepAmong(const std::vector<T>& stops, const T& now, bool backwards) {
    const auto at = static_cast<std::size_t>(std::find(stops.begin(), stops.end(), now) - stops.begin());
    return stops[RingStep(at, stops.size(), backwards)];
}

}  // namespace engine
