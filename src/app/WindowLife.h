#pragma once
// What the desktop window's life means for the game. A phone app goes to the background when the
// player leaves it; a desktop window is minimised and restored many times an hour, often for a
// moment, and may sit unfocused beside other windows all day. So:
//   - minimised (or hidden): nothing is drawn and the sound pauses, at once;
//   - only unfocused: nothing changes, the game plays on;
//   - the app counts as gone to the background (the components' OnPause(true)) only once the
//     window has stayed minimised for kBackgroundAfterSeconds, and as come back (OnPause(false),
//     where the ad controller shows its app-open ad) when it is restored after that. Five minutes
//     is the gate casual games commonly keep between a player leaving and an app-open ad greeting
//     their return; a shorter look at another window shows no ad.
// The clock is the caller's (seconds), so the rules can be tested without waiting.

#include <limits>

namespace Lexiweave {

class WindowLife {
public:
    static constexpr double kBackgroundAfterSeconds = 5.0 * 60.0;

    enum class Change {
        None,
        Minimised,         // stop drawing, pause the sound
        Restored,          // draw again, the sound on (the app never left)
        WentToBackground,  // minimised long enough: the app is paused
        CameBack,          // restored after that: the app resumes, then as Restored
    };

    explicit WindowLife(double backgroundAfterSeconds = kBackgroundAfterSeconds)
        : backgroundAfter_(backgroundAfterSeconds) {}

    // The window's state as its flags tell it; None when nothing changed.
    Change SetMinimised(bool minimised, double now);
    // WentToBackground once the gate passes while minimised; None otherwise.
    Change Tick(double now);

    bool Minimised() const { return minimised_; }
    bool InBackground() const { return background_; }
    // How long the window has been minimised (0 when it is not).
    double MinimisedFor(double now) const { return minimised_ ? now - minimisedAt_ : 0.0; }
    // Until Tick has something to say; infinity when it will not.
    double SecondsUntilBackground(double now) const;

private:
    double backgroundAfter_;
    bool minimised_ = false;
    bool background_ = false;
    double minimisedAt_ = 0.0;
};

}  // namespace Lexiweave
