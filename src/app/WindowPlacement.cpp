/*
 * Works out where a window can open and keeps its state in Preferences. Load gives back what Save
 * stored without judging it; Restore then checks that against the displays, and Fit supplies a
 * size and place for a given area.
 */
#include "app/WindowPlacement.h"

#include <algorithm>
#include <cmath>

#include "engine/io/Preferences.h"

namespace Lexiweave {

namespace {

constexpr const char* kX = "window_x";
constexpr const char* kY = "window_y";
constexpr const char* kWidth = "window_width";
constexpr const char* kHeight = "window_height";
constexpr const char* kFullscreen = "window_fullscreen";

// Length shared by two ranges; ranges that lie apart would give a negative length, hence the 0.
int Overlap(int a0, int a1, int b0, int b1) { return std::max(0, std::min(a1, b1) - std::max(a0, b0)); }

}  // namespace

WindowRect WindowPlacement::Fit(int w, int h, const WindowRect& usable) {
    const int roomW = std::max(kLeastSize, usable.w - kFrameWidth);
    const int roomH = std::max(kLeastSize, usable.h - kFrameHeight);
    // The smaller ratio wins and 1.0 caps it, so a window is never enlarged. For 540 x 960 on 1366
    // x 768 the room is 1350 x 720, k is 0.75 and the result 405 x 720 at (472, 0).
    const double k =
        std::min({1.0, static_cast<double>(roomW) / std::max(1, w), static_cast<double>(roomH) / std::max(1, h)});
    WindowRect r;
    r.w = std::max(1, static_cast<int>(std::floor(w * k)));
    r.h = std::max(1, static_cast<int>(std::floor(h * k)));
    // The frame (whose corner the position is) centred in the area.
    r.x = usable.x + std::max(0, (usable.w - r.w - kFrameWidth) / 2);
    r.y = usable.y + std::max(0, (usable.h - r.h - kFrameHeight) / 2);
    return r;
}

std::optional<WindowRect> WindowPlacement::Restore(const WindowRect& remembered,
                                                   const std::vector<WindowRect>& usable) {
    if (remembered.w < kLeastSize || remembered.h < kLeastSize) return std::nullopt;
    // The first display in the list that shows enough of the window wins, even if a later one
    // shows more.
    for (const WindowRect& area : usable) {
        const int ox = Overlap(remembered.x, remembered.x + remembered.w, area.x, area.x + area.w);
        const int oy = Overlap(remembered.y, remembered.y + remembered.h, area.y, area.y + area.h);
        if (ox < kLeastVisible || oy < kLeastVisible) continue;
        WindowRect r = remembered;
        // A window larger than this display (it was kept on a bigger one) is made to fit it.
        if (r.w > area.w - kFrameWidth || r.h > area.h - kFrameHeight) {
            // Only the size is taken from Fit; its centred position is dropped, so the window
            // stays near where it was.
            const WindowRect fitted = Fit(r.w, r.h, area);
            r.w = fitted.w;
            r.h = fitted.h;
        }
        // Pulled in so its whole frame is on the display.
        r.x = std::clamp(r.x, area.x, std::max(area.x, area.x + area.w - r.w - kFrameWidth));
        r.y = std::clamp(r.y, area.y, std::max(area.y, area.y + area.h - r.h - kFrameHeight));
        return r;
    }
    return std::nullopt;
}

std::optional<WindowState> WindowPlacement::Load() {
    using engine::Preferences;
    // Width and height decide whether a window was kept; a missing position reads as 0.
    if (!Preferences::HasKey(kWidth) || !Preferences::HasKey(kHeight)) return std::nullopt;
    WindowState s;
    s.rect = {Preferences::GetInt(kX, 0), Preferences::GetInt(kY, 0), Preferences::GetInt(kWidth, 0),
              Preferences::GetInt(kHeight, 0)};
    s.fullscreen = Preferences::GetInt(kFullscreen, 0) == 1;
    return s;
}

void WindowPlacement::Save(const WindowState& state) {
    using engine::Preferences;
    Preferences::SetInt(kX, state.rect.x);
    Preferences::SetInt(kY, state.rect.y);
    Preferences::SetInt(kWidth, state.rect.w);
    Preferences::SetInt(kHeight, state.rect.h);
    Preferences::SetInt(kFullscreen, state.fullscreen ? 1 : 0);
}

}  // namespace Lexiweave
