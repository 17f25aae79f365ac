#pragma once
// Puts the hidden cheat spot and the button it reveals on the game screen's top bar.

namespace engine {
class SceneObject;
}

namespace Lexiweave {

class CheatButton;

// The spot: the empty top-left corner of the bar, invisible. The revealed button sits below it.
CheatButton* BuildCheatSpot(engine::SceneObject& topBar);

}  // namespace Lexiweave
