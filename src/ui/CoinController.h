#pragma once
// The coin counter of the top bar. Only the plain text update is here; the coin flights and the
// counting animation come with the coin-counter issue.

#include <string>

#include "foundation/SingletonComponent.h"

namespace Lexiweave {

class CoinController : public SingletonComponent<CoinController> {
public:
    // The counter shows the number in plain decimal digits.
    void SetCoinsText(int coins) { coinsText = std::to_string(coins); }
    const std::string& CoinsText() const { return coinsText; }

    // Coins fly from the board's coin tiles to the counter. Without the flights the counter
    // simply shows the amount they arrive at.
    void AnimateCoinsBoardCoins(int fromCoinAmount, int toCoinAmount, int coinTileCount) {
        (void)fromCoinAmount;
        (void)coinTileCount;
        SetCoinsText(toCoinAmount);
    }

private:
    std::string coinsText;
};

}  // namespace Lexiweave
