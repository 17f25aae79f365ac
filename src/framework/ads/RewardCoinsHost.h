#pragma once
// What the rewarded-ad buttons pay into: the word puzzle's coins. The puzzle sits above the ads,
// so the scene hands each button an answer wired to the puzzle's game controller.

namespace Lexiweave {

class RewardCoinsHost {
public:
    virtual int Coins() const = 0;
    // Adds the coins (times the puzzle's multiplier when asked) and saves; the coin counter is
    // left as it is, for the reward popup's flight to bring it up to date.
    virtual void GiveCoins(int coinsToGive, bool applyMultiplier) = 0;

protected:
    ~RewardCoinsHost() = default;
};

}  // namespace Lexiweave
