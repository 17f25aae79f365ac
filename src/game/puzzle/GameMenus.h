#pragma once
// What the game controller tells the menus above it: the game has started (the menus show what
// the player sees first), a level started, a level was completed, progress changed (play button
// caption, list rows), the target-hint overlay switched, the score changed, the game was reset. The menu controller
// answers; the scene hands it to the controller as its `menus` value.

namespace Lexiweave {

struct CategoryInfo;

class GameMenus {
public:
    // Start-up is done: the saved game (or a new one) is in place; score is the stored score.
    virtual void OnGameStarted(int score) = 0;
    virtual void OnNewLevelStarted() = 0;
    // A level was completed: its progression and points are in place. Whatever shows progress
    // shows the new state at once, however the player then leaves the level-complete card.
    virtual void OnLevelCompleted() = 0;
    virtual void UpdateUI() = 0;
    virtual void UpdatePlayerSelectingHint() = 0;
    // The stored score after a first completion.
    virtual void ShowScore(int score) = 0;
    // After a reset to a new game with these points and this last completed level: the points
    // counter, the play button's caption, the list rows and the play button itself.
    virtual void OnGameReset(int gamePoints, int lastCompletedLevelNumber) = 0;
    // The puzzles the game was making for a category's levels are in (their list rows can show
    // them now).
    virtual void OnLevelsMade(const CategoryInfo& category) { (void)category; }

protected:
    ~GameMenus() = default;
};

}  // namespace Lexiweave
