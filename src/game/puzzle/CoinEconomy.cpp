/*
 * Keeps the coin balance and passes its changes on. Credit and Debit update the balance first,
 * then tell the listeners, then ask the controller's record to save; the gift methods go through
 * Credit.
 */
#include "game/puzzle/CoinEconomy.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "framework/audio/SoundManagerTav.h"
#include "game/puzzle/GameController.h"

namespace Lexiweave {

// Only coins earned in play are multiplied; without a controller the factor is 1.
int CoinEconomy::Multiplied(long long amount, CoinReason reason) const {
    switch (reason) {
        case CoinReason::BoardCoins:
        case CoinReason::CategoryPrize:
        case CoinReason::ExtraWords:
        case CoinReason::BonusChest: {
            const GameController* controller = game.Get();
            const long long factor = controller ? controller->coinsMultiplier : 1;
            // The product is only ever added to a balance, which stops at the largest int.
            return Sum(0, amount * factor);
        }
        default: return Sum(0, amount);
    }
}

void CoinEconomy::Save() {
    if (GameController* controller = game.Get()) controller->record.RequestSave();
}

CoinChange CoinEconomy::Credit(long long amount, CoinReason reason, CoinSources from) {
    if (amount < 0) {
        throw std::invalid_argument(std::string("[GameController] A credit of ") + std::to_string(amount) + " coins (" +
                                    CoinReasonName(reason) + ")");
    }
    // The balance before is captured here; after is filled in once the sum is known.
    CoinChange change{coins, 0, reason, std::move(from)};
    coins = Sum(coins, Multiplied(amount, reason));
    change.after = coins;
    Tell(change);
    Save();
    return change;
}

bool CoinEconomy::Debit(int amount, CoinReason reason) {
    if (amount < 0) {
        throw std::invalid_argument(std::string("[GameController] A debit of ") + std::to_string(amount) + " coins (" +
                                    CoinReasonName(reason) + ")");
    }
    // A price above the balance changes nothing, and nobody is told; a price equal to it leaves 0.
    if (coins < amount) return false;
    const CoinChange change{coins, coins - amount, reason, {}};
    coins = change.after;
    Tell(change);
    Save();
    return true;
}

void CoinEconomy::GiveCoins(int coinsToGive, bool applyMultiplier) {
    long long amount = coinsToGive;
    // Credit does not multiply Granted, so the factor counts once: 10 coins at a multiplier of 2
    // add 20.
    if (applyMultiplier && game) amount *= game->coinsMultiplier;
    Credit(amount, CoinReason::Granted);
}

void CoinEconomy::GiveGiftCoins(int coinsToGive) {
    Credit(coinsToGive, CoinReason::DailyGift);
    SoundManagerTav::PlaySound("coin");
}

// Listeners hear of the new balance, but no save is requested, so a caller that needs it kept must
// arrange that.
void CoinEconomy::SetCoins(int value) {
    const CoinChange change{coins, Sum(0, value), CoinReason::Set, {}};
    coins = change.after;
    Tell(change);
}

}  // namespace Lexiweave
