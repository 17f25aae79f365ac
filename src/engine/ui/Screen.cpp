/*
 * Keeps the output size and an optional safe area in one process-wide state that is created on
 * first use, starting at 1080 by 1920 pixels.
 */
#include "engine/ui/Screen.h"

#include <algorithm>

namespace engine {

namespace {
struct ScreenState {
    int width = 1080;
    int height = 1920;
    bool hasSafeArea = false;
    Rect safeArea;
};
ScreenState& State() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }

void Screen::SetSize(int width, int height) {
    State().width = std::max(1, width);
    State().height = std::max(1, height);
}

Rect Screen::SafeArea() {
    const ScreenState& s = State();
    if (s.hasSafeArea) return s.safeArea;
    // Built from the current size on each call, so it follows SetSize; an area that was set
    // explicitly does not.
    return Rect{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

void Screen::SetSafeArea(Rect area) {
    State().safeArea = area;
    State().hasSafeArea = true;
}

void Screen::ClearSafeArea() { State().hasSafeArea = false; }

}  // namespace engine
