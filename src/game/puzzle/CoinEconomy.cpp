#include "game/puzzle/CoinEconomy.h"

#include <stdexcept>

#include "engine/core/Scene.h"
#include "framework/audio/SoundManagerTav.h"
#include "framework/foundation/Utilities.h"
#include "framework/ui/CoinController.h"
#include "framework/ui/CoinsAnimator.h"
#include "game/puzzle/GameController.h"

namespace Lexiweave {

void CoinEconomy::ShowBalance() const {
    CoinController* counter = CoinController::Instance();
    if (counter == nullptr) throw std::logic_error("[GameController] Missing coin controller");
    counter->SetCoinsText(coins);
}

void CoinEconomy::GiveCoins(int coinsToGive, bool applyMultiplier) {
    long long amount = coinsToGive;
    if (applyMultiplier) amount *= game.coinsMultiplier;
    coins = Utilities::SaturatingAdd(coins, amount);
    game.record.RequestSave();
}

void CoinEconomy::GiveGiftCoins(int coinsToGive) {
    coins = Utilities::SaturatingAdd(coins, coinsToGive);
    ShowBalance();
    SoundManagerTav::PlaySound("coin");
    if (CoinsAnimator* meter = game.GetScene().FindActive<CoinsAnimator>()) meter->CoinMeterAnimation();
    game.record.RequestSave();
}

bool CoinEconomy::Spend(int price) {
    if (coins < price) return false;
    coins -= price;
    ShowBalance();
    return true;
}

}  // namespace Lexiweave
