#pragma once
// Puts the hidden cheat spot and the button it reveals on a screen.

#include "engine/core/Forward.h"

namespace Lexiweave {

class CheatButton;

// The spot: an invisible patch at the top middle of `parent`, clear of the top bar's back button
// and coin counter. The button it reveals sits below it.
CheatButton* BuildCheatSpot(engine::SceneObject& parent);

}  // namespace Lexiweave
