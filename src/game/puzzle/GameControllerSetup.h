#pragma once
// The game controller's scene values for the shipped game. The Main_Grid builder applies them to
// the controller's component before the component's object is first activated (the controller
// starts up when it is created, so its values must be in place by then).

#include <string>

namespace Lexiweave {

class GameController;

// The key of the controller's record in the save file. It must differ from "save": the
// controller looks for a one-time legacy file named after it, and "save.json" is the shared file.
inline constexpr const char* kGameControllerSaveFileName = "game_controller";

// Sets the content (contentDir/content.json and its level files), the dictionary
// (contentDir/words.txt), the ranked word list the game makes its own levels from
// (contentDir/targets.txt) with the look of their pack, the points per first completion and level
// locking.
void ApplyGameControllerSceneValues(GameController& controller, const std::string& contentDir);

}  // namespace Lexiweave
