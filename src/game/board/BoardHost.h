#pragma once
// What the play surface asks of the game it sits under: the level being played and whether a
// level is completed. The game controller answers and hands itself to the boards and the wheel
// when it initialises them; without a host those questions read as "no level" and "not
// completed". (Coin tiles pay into the wallet the controller hands the boards beside it.)

namespace Lexiweave {

struct ActiveLevel;
class LevelData;

class BoardHost {
public:
    virtual ActiveLevel* CurrentActiveLevel() const = 0;
    virtual bool IsLevelCompleted(const LevelData& levelData) const = 0;

protected:
    ~BoardHost() = default;
};

}  // namespace Lexiweave
