#pragma once
// The bonus-word meter: every new bonus word fills it by one, beside the coin each bonus word
// pays when its level is completed; when it holds the number of words the remote configuration
// asks (10 unless it says otherwise) it pays its chest of coins through the wallet and starts
// again. What it holds is kept in the game's record of play, saved in the write of the word that
// filled it.

namespace Lexiweave {

class GameController;

class BonusMeter {
public:
    static constexpr int kDefaultWordsPerChest = 10;
    static constexpr int kDefaultChestCoins = 25;
    // Coins seen flying out of the chest (the counter counts the rest as they land).
    static constexpr int kCoinsShownFlying = 8;

    explicit BonusMeter(GameController& game) : game(game) {}
    BonusMeter(const BonusMeter&) = delete;
    BonusMeter& operator=(const BonusMeter&) = delete;

    // Bonus words toward the next chest, and the words and coins of a chest, as configured now.
    int Words() const;
    int WordsPerChest() const;
    int ChestCoins() const;

    // A new bonus word: one more toward the chest, and the chest when it fills the meter.
    void AddWord();
    // Shows the meter as it stands.
    void Show(bool animate) const;

private:
    GameController& game;
};

}  // namespace Lexiweave
