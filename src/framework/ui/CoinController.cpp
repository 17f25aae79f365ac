/*
 * Shows a wallet's balance as text and flies pooled coins to the counter when a change asks for
 * it. Watch subscribes to the wallet; OnCoinsChanged then sets the text at once, starts a flight
 * or leaves the change to its presenter. Fly picks the timing and gives each coin a delay and an
 * amount, AnimateCoin moves it, and a separate timed routine steps the text. Nothing here pays
 * coins: the flights only change the number shown.
 */
#include "framework/ui/CoinController.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "framework/foundation/Utilities.h"
#include "framework/ui/CoinsAnimator.h"
#include "framework/ui/UIAnimation.h"

namespace Lexiweave {

using engine::LayoutRect;
using engine::SceneObject;

void CoinController::OnStart() { EnsurePool(); }

// Does nothing once the pool exists or while the template or container is unset. AnimateCoin calls
// it again for each coin, so references set after the first frame still lead to a pool.
void CoinController::EnsurePool() {
    if (coinPool || !coinTemplate || !animationContainer) return;
    coinPool = std::make_unique<ObjectPool>(coinTemplate->Object(), 1, animationContainer->Object());
}

void CoinController::OnDestroy() { Watch(nullptr); }

void CoinController::Watch(Tallowcraft::Wallet* watched) {
    // The old subscription goes first, so watching the same wallet twice does not leave two
    // listeners. Passing null stops here, which is how OnDestroy detaches.
    if (Tallowcraft::Wallet* old = wallet.Get(); old && walletListener != 0) old->Unlisten(walletListener);
    walletListener = 0;
    wallet = watched;
    if (watched == nullptr) return;
    // The listener holds a weak handle, so a change arriving after this component is gone is
    // ignored.
    engine::Ref<CoinController> self(this);
    walletListener = watched->Listen([self](const CoinChange& change) {
        if (self) self->OnCoinsChanged(change);
    });
    SetCoinsText(watched->Balance());
}

void CoinController::ShowBalance() {
    if (const Tallowcraft::Wallet* watched = wallet.Get()) SetCoinsText(watched->Balance());
}

void CoinController::OnCoinsChanged(const CoinChange& change) {
    // The numbers come from the change itself, not from the wallet's current balance, so a flight
    // counts between the two values of its own award.
    switch (change.reason) {
        case CoinReason::Restored:
        case CoinReason::Set:
        case CoinReason::Hint:
        case CoinReason::ClawPrize: SetCoinsText(change.after); break;
        case CoinReason::DailyGift:
            SetCoinsText(change.after);
            if (CoinsAnimator* animator = GetScene().FindActive<CoinsAnimator>()) animator->CoinMeterAnimation();
            break;
        case CoinReason::BoardCoins: {
            StartRects from;
            // A rectangle that no longer exists stays in the list as null, so the other coins keep
            // their delays and amounts; Fly skips it.
            for (const engine::Ref<LayoutRect>& rect : change.from) from.push_back(rect.Get());
            AnimateCoinsBoardCoins(change.before, change.after, from);
            break;
        }
        case CoinReason::BonusChest: {
            StartRects from;
            for (const engine::Ref<LayoutRect>& rect : change.from) from.push_back(rect.Get());
            // With no start rectangle Fly would schedule no step and the old number would remain,
            // so the total is set directly.
            if (from.empty()) SetCoinsText(change.after);
            else AnimateCoinsExtraCoins(change.before, change.after, from);
            break;
        }
        // Shown by whoever presents them: the level-complete popup, the reward popup, the caller.
        case CoinReason::Granted:
        case CoinReason::CategoryPrize:
        case CoinReason::ExtraWords:
        case CoinReason::RewardedAd: break;
    }
}

// Must run before the payment: it reads the balance as the starting value. With 100 in the wallet
// and an amount of 25, the counter runs from 100 to 125.
void CoinController::AnimateCoinsToCome(int amount, const StartRects& fromRects) {
    const Tallowcraft::Wallet* watched = wallet.Get();
    if (watched == nullptr || amount < 0) return;
    const int before = watched->Balance();
    AnimateCoinsRewardedAdCoins(before, Tallowcraft::Wallet::Sum(before, amount), fromRects);
}

void CoinController::SetCoinsText(int coins) {
    // Kept even without a label, so CoinsText still reports the number.
    shownText = std::to_string(coins);
    if (engine::TextLabel* label = coinsText.Get()) label->SetText(shownText);
}

// Spreads the award evenly and drops fractions: from 100 to 150 over four coins gives 112, 125,
// 137 and 150. The last coin, i = n - 1, lands exactly on the total. The multiplication is done in
// double so that a large award times the coin count can't overflow an int. n must be above zero.
int CoinController::AmountAfterCoin(int fromCoinAmount, int toCoinAmount, int i, int n) {
    const double amount = fromCoinAmount + static_cast<double>(toCoinAmount - fromCoinAmount) * (i + 1) / n;
    return static_cast<int>(amount);
}

// The rectangles serve only as a count here, so null entries get a step too. With the default
// timings three entries step the counter after 0.1, 0.11 and 0.12 seconds.
void CoinController::AnimateCoins(int fromCoinAmount, int toCoinAmount, const StartRects& fromRects) {
    const int n = static_cast<int>(fromRects.size());
    for (int i = 0; i < n; ++i) {
        WaitThenSetCoinsText(AmountAfterCoin(fromCoinAmount, toCoinAmount, i, n),
                             animationDuration + delayBetweenCoins * static_cast<float>(i));
    }
}

void CoinController::AnimateCoinsExtraCoins(int fromCoinAmount, int toCoinAmount, const StartRects& fromRects) {
    Fly(Variant::Extra, fromCoinAmount, toCoinAmount, fromRects);
}

void CoinController::AnimateCoinsBoardCoins(int fromCoinAmount, int toCoinAmount, const StartRects& fromRects) {
    Fly(Variant::Board, fromCoinAmount, toCoinAmount, fromRects);
}

void CoinController::AnimateCoinsRewardedAdCoins(int fromCoinAmount, int toCoinAmount, const StartRects& fromRects) {
    Fly(Variant::RewardAd, fromCoinAmount, toCoinAmount, fromRects);
}

void CoinController::Fly(Variant variant, int fromCoinAmount, int toCoinAmount, const StartRects& fromRects) {
    // These are the values for Variant::Extra; the branches below replace them for the other two.
    float duration = animationDurationExtraCoins, delay = delayBetweenCoinsExtraCoins, endScale = 0.8f;
    if (variant == Variant::Board) {
        duration = animationDurationBoardCoins;
        delay = delayBetweenCoinsBoardCoins;
        endScale = 0.9f;
    } else if (variant == Variant::RewardAd) {
        duration = animationDurationRewardAdCoins;
        delay = delayBetweenCoinsRewardAdCoins;
        endScale = 0.9f;
    }
    const int n = static_cast<int>(fromRects.size());
    for (int i = 0; i < n; ++i) {
        if (!fromRects[static_cast<std::size_t>(i)]) continue;
        // Delays grow with the index: with the default board timings, three coins start at 0, 0.1
        // and 0.2 seconds and land at 0.6, 0.7 and 0.8.
        AnimateCoin(*fromRects[static_cast<std::size_t>(i)], delay * static_cast<float>(i),
                    AmountAfterCoin(fromCoinAmount, toCoinAmount, i, n), duration, endScale,
                    variant == Variant::RewardAd);
    }
}

void CoinController::AnimateCoin(LayoutRect& from, float startDelay, int amount, float duration, float endScale,
                                 bool clearAnimations) {
    EnsurePool();
    LayoutRect* container = animationContainer.Get();
    LayoutRect* target = animateTo.Get();
    if (!coinPool || !container || !target) {
        // Without its scene parts the counter still ends on the right number.
        WaitThenSetCoinsText(amount, duration + startDelay);
        return;
    }
    SceneObject* coin = coinPool->GetObject();
    // A pooled coin can still carry animations from an earlier flight. This variant removes them;
    // the others reuse them, which is why the landing callback below is replaced each time.
    if (clearAnimations) UIAnimation::DestroyAllAnimations(*coin);

    // The coin first covers the start rectangle exactly...
    LayoutRect& rt = LayoutRect::Ensure(*coin);
    // Anchors and anchored position are relative to the parent, so the coin must share the start
    // rectangle's parent before its numbers are copied.
    rt.SetParent(from.Object().Parent(), false);
    rt.SetAnchors(from.AnchorMin(), from.AnchorMax());
    rt.SetPivot(from.Pivot());
    rt.SetSizeDelta(from.SizeDelta());
    coin->localScale = from.Object().localScale;
    rt.SetAnchoredPosition(from.AnchoredPosition());
    // ...then moves above everything, where it stays put. Anchored at the container's pivot, its
    // position is measured the way the target's is.
    rt.SetParent(&container->Object(), true);
    // Position and size are read before the anchors change, because both are stored relative to
    // the anchors. With the two anchors at one point, the size delta is the full size.
    const engine::Vec2 at = Utilities::SwitchToRectTransform(rt, *container);
    const engine::Vec2 size = rt.Size();
    rt.SetAnchors(container->Pivot(), container->Pivot());
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(at);
    const engine::Vec2 to = Utilities::SwitchToRectTransform(*target, *container);

    engine::Ref<CoinController> self(this);
    engine::Ref<SceneObject> coinRef(coin);
    // Every one of the six animations may land the coin; only the first one finds it still out.
    auto land = [self, coinRef](SceneObject&) {
        if (!self || !coinRef || !coinRef->ActiveSelf() || !self->coinPool) return;
        self->coinPool->ReturnObjectToPool(*coinRef);
        if (self->playSound) self->playSound("coin");
    };
    for (UIAnimation* anim :
         {UIAnimation::PositionX(rt, to.x, duration), UIAnimation::PositionY(rt, to.y, duration),
          UIAnimation::ScaleX(rt, endScale, duration), UIAnimation::ScaleY(rt, endScale, duration),
          UIAnimation::Width(rt, target->Width(), duration), UIAnimation::Height(rt, target->Height(), duration)}) {
        anim->startDelay = startDelay;
        anim->style = UIAnimation::Style::EaseOut;
        anim->startOnFirstFrame = true;
        // Replaced, not chained: the animations that did not land the coin last time are reused
        // and must not pile up old landings.
        anim->SetOnAnimationFinished(land);
        anim->Play();
    }
    // The text runs on its own timer with the same delay and duration as the flight, not on the
    // landing callback. A change to one timing must be made to the other, or the number steps
    // before or after its coin arrives.
    WaitThenSetCoinsText(amount, duration + startDelay);
}

void CoinController::WaitThenSetCoinsText(int amount, float wait) {
    StartRoutine(WaitThenSetCoinsTextRoutine(amount, wait));
}

engine::Routine CoinController::WaitThenSetCoinsTextRoutine(int amount, float wait) {
    co_await engine::Wait(wait);
    // Each step writes a finished total rather than adding to the text, so a skipped coin does not
    // shift the later numbers.
    SetCoinsText(amount);
    // The animator is looked up after the wait, so one that appeared or went away in the meantime
    // is handled; without one only the text changes.
    if (CoinsAnimator* animator = GetScene().FindActive<CoinsAnimator>()) animator->CoinMeterAnimation();
}

}  // namespace Lexiweave
