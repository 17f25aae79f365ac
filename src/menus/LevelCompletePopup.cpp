/*
 * Fills the level-complete popup from the values it is opened with, then plays the rewards in
 * sequence: points, category bar, category coins, bonus-word coins. OnShowing sets the starting
 * texts and, unless the level was a replay, starts the CountUp routine with a copy of the award
 * figures. The handle animationEnumerator and the flag counting track that routine, and
 * StopCountUp resets both. The popup closes through OnPlayNextClicked and AfterPlayNextClicked, or
 * through OnBackClicked, each with its own action.
 */
#include "menus/LevelCompletePopup.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "framework/audio/SoundManagerTav.h"
#include "framework/foundation/Utilities.h"
#include "framework/ui/CoinController.h"
#include "game/content/ActiveLevel.h"
#include "game/puzzle/LevelCompleteValues.h"
#include "menus/ListTint.h"
#include "menus/UIController.h"

namespace Lexiweave {

namespace {

float LerpClamped(float a, float b, float t) { return a + (b - a) * engine::Clamp01(t); }

void SetShown(const engine::Ref<engine::SceneObject>& obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

// Hides the whole object the component sits on. For a reference to a SceneObject the plain
// overload above is the better match, so the two do not clash.
template <class C>
void SetShown(const engine::Ref<C>& component, bool shown) {
    if (component) component->Object().SetActive(shown);
}

// Only the hue comes from the caller; the image keeps the alpha it has now.
void Tint(const engine::Ref<engine::Image>& image, engine::Color color) {
    if (image) image->SetColor(color.WithAlpha(image->GetColor().a));
}

}  // namespace

void LevelCompletePopup::VisitRefs(engine::RefVisitor& v) {
    Popup::VisitRefs(v);
    // A new Ref member must be added to this chain, or the visitor will not reach it.
    v(backgroundImage)(packNameText)(
        levelText)(categoryText)(meterText)(extraWordsText)(extraWordsObject)(extraWordsCoinMarker)(nextLevelButtonText)(gamePointsText)(categoryProgressSlider)(categoryProgressBar)(categoryCoinPrizeIcon)(categoryCoinPrizeIconAnim)(passportColorOverlay)(passportGlobe)(passportHolder)(fireworks);
}

// Maps c of d onto 0.095 to 1, so a bar at zero still shows a stub. For 3 of 10 that is 0.095 +
// 0.905 * 0.3, about 0.367. A category without levels counts as full, which also avoids dividing
// by zero.
float LevelCompletePopup::BarValue(int c, int d) {
    if (d <= 0) return 1.0f;
    return LerpClamped(0.095f, 1.0f, static_cast<float>(c) / static_cast<float>(d));
}

// The count starts one point up, not at zero, and the fraction is cut off. From 100 with 20
// awarded, t = 0 gives 101, t = 0.5 gives 100 + 10 = 110 and t = 1 gives 120.
int LevelCompletePopup::CountUpValue(int pointsBefore, int pointsAwarded, float t) {
    return pointsBefore + static_cast<int>(LerpClamped(1.0f, static_cast<float>(pointsAwarded), t));
}

void LevelCompletePopup::OnShowing(const std::optional<Tallowcraft::PopupValues>& inData) {
    const LevelCompleteValues values = LevelCompleteValues::Unpack(inData);
    if (!showState.empty()) {
        if (auto* animator = Object().GetComponent<engine::Animator>()) animator->Play(showState);
    }
    const ActiveLevel& level = *values.level;
    const bool replay = values.replay;
    Award award(values);
    UIController* menus = UIController::Instance();

    const int levelNumber = level.levelData->GameLevelNumber;
    if (backgroundImage && menus) {
        backgroundImage->SetPicture(menus->CategoryBackground(*level.packInfo, *level.categoryInfo));
    }
    if (packNameText) packNameText->SetText(level.packInfo->packName);
    if (levelText) levelText->SetText("Level " + std::to_string(levelNumber) + " Completed");
    // The total before the award; CountUp raises it from here, and on a replay it stays.
    if (gamePointsText) gamePointsText->SetText(std::to_string(award.pointsBefore));
    if (nextLevelButtonText) {
        nextLevelButtonText->SetText(values.lastLevel ? "Main Menu" : "Play Level " + std::to_string(levelNumber + 1));
    }

    // An earlier showing may have hidden these: CountUp hides the coin markers and
    // OnPlayNextClicked the fireworks.
    SetShown(categoryCoinPrizeIcon, true);
    SetShown(extraWordsCoinMarker, true);
    SetShown(fireworks, true);

    if (replay) {
        SetShown(categoryText, false);
        SetShown(meterText, false);
        SetShown(extraWordsText, false);
        SetShown(extraWordsObject, false);
        SetShown(categoryProgressSlider, false);
        SetShown(passportHolder, false);
    } else {
        SetShown(categoryText, true);
        SetShown(meterText, true);
        SetShown(categoryProgressSlider, true);
        SetShown(passportHolder, true);
        SetShown(extraWordsText, award.extraCoins > 0);
        SetShown(extraWordsObject, award.extraCoins > 0);

        const int c = level.levelData->CategoryLevelNumber;
        const int d = static_cast<int>(level.categoryInfo->LevelDatas().size());
        if (categoryText) categoryText->SetText(level.categoryInfo->displayName + " Progress:");
        if (meterText) meterText->SetText(std::to_string(c) + " / " + std::to_string(d));
        if (extraWordsText) extraWordsText->SetText("+ " + std::to_string(award.extraCoins) + " Bonus Words");
        // The bar starts where the previous level left it. For level 3 of 10 it runs from about
        // 0.276 to 0.367.
        award.barFrom = BarValue(c - 1, d);
        award.barTo = BarValue(c, d);
        if (categoryProgressSlider) categoryProgressSlider->SetValueWithoutNotify(award.barFrom);

        const engine::Color packColor = level.packInfo->color;
        Tint(categoryProgressBar, packColor);
        Tint(passportColorOverlay, packColor);
        Tint(passportGlobe, packColor);
        if (gamePointsText) gamePointsText->SetColor(packColor.WithAlpha(gamePointsText->GetColor().a));

        // A count still running from an earlier showing would write to the same labels, so it is
        // stopped before a new one starts.
        StopCountUp();
        counting = true;
        animationEnumerator = StartRoutine(CountUp(award));
    }
    if (menus) menus->StopParticleAnimations();
}

// The award is taken by value because the routine outlives the OnShowing call that made it; a
// by-value parameter is kept in the coroutine's own frame.
engine::Routine LevelCompletePopup::CountUp(Award award) {
    constexpr double kDurationMs = 500.0;
    constexpr float kBetweenDelay = 0.25f;
    co_await engine::Wait(animDuration + 0.25f);

    // Wall-clock milliseconds decide how far each count has come; the waits are game time.
    double end = Utilities::SystemTimeInMilliseconds() + kDurationMs;
    // The text is set before the end is tested, so the last pass has t at 1 or more, which the
    // clamp turns into the exact final total. At 125 ms in, t is 1 - 375 / 500 = 0.25.
    for (;;) {
        const double now = Utilities::SystemTimeInMilliseconds();
        const float t = static_cast<float>(1.0 - (end - now) / kDurationMs);
        if (gamePointsText)
            gamePointsText->SetText(std::to_string(CountUpValue(award.pointsBefore, award.pointsAwarded, t)));
        if (now >= end) break;
        co_await engine::NextFrame();
    }

    // The deadline is set anew, so the bar begins to move only when the points have finished.
    end = Utilities::SystemTimeInMilliseconds() + kDurationMs;
    for (;;) {
        const double now = Utilities::SystemTimeInMilliseconds();
        const float t = static_cast<float>(1.0 - (end - now) / kDurationMs);
        if (categoryProgressSlider)
            categoryProgressSlider->SetValueWithoutNotify(LerpClamped(award.barFrom, award.barTo, t));
        if (now >= end) break;
        co_await engine::NextFrame();
    }

    CoinController* counter = CoinController::Instance();
    if (award.categoryCoins > 0) {
        // Without a counter the flight is skipped, but the icon is still hidden and its animation
        // still played.
        if (counter && categoryCoinPrizeIcon) {
            counter->AnimateCoins(
                award.coinsBeforeCategory, award.coinsAfterCategory,
                CoinController::StartRects(static_cast<std::size_t>(award.categoryCoins), categoryCoinPrizeIcon.Get()));
        }
        SetShown(categoryCoinPrizeIcon, false);
        if (categoryCoinPrizeIconAnim) {
            if (auto* animator = categoryCoinPrizeIconAnim->GetComponent<engine::Animator>()) {
                animator->Play("CoinsLevelCompleteAnim");
            }
        }
        if (award.categoryCoins >= 52 && requestReview) requestReview();
    }

    // About 0.14 seconds of game time, waited even when there were no category coins.
    co_await engine::Wait(kBetweenDelay * 0.55f);

    if (award.extraCoins > 0) {
        if (counter && extraWordsCoinMarker) {
            counter->AnimateCoinsExtraCoins(
                award.coinsBeforeExtra, award.coinsAfterExtra,
                CoinController::StartRects(static_cast<std::size_t>(award.extraCoins), extraWordsCoinMarker.Get()));
        }
        SetShown(extraWordsCoinMarker, false);
    }
    counting = false;
    // With the handle cleared, a later StopCountUp finds no routine to stop.
    animationEnumerator = {};
}

// Can be called with nothing running. Stopped midway, the labels keep the values they had reached
// and coin flights not yet started never start.
void LevelCompletePopup::StopCountUp() {
    if (animationEnumerator.Valid()) StopRoutine(animationEnumerator);
    animationEnumerator = {};
    counting = false;
}

namespace {
// The counter catches up with the coins already paid (their flights may have been cut short).
void ShowTrueCoins() {
    if (CoinController* counter = CoinController::Instance()) counter->ShowBalance();
}
}  // namespace

// When the fade-out plays, this returns with the popup still open, and closing is left to
// AfterPlayNextClicked.
void LevelCompletePopup::OnPlayNextClicked() {
    // A second tap while the popup fades out changes nothing.
    if (!IsShowing()) return;
    ShowTrueCoins();
    SoundManagerTav::PlaySound("button-low");
    if (UIController* menus = UIController::Instance()) menus->UpdateTopBarText();
    auto* animator = Object().GetComponent<engine::Animator>();
    if (fireworks) fireworks->SetActive(false);
    if (!animator || !animator->Play("LevelCompleteFade")) {
        // Without its fade-out the popup closes at once.
        AfterPlayNextClicked();
    }
}

// The count is stopped before the popup hides, so it does not go on writing to a closed popup. The
// menu particles that OnShowing stopped are started again.
void LevelCompletePopup::AfterPlayNextClicked() {
    StopCountUp();
    HideWithAction(PlayNextAction);
    if (UIController* menus = UIController::Instance()) menus->PlayParticleAnimations();
}

void LevelCompletePopup::OnBackClicked() {
    if (!IsShowing()) return;
    // Stopping comes first, so the routine cannot launch another coin flight after the counter has
    // been set to the true balance.
    StopCountUp();
    ShowTrueCoins();
    SoundManagerTav::PlaySound("button-low");
    HideWithAction(BackAction);
}

}  // namespace Lexiweave
