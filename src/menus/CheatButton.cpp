/*
 * Counts presses until cheatUnlockedCount is reached, then activates cheatButton and restarts the
 * count; with the default of 15, the fifteenth press reveals it.
 */
#include "menus/CheatButton.h"

#include "engine/core/SceneObject.h"
#include "game/puzzle/GameController.h"

namespace Lexiweave {

void CheatButton::CheatButtonPressedOnce() {
    ++buttonCounter;
    if (buttonCounter >= cheatUnlockedCount) CheatPressedEnough();
}

void CheatButton::CheatPressedEnough() {
    if (engine::SceneObject* button = cheatButton.Get()) button->SetActive(true);
    buttonCounter = 0;
}

void CheatButton::CheatButtonIncreaseLevel() {
    if (GameController* game = GameController::Instance()) game->GoToNewLevelCheat();
}

}  // namespace Lexiweave
