#pragma once
// The coin counter of the top bar and the little coins that fly into it. The balance belongs to
// the wallet the counter watches: each change of it is shown the way its reason asks for. A
// spent price, the claw machine's gold and a loaded balance show at once; the daily gift shows at
// once with a bump; board coins fly from their tiles as they are paid; a category prize, extra
// words and a rewarded ad's coins are paid first and flown in later by the popup that presents
// them. A flight steps the counter towards the new total as each coin lands, and every step bumps
// the counter.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "framework/foundation/ObjectPool.h"
#include "framework/foundation/SingletonComponent.h"
#include "framework/foundation/Wallet.h"

namespace Lexiweave {

class CoinController : public SingletonComponent<CoinController> {
public:
    engine::Ref<engine::TextLabel> coinsText;
    // The flight target: the counter's coin icon.
    engine::Ref<engine::LayoutRect> animateTo;
    // Parent of the flying coins and of the coin pool.
    engine::Ref<engine::LayoutRect> animationContainer;
    engine::Ref<engine::LayoutRect> coinTemplate;
    // The category prize ticks the counter up quickly, so its last step comes before the first
    // extra-word coin that the level-complete popup sends right after it lands.
    float animationDuration = 0.1f;
    float delayBetweenCoins = 0.01f;
    float animationDurationExtraCoins = 0.6f;
    float delayBetweenCoinsExtraCoins = 0.08f;
    float animationDurationBoardCoins = 0.6f;
    float delayBetweenCoinsBoardCoins = 0.1f;
    float animationDurationRewardAdCoins = 0.6f;
    float delayBetweenCoinsRewardAdCoins = 0.08f;
    // Plays a sound effect by id; the sound player sits above the framework, so the scene hands
    // it in. Nothing plays while it is unset.
    std::function<void(const std::string&)> playSound;

    // Shows the wallet's balance now and every change of it from now on (none: stops watching).
    void Watch(Tallowcraft::Wallet* wallet);
    // The counter shows the number in plain decimal digits.
    void SetCoinsText(int coins);
    // The counter shows the watched wallet's balance (a popup that presents coins closing before
    // its coins have flown).
    void ShowBalance();
    const std::string& CoinsText() const { return shownText; }

    // One start rectangle per coin (the same one may be listed many times); from and to are the
    // counter's values before and after the whole award.
    using StartRects = std::vector<engine::LayoutRect*>;
    // The category prize: no coin flies, the counter steps after the prize icon's burst.
    void AnimateCoins(int fromCoinAmount, int toCoinAmount, const StartRects& fromRects);
    void AnimateCoinsExtraCoins(int fromCoinAmount, int toCoinAmount, const StartRects& fromRects);
    void AnimateCoinsBoardCoins(int fromCoinAmount, int toCoinAmount, const StartRects& fromRects);
    void AnimateCoinsRewardedAdCoins(int fromCoinAmount, int toCoinAmount, const StartRects& fromRects);
    // Coins about to be paid into the watched wallet (the daily gift, flown in as its popup
    // closes): they fly as rewarded-ad coins do, the counter counting from the balance now to
    // the balance the payment will make.
    void AnimateCoinsToCome(int amount, const StartRects& fromRects);

    // The value the counter shows when coin i of n has landed.
    static int AmountAfterCoin(int fromCoinAmount, int toCoinAmount, int i, int n);

    // The pooled coins (made on the first frame, or on the first flight before it).
    ObjectPool* CoinPool() const { return coinPool.get(); }

    void OnStart() override;
    void OnDestroy() override;
    void VisitRefs(engine::RefVisitor& v) override {
        v(coinsText)(animateTo)(animationContainer)(coinTemplate)(wallet);
    }

private:
    enum class Variant { Extra, Board, RewardAd };
    void Fly(Variant variant, int fromCoinAmount, int toCoinAmount, const StartRects& fromRects);
    void AnimateCoin(engine::LayoutRect& from, float startDelay, int amount, float duration, float endScale,
                     bool clearAnimations);
    void WaitThenSetCoinsText(int amount, float wait);
    engine::Routine WaitThenSetCoinsTextRoutine(int amount, float wait);
    void EnsurePool();
    void OnCoinsChanged(const CoinChange& change);

    engine::Ref<Tallowcraft::Wallet> wallet;
    int walletListener = 0;
    std::unique_ptr<ObjectPool> coinPool;
    std::string shownText;
};

}  // namespace Lexiweave
