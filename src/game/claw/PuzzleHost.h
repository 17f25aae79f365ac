#pragma once
// What the claw game asks of the word puzzle it is shown over: the puzzle's coins, which gold
// prizes are paid into. The scene hands the claw game an answer wired to the puzzle's game
// controller.

namespace ClawMachine {

class PuzzleHost {
public:
    virtual int Coins() const = 0;
    // Sets the puzzle's coins; the caller updates the coin counter and writes the save file.
    virtual void SetCoins(int coins) = 0;

protected:
    ~PuzzleHost() = default;
};

}  // namespace ClawMachine
