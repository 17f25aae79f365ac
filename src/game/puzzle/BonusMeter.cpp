#include "game/puzzle/BonusMeter.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/LayoutRect.h"
#include "framework/services/RemoteConfigFetcher.h"
#include "game/board/BonusMeterView.h"
#include "game/puzzle/GameController.h"

namespace Lexiweave {

int BonusMeter::WordsPerChest() const {
    const RemoteConfigFetcher* remote = RemoteConfigFetcher::Instance();
    return remote ? remote->bonus_Words_Per_Chest : kDefaultWordsPerChest;
}

int BonusMeter::ChestCoins() const {
    const RemoteConfigFetcher* remote = RemoteConfigFetcher::Instance();
    return remote ? remote->bonus_Chest_Coins : kDefaultChestCoins;
}

// A configuration that now asks fewer words than the meter holds shows it full: the next word pays.
int BonusMeter::Words() const { return std::clamp(game.play.bonusMeter, 0, WordsPerChest()); }

void BonusMeter::AddWord() {
    const int needed = WordsPerChest();
    const int words = std::min(game.play.bonusMeter, needed) + 1;
    BonusMeterView* view = game.bonusMeterView.Get();
    if (words < needed) {
        game.play.bonusMeter = words;
        if (view) view->SetProgress(words, needed, true);
        return;
    }
    // One chest however far past the mark: a lowered number must not pay a pile of chests at once.
    game.play.bonusMeter = 0;
    const int coins = ChestCoins();
    engine::Log::Info("[GameController] The bonus-word meter is full: a chest of " + std::to_string(coins) + " coins");
    CoinSources from;
    if (view != nullptr && view->RectT() != nullptr) {
        from.assign(static_cast<std::size_t>(std::min(coins, kCoinsShownFlying)), view->RectT());
    }
    if (view) view->PlayChest(coins, 0, needed);
    game.Economy().Credit(coins, CoinReason::BonusChest, std::move(from));
}

void BonusMeter::Show(bool animate) const {
    if (BonusMeterView* view = game.bonusMeterView.Get()) view->SetProgress(Words(), WordsPerChest(), animate);
}

}  // namespace Lexiweave
