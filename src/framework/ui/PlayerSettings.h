#pragma once
// The player's comfort settings, kept in the preferences store and written at once: text size,
// high contrast, a colour-blind-safe palette, reduced motion, and swipe-back on the letter wheel.
// Text size and reduced motion act on the engine straight away; the others are read by what draws
// or plays, which listens for changes. Every setting is off (text at 100 %) until the player
// changes it.

#include "engine/ui/UIEvent.h"

namespace Tallowcraft {

class PlayerSettings {
public:
    static constexpr const char* kTextSizeKey = "text_size_percent";
    static constexpr const char* kHighContrastKey = "high_contrast";
    static constexpr const char* kColorBlindKey = "colorblind_palette";
    static constexpr const char* kReducedMotionKey = "reduced_motion";
    static constexpr const char* kSwipeBackKey = "swipe_back";

    static constexpr int kMinTextSize = 100;
    static constexpr int kMaxTextSize = 150;
    static constexpr int kTextSizeStep = 10;

    // In percent, a step of kTextSizeStep between the two ends (a stored value off the steps or
    // out of range reads as the nearest step).
    static int TextSizePercent();
    static void SetTextSizePercent(int percent);
    static bool HighContrast();
    static void SetHighContrast(bool on);
    static bool ColorBlindPalette();
    static void SetColorBlindPalette(bool on);
    static bool ReducedMotion();
    static void SetReducedMotion(bool on);
    static bool SwipeBack();
    static void SetSwipeBack(bool on);

    // Puts the stored text size and motion setting into effect (at start-up).
    static void Apply();
    // Raised after any setting changed.
    static engine::UIEvent<>& OnChanged();
};

}  // namespace Tallowcraft

namespace Lexiweave {
using Tallowcraft::PlayerSettings;
}
