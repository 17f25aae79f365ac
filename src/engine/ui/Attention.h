#pragma once
// Whether the player is about. Endless decorations (a turning sunburst, a breathing button,
// drifting sparkles, the weather) are there for an eye that is on the game; once nobody has
// touched it for a while they hold still where they are, so an idle window draws nothing and
// sleeps, and the next press, drag or key sets them going again from the same place.
//
// Time is the engine's unscaled time, so a headless run comes to rest exactly as a window does.
// A pointer held down counts as the player being there, however long it stays still.

namespace engine {

class Attention {
public:
    static constexpr double kDefaultLingerSeconds = 20.0;

    // The player did something (the input router notes every queued pointer and key event;
    // the app notes whatever else it hears from the player).
    static void Noticed();
    // Endless decorations move this frame: the player acted within the linger time (or the run
    // started within it), or a pointer is down.
    static bool Decorating();
    // A new UI layer (the input router's reset): the linger counts from now.
    static void Forget();
    // Seconds until the decorations rest; 0 once they do.
    static double SecondsUntilRest();
    // Seconds since the player last did something (0 while a pointer is down).
    static double SecondsSinceNoticed();

    // How long decorations go on after the last input; infinity for never resting.
    static void SetLinger(double seconds);
    static double Linger();
};

}  // namespace engine
