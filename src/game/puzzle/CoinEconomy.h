#pragma once
// The player's coins: the balance the record saves, the multiplier on coins earned in play, the
// prices paid for hints and the coins granted from outside the puzzle (rewarded ads, the daily
// gift, the claw machine).

namespace Lexiweave {

class GameController;

class CoinEconomy {
public:
    explicit CoinEconomy(GameController& game) : game(game) {}
    CoinEconomy(const CoinEconomy&) = delete;
    CoinEconomy& operator=(const CoinEconomy&) = delete;

    int Coins() const { return coins; }
    // Coins never go below 0 (the counter shows no sign).
    void SetCoins(int value) { coins = value < 0 ? 0 : value; }
    // The balance of a loaded or new game.
    void Restore(int value) { SetCoins(value); }

    // Adds coins (times the multiplier when asked) and saves; the counter is left to the caller.
    void GiveCoins(int coinsToGive, bool applyMultiplier);
    // The daily gift: adds coins with no multiplier, shows them with the coin sound and the
    // counter's bump, and saves.
    void GiveGiftCoins(int coinsToGive);
    // A price: false when the balance is short of it, else takes it and shows the new balance.
    bool Spend(int price);
    bool CanAfford(int price) const { return coins >= price; }
    // The counter shows the balance.
    void ShowBalance() const;

private:
    GameController& game;
    int coins = 0;
};

}  // namespace Lexiweave
