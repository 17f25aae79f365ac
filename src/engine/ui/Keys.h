#pragma once
// Keys as the game sees them, whatever the back end: the device back key, the keys a desktop
// player types with, and Other for every key the game has no use for. Names are the windowing
// library's key names ("Escape", "F11", "A", "Return"), matched without regard to case; "back"
// names the device back key, which a desktop keyboard sends as Escape.

#include <optional>
#include <string_view>

namespace engine {

enum class Key {
    Other,
    Escape,
    Back,
    Enter,
    Backspace,
    Tab,
    Space,
    Left,
    Right,
    Up,
    Down,
    F11,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    PageUp,
    PageDown,
    Home,
    End,
};

// The key a name stands for, or none when no key has that name.
std::optional<Key> KeyFromName(std::string_view name);
// A key name with an optional "Shift+" in front ("Shift+Tab"), or none when no key has the name.
struct KeyChord {
    Key key = Key::Other;
    bool shift = false;
};
std::optional<KeyChord> KeyChordFromName(std::string_view name);
// The key of a windowing-library key code (what a key event carries).
Key KeyFromCode(int keyCode);
// The letter of A..Z, or 0 for any other key.
char KeyLetter(Key key);

}  // namespace engine
