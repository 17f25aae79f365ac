#pragma once
// Where the game's window opens on a desktop. A first start takes the default size (a phone's
// shape, 540 x 960) shrunk to fit the display's usable area (what the panels leave, with room
// for the window's frame) and centred in it: a 1366 x 768 laptop would otherwise cut the bottom
// of the board off. Later starts open the window where the player left it, its size, position
// and fullscreen state kept in the settings store, unless that place is no longer on a display
// (a monitor unplugged), when it is fitted again. A size given on the command line, and a
// scripted run (whose coordinates are the window's), take the window as they ask.

#include <optional>
#include <vector>

namespace Lexiweave {

// A window on the desktop: where its frame's corner is (as a window manager places a new
// window) and the size of what the game draws in.
struct WindowRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const WindowRect&) const = default;
};

struct WindowState {
    WindowRect rect;          // the window as it is when not fullscreen
    bool fullscreen = false;  // it was left fullscreen
};

class WindowPlacement {
public:
    // Room the window manager's frame takes around the window (title bar, borders).
    static constexpr int kFrameWidth = 16;
    static constexpr int kFrameHeight = 48;
    // A remembered window must show at least this much of itself on a display to be put back.
    static constexpr int kLeastVisible = 120;
    static constexpr int kLeastSize = 160;

    // A window of w x h, shrunk to fit `usable` with its frame (keeping its shape), centred in it.
    static WindowRect Fit(int w, int h, const WindowRect& usable);
    // The remembered window where enough of it lies on one of the displays, its size fitted to
    // that display; none when it lies on none of them.
    static std::optional<WindowRect> Restore(const WindowRect& remembered, const std::vector<WindowRect>& usable);

    // What the settings store holds ("window_x", "window_y", "window_width", "window_height",
    // "window_fullscreen"); none before a window was ever kept.
    static std::optional<WindowState> Load();
    static void Save(const WindowState& state);
};

}  // namespace Lexiweave
