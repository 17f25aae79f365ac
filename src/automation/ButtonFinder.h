#pragma once
// Finds the button a person means by name ("PlayButton", or "LevelCompletePopup/BackButton" when
// two share a name): an active button whose object's name, and the names of its parents as far
// as given, match, and which a tap at its centre reaches now (no other graphic over it, not
// scrolled out of view, interactable). A control that takes taps without being a button (a
// switch) is found the same way by its object's name. Scripts and tests tap through it.

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Button.h"

namespace Lexiweave {

struct ButtonHit {
    // Set when something tappable was found (`button` stays none for a control that is not one).
    bool found = false;
    engine::Button* button = nullptr;
    // Screen pixels of the button's centre.
    engine::Vec2 screen;
    // Why no button was found, for an error message.
    std::string problem;
};

ButtonHit FindReachableButton(const std::string& path);

}  // namespace Lexiweave
