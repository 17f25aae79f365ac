#pragma once
// What the game controller tells the menus above it: a level started, progress changed (play
// button caption, list rows), the target-hint overlay switched, the game was reset. The menu
// controller answers; the scene hands it to the controller as its `menus` value.

namespace Lexiweave {

class GameMenus {
public:
    virtual void OnNewLevelStarted() = 0;
    virtual void UpdateUI() = 0;
    virtual void UpdatePlayerSelectingHint() = 0;
    // After a reset to a new game with these points and this last completed level: the points
    // counter, the play button's caption, the list rows and the play button itself.
    virtual void OnGameReset(int gamePoints, int lastCompletedLevelNumber) = 0;

protected:
    ~GameMenus() = default;
};

}  // namespace Lexiweave
