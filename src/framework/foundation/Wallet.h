#pragma once
// The player's coins as everything that pays or spends them sees them: one owner holds the
// balance; a credit says why the coins came (and where on screen they fly from), a debit refuses
// when the balance is short, and every change is told to the listeners (the coin counter) with the
// balance before and after. The owner saves the balance with the rest of its record, in the one
// write the player's action makes.
//
// Coin sums saturate here and nowhere else: a balance stays within 0 and the largest int.

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/LayoutRect.h"

namespace Tallowcraft {

// Why the balance changed; the coin counter picks how to show the change by it.
enum class CoinReason {
    Restored,       // the balance a game starts with (loaded, or a new game's)
    Set,            // set outright (tools and tests)
    Granted,        // given with no more said (the caller shows it)
    BoardCoins,     // coin tiles revealed on the board
    CategoryPrize,  // a category completed
    ExtraWords,     // a completed level's extra words
    Hint,           // a hint bought
    RewardedAd,     // a rewarded ad watched to its end
    ClawPrize,      // gold the claw machine brought up
    DailyGift,      // the daily gift
    BonusChest,     // the bonus-word meter filled up
};

const char* CoinReasonName(CoinReason reason);

// Where coins fly from: one start rectangle per coin (the same one may be listed many times).
using CoinSources = std::vector<engine::Ref<engine::LayoutRect>>;

struct CoinChange {
    int before = 0;
    int after = 0;
    CoinReason reason = CoinReason::Granted;
    // Empty when no coin flies now (the change is shown at once, or later by whoever presents it).
    CoinSources from;
};

class Wallet {
public:
    using Listener = std::function<void(const CoinChange&)>;

    virtual int Balance() const = 0;
    // Adds the amount (the owner may apply its own rules, such as a multiplier, by reason), saves
    // and tells the listeners. A negative amount is a broken precondition.
    virtual CoinChange Credit(long long amount, CoinReason reason, CoinSources from = {}) = 0;
    // Takes the amount, saves and tells, or refuses (false, nothing changes) when the balance is
    // short of it. A balance equal to the amount is enough.
    virtual bool Debit(int amount, CoinReason reason) = 0;

    // Listeners hear every change, in the order they were added.
    int Listen(Listener listener);
    void Unlisten(int id);

    // balance + amount held within [0, INT_MAX].
    static int Sum(int balance, long long amount);

protected:
    Wallet() = default;
    Wallet(const Wallet&) = default;
    Wallet& operator=(const Wallet&) = default;
    virtual ~Wallet() = default;
    void Tell(const CoinChange& change) const;

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> listeners;
    int nextId = 1;
};

}  // namespace Tallowcraft

namespace Lexiweave {
using Tallowcraft::CoinChange;
using Tallowcraft::CoinReason;
using Tallowcraft::CoinSources;
using Tallowcraft::Wallet;
}  // namespace Lexiweave
