/*
 * Builds the places where a rewarded video pays coins, and the popup that announces the grant.
 * BuildRewards creates a button on the game screen, an offer under the level-complete card and one
 * in the no-coins popup, and returns them in a Rewards. PayInto must follow with that same
 * Rewards, since the three offers get their wallet there. WireClawDouble stands apart: it gives
 * the claw game a callback that shows an ad and turns its outcome into an AdResult.
 */
#include "scenes/RewardScene.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "framework/ads/AdControllerMax.h"
#include "framework/ads/RewardAdButton.h"
#include "framework/ads/RewardAdGrantedPopup.h"
#include "framework/ads/RewardedAdButtonTav.h"
#include "framework/audio/SoundManagerTav.h"
#include "framework/ui/OneLineText.h"
#include "framework/ui/PopupManager.h"
#include "framework/ui/ProceduralArt.h"
#include "game/claw/GameController.h"
#include "game/puzzle/GameController.h"
#include "menus/UIController.h"
#include "scenes/MenuPopups.h"
#include "scenes/SceneKit.h"

namespace Lexiweave {

using namespace engine;
using namespace SceneKit;
namespace Art = ProceduralArt;

namespace RewardScene {

namespace {

const Color kVideoFace = Color::FromHex(0x7B5EA7);
const Color kVideoLip = Color::FromHex(0x5A3F86);
constexpr float kPopupFade = 0.25f;

// Meant for positive amounts: 25 gives "+25", but -25 would give "+-25".
std::string Plus(int coins) { return "+" + std::to_string(coins); }

// "▶  Watch a video" with the reward and a coin at its right end: the offer under a popup's card.
WideButton VideoOffer(Scene& scene, SceneObject* popup, float y) {
    WideButton b = MakeWideButton(scene, popup, "VideoOffer", {700, 124}, {0, y}, "", 44, kVideoFace, kVideoLip);
    // The button's own caption is hidden because the label is built from three separate children.
    // Measured from the button's centre, the words run from -300 to 110, the reward starts at
    // 119.5 and the coin ends at 322, inside the half width of 350.
    b.caption->Object().SetActive(false);
    // The words may take two lines and the reward grows to the coin when the text size is large.
    SceneObject* text = Ui(scene, "Text", b.root, {410, 112}, {-95, -2});
    Bold(FittedLabel(text, "\u25B6  Watch a video", 42, Color::White(), TextAnchor::MiddleLeft));
    // Relies on FittedLabel having put a OneLineText on this object; the pointer is used without a
    // check.
    text->GetComponent<OneLineText>()->maxLinesWhenGrown = 2;
    SceneObject* reward = Ui(scene, "Reward", b.root, {135, 80}, {187, -2});
    Bold(Label(reward, Plus(kRewardCoins), 46, Color::FromHex(0xFFE27A), TextAnchor::MiddleLeft));
    Pic(Ui(scene, "Coin", b.root, {70, 70}, {287, 0}), Art::Coin(96), Color::White());
    return b;
}

// Builds the popup inactive and fills in the parts its component works with: the card to animate,
// the coin's rect and the reward text. The amount shown is kRewardCoins, the same constant the
// offers are set to pay, so the two agree as long as both keep using it.
RewardAdGrantedPopup* BuildGrantedPopup(Scene& scene, SceneObject* popups) {
    SceneObject* root = MenuPopups::Backdrop(scene, Fill(scene, "RewardAdGrantedPopup", popups));
    auto* popup = root->AddComponent<RewardAdGrantedPopup>();
    popup->animDuration = kPopupFade;
    popup->animType = Tallowcraft::Popup::AnimType::Zoom;
    popup->animCurve = Curve::Overshoot(0.6f, 1.06f);
    popup->canAndroidBackClosePopup = true;

    const float w = 800;
    SceneObject* card = MenuPopups::Card(scene, root, {w, 820}, 40);
    // The card is the animated container, not the root, which also holds the backdrop.
    popup->animContainer = LayoutRect::Of(*card);
    MenuPopups::TitleBand(scene, card, w, "Free coins!");

    SceneObject* rays = Ui(scene, "Rays", card, {380, 380}, {0, -350}, {0.5f, 1});
    Pic(rays, Art::Rays(384, 12), kGold.WithAlpha(0.45f));
    SceneObject* coin = Ui(scene, "Coin", card, {190, 190}, {0, -350}, {0.5f, 1});
    Pic(coin, Art::Coin(256), Color::White());
    popup->coinMarker = LayoutRect::Of(*coin);

    SceneObject* amount = Ui(scene, "Amount", card, {400, 100}, {0, -530}, {0.5f, 1});
    popup->rewardText = Bold(Label(amount, Plus(kRewardCoins), 84, kPanelText));
    SceneObject* thanks = Ui(scene, "Thanks", card, {700, 60}, {0, -610}, {0.5f, 1});
    Label(thanks, "Thanks for watching!", 42, kMutedText);

    WideButton claim =
        MakeWideButton(scene, card, "ClaimButton", {380, 130}, {0, -720}, "Claim", 56, kGreen, kGreenDark);
    // Anchored to the card's top edge like the parts above it, so -720 counts down from there: the
    // 130 tall button covers 655 to 785 of the card's 820.
    LayoutRect::Of(*claim.root)->SetAnchors({0.5f, 1}, {0.5f, 1});
    Bold(claim.caption);
    Ref<RewardAdGrantedPopup> self(popup);
    // The handler holds a Ref rather than the bare pointer and tests it first, so a tap does
    // nothing once the popup is gone or while it is not showing.
    OnClick(claim.button, [self] {
        if (!self || !self->IsShowing()) return;
        SoundManagerTav::PlaySound("button-low");
        self->OnClaimButtonClicked();
    });
    root->SetActive(false);
    return popup;
}

// Makes an existing button play a rewarded video. The component goes on `obj` and the tap handler
// on `button`; callers pass the root and button of the same widget. The wallet is still unset on
// return and comes from PayInto.
RewardedAdButtonTav* MakeVideo(SceneObject* obj, Button* button) {
    auto* video = obj->AddComponent<RewardedAdButtonTav>();
    video->coinIncentReward = kRewardCoins;
    Ref<RewardedAdButtonTav> ref(video);
    OnClick(button, [ref] {
        if (!ref) return;
        SoundManagerTav::PlaySound("button-low");
        ref->ShowRewardedAd();
    });
    return video;
}

}  // namespace

Rewards BuildRewards(Scene& scene, SceneObject* popupsParent, Tallowcraft::PopupManager& popups,
                     SceneObject* gameParent, Vec2 gameButtonAt, SceneObject* levelCompletePopup,
                     SceneObject* noCoinsPopup) {
    Rewards r;
    r.grantedPopup = BuildGrantedPopup(scene, popupsParent);
    // Code that shows this popup through the manager has to use this same id.
    popups.popupInfos.push_back({"reward_ad_granted", r.grantedPopup});

    // The game screen's video button sits with the hint buttons, its price tag the reward.
    RoundButton video = MakeRoundButton(scene, gameParent, "VideoButton", gameButtonAt, 130, "\u25B6", true);
    LayoutRect::Of(video.glyph->Object())->SetAnchoredPosition({5, -2});
    video.glyph->SetColor(kVideoFace);
    video.icon->SetColor(kVideoFace);
    video.price->SetText(Plus(kRewardCoins));
    // The tag holds three characters, one more than a hint's price.
    SceneObject* tag = video.root->FindChild("Price");
    LayoutRect::Of(*tag)->SetSizeDelta({124, 46});
    LayoutRect::Of(*tag->FindChild("Coin"))->SetAnchoredPosition({-38, 0});
    LayoutRect& priceRect = *LayoutRect::Of(video.price->Object());
    // The tag reaches 62 either side of its centre. The coin moves left to -38 and the text, 74
    // wide around 20, runs from -17 to 57, so it stays within the tag.
    priceRect.SetSizeDelta({74, 46});
    priceRect.SetAnchoredPosition({20, 0});
    r.gameButton = video.root;
    r.gameVideo = MakeVideo(video.root, video.button);

    // Under the level-complete card only while an ad is ready to be watched.
    WideButton offer = VideoOffer(scene, levelCompletePopup, -745);
    // This offer uses RewardAdButton on the offer's root instead of MakeVideo, so no tap handler
    // is attached here as it is for the other two.
    r.levelCompleteOffer = offer.root->AddComponent<RewardAdButton>();
    r.levelCompleteOffer->coinsToReward = kRewardCoins;
    r.levelCompleteOffer->testMode = false;

    // Short of coins, a video is the way to more; "reward_fail" says when there is none.
    WideButton more = VideoOffer(scene, noCoinsPopup, -400);
    r.noCoinsOffer = MakeVideo(more.root, more.button);
    return r;
}

// Call it after BuildRewards: the three offers are dereferenced unchecked. They all share the one
// wallet owned by the game's economy and keep a plain pointer to it, so the game has to outlive
// their use of it.
void PayInto(const Rewards& rewards, GameController& game, UIController& menus) {
    Tallowcraft::Wallet* wallet = &game.Economy();
    rewards.gameVideo->wallet = wallet;
    rewards.levelCompleteOffer->wallet = wallet;
    rewards.noCoinsOffer->wallet = wallet;
    // The menus get the button's whole object, not its video component.
    menus.rewardAdButton = rewards.gameButton;
}

void WireClawDouble(ClawMachine::GameController& claw) {
    using ClawMachine::AdResult;
    // The ad controller is looked up when an ad is asked for, not when this is wired, so it may be
    // created later. Without one the claw game still gets its answer at once, as NoAd.
    claw.showRewardedAd = [](std::function<void(AdResult)> result) {
        AdControllerMax* ads = AdControllerMax::Instance();
        if (ads == nullptr) {
            result(AdResult::NoAd);
            return;
        }
        // Only a close after the reward doubles: an ad closed before its end has earned nothing.
        auto rewarded = std::make_shared<bool>(false);
        // The flag is shared because the callback can run more than once for one ad, after this
        // function has returned, and has to remember the reward between calls.
        ads->ShowRewardedAd(AdControllerMax::Callback([result, rewarded](AdControllerMax::RewardedOutcome outcome) {
            switch (outcome) {
                // Records the reward without reporting it; the answer waits for the close.
                // Rewarded then Closed gives Watched, Closed alone gives NotWatched, and NotShown
                // alone gives NoAd.
                case AdControllerMax::RewardedOutcome::Rewarded: *rewarded = true; break;
                case AdControllerMax::RewardedOutcome::Closed:
                    result(*rewarded ? AdResult::Watched : AdResult::NotWatched);
                    break;
                case AdControllerMax::RewardedOutcome::NotShown:
                    result(*rewarded ? AdResult::NotWatched : AdResult::NoAd);
                    break;
            }
        }));
    };
}

}  // namespace RewardScene
}  // namespace Lexiweave
