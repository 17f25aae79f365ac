#pragma once
// What the play surface asks of the game it sits under: the level being played, whether a level
// is completed, and the coins that board coin tiles pay. The game controller answers and hands
// itself to the boards and the wheel when it initialises them; without a host those questions
// read as "no level", "not completed" and coin tiles pay nothing.

namespace Lexiweave {

struct ActiveLevel;
class LevelData;

class BoardHost {
public:
    virtual ActiveLevel* CurrentActiveLevel() const = 0;
    virtual bool IsLevelCompleted(const LevelData& levelData) const = 0;
    virtual int Coins() const = 0;
    virtual void GiveCoins(int coinsToGive, bool applyMultiplier) = 0;

protected:
    ~BoardHost() = default;
};

}  // namespace Lexiweave
