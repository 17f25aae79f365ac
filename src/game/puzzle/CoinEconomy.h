#pragma once
// The player's coins: the puzzle's wallet. It holds the balance the game's record saves, applies
// the multiplier to the coins earned in play (board coin tiles, category prizes, extra words, the
// bonus meter's chest),
// takes the price of hints, and takes in the coins of rewarded ads, the daily gift and the claw
// machine. Every change is saved through the game's record (one write per player action) and told
// to its listeners, the coin counter first among them.
//
// It sits on the game controller's object; the controller makes it on first use.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/foundation/Wallet.h"

namespace Lexiweave {

class GameController;

class CoinEconomy : public engine::Component, public Tallowcraft::Wallet {
public:
    // The controller whose multiplier and record the coins follow.
    engine::Ref<GameController> game;

    int Balance() const override { return coins; }
    CoinChange Credit(long long amount, CoinReason reason, CoinSources from = {}) override;
    bool Debit(int amount, CoinReason reason) override;

    // Adds coins (times the multiplier when asked) and saves; the counter is left to the caller.
    void GiveCoins(int coinsToGive, bool applyMultiplier);
    // The daily gift: no multiplier, the coin sound and the counter's bump, saved.
    void GiveGiftCoins(int coinsToGive);
    // Sets the balance outright (never below 0) and tells it; nothing is saved.
    void SetCoins(int value);
    // The balance of a loaded or a new game; told when the counter starts listening.
    void Restore(int value) { coins = Sum(0, value); }

    void VisitRefs(engine::RefVisitor& v) override { v(game); }

private:
    int Multiplied(long long amount, CoinReason reason) const;
    void Save();

    int coins = 0;
};

}  // namespace Lexiweave
