/*
 * Turns SDL key codes and key names into Key values, and letter keys back into characters. A name
 * is looked up by SDL and its code then goes through KeyFromCode, so names and key events give the
 * same Key. KeyChordFromName strips a shift prefix and uses that same lookup. The range arithmetic
 * needs Key to list A to Z and Digit0 to Digit9 in unbroken order.
 */
#include "engine/ui/Keys.h"

#include <SDL_keyboard.h>
#include <strings.h>

#include <string>

namespace engine {

Key KeyFromCode(int keyCode) {
    // SDLK_c lies 2 above SDLK_a, so it becomes Key::A + 2, which is Key::C.
    if (keyCode >= SDLK_a && keyCode <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (keyCode - SDLK_a));
    if (keyCode >= SDLK_0 && keyCode <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (keyCode - SDLK_0));
    }
    switch (keyCode) {
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_AC_BACK: return Key::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_SPACE: return Key::Space;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_F11: return Key::F11;
        case SDLK_PAGEUP: return Key::PageUp;
        case SDLK_PAGEDOWN: return Key::PageDown;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        default: return Key::Other;
    }
}

std::optional<Key> KeyFromName(std::string_view name) {
    // A string_view need not end in a NUL, which both C calls below need.
    const std::string text(name);
    if (strcasecmp(text.c_str(), "back") == 0) return Key::Escape;
    const SDL_Keycode code = SDL_GetKeyFromName(text.c_str());
    if (code == SDLK_UNKNOWN) return std::nullopt;
    // A key SDL knows but the switch does not list yields Key::Other, not an empty result.
    return KeyFromCode(code);
}

std::optional<KeyChord> KeyChordFromName(std::string_view name) {
    KeyChord chord;
    constexpr std::string_view kShift = "shift+";
    // The size must exceed the prefix, so a bare "shift+" is looked up as a plain name.
    if (name.size() > kShift.size() && strncasecmp(name.data(), kShift.data(), kShift.size()) == 0) {
        chord.shift = true;
        name.remove_prefix(kShift.size());
    }
    const std::optional<Key> key = KeyFromName(name);
    if (!key) return std::nullopt;
    chord.key = *key;
    return chord;
}

char KeyLetter(Key key) {
    const int k = static_cast<int>(key);
    if (k < static_cast<int>(Key::A) || k > static_cast<int>(Key::Z)) return 0;
    return static_cast<char>('A' + (k - static_cast<int>(Key::A)));
}

}  // namespace engine
