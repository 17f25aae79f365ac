#include "framework/foundation/Wallet.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace Tallowcraft {

const char* CoinReasonName(CoinReason reason) {
    switch (reason) {
        case CoinReason::Restored: return "restored";
        case CoinReason::Set: return "set";
        case CoinReason::Granted: return "granted";
        case CoinReason::BoardCoins: return "board coins";
        case CoinReason::CategoryPrize: return "category prize";
        case CoinReason::ExtraWords: return "extra words";
        case CoinReason::Hint: return "hint";
        case CoinReason::RewardedAd: return "rewarded ad";
        case CoinReason::ClawPrize: return "claw prize";
        case CoinReason::DailyGift: return "daily gift";
        case CoinReason::BonusChest: return "bonus chest";
    }
    return "?";
}

int Wallet::Listen(Listener listener) {
    const int id = nextId++;
    if (listener) listeners.push_back({id, std::move(listener)});
    return id;
}

void Wallet::Unlisten(int id) {
    listeners.erase(std::remove_if(listeners.begin(), listeners.end(), [id](const Entry& e) { return e.id == id; }),
                    listeners.end());
}

int Wallet::Sum(int balance, long long amount) {
    // The amount is held first to a range in which the sum cannot overflow.
    const long long sum =
        static_cast<long long>(balance) + std::clamp<long long>(amount, -INT_MAX * 2LL, INT_MAX * 2LL);
    return static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX));
}

void Wallet::Tell(const CoinChange& change) const {
    // A snapshot, so a listener that adds or removes one does not disturb this call.
    const auto snapshot = listeners;
    for (const Entry& e : snapshot) e.listener(change);
}

}  // namespace Tallowcraft
