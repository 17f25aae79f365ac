#include "menus/gift/DailyGiftPopup.h"

#include <exception>
#include <stdexcept>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "framework/ui/CoinController.h"
#include "framework/ui/CoinsAnimator.h"
#include "framework/ui/UIAnimation.h"
#include "menus/gift/GiftBox.h"

namespace Tallowcraft {

namespace {

constexpr float kFlySeconds = 1.0f;
constexpr float kStepAsideSeconds = 0.3f;
// From the tap on Collect to the payment: the flying coins land first.
constexpr float kPaySeconds = 0.85f;
constexpr const char* kIdleState = "GiftBoxIdle";

DailyGiftManager* Manager() { return DailyGiftManager::Exists() ? DailyGiftManager::Instance() : nullptr; }

void PlayState(GiftBox& box, const std::string& state) {
    if (auto* animator = box.GetComponent<engine::Animator>()) animator->Play(state);
}

}  // namespace

void DailyGiftPopup::VisitRefs(engine::RefVisitor& v) {
    Popup::VisitRefs(v);
    for (auto& box : giftBoxes) v(box);
    v(giftAnimMarker)(messageText)(closeButton)(collectButton)(chosen);
}

std::string DailyGiftPopup::NextGiftText(std::int64_t waitMs) {
    const std::int64_t minutes = (waitMs + 59'999) / 60'000;
    if (minutes <= 1) return "Your next gift arrives in a minute";
    const std::int64_t hours = minutes / 60;
    std::string text = "Your next gift arrives in ";
    if (hours > 0) text += std::to_string(hours) + " h ";
    return text + std::to_string(minutes % 60) + " min";
}

void DailyGiftPopup::OnShowing(const std::optional<PopupValues>&) {
    // The boxes come back closed, wherever an earlier pick left them.
    picked = false;
    waitingForCollect = false;
    chosen = nullptr;
    dueShown = -1;
    canAndroidBackClosePopup = true;
    if (engine::SceneObject* close = closeButton.Get()) close->SetActive(true);
    if (engine::SceneObject* collect = collectButton.Get()) collect->SetActive(false);
    for (auto& ref : giftBoxes) {
        if (GiftBox* box = ref.Get()) box->Restore();
    }
    ShowWhatIsDue();
}

void DailyGiftPopup::OnHiding() {
    CancelScheduled("ShowWhatIsDue");
    Popup::OnHiding();
}

void DailyGiftPopup::ShowWhatIsDue() {
    if (!IsShowing() || picked) return;
    bool due = false;
    std::string message;
    std::int64_t waitMs = 0;
    if (DailyGiftManager* manager = Manager()) {
        try {
            due = manager->CheckTimestamp() || manager->Debug_ShowPopup();
            if (!due) {
                const std::int64_t next =
                    DailyGiftManager::ParseDate(manager->lastGiftTimestampNew) + DailyGiftManager::kDayMs;
                waitMs = next - engine::Time::WallClockMs();
                message = NextGiftText(waitMs);
            }
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("[DailyGiftPopup] No gift can be offered: ") + e.what());
            due = false;
        }
    }
    if (due) message = pickText;
    if (engine::TextLabel* text = messageText.Get()) text->SetText(message);
    if (dueShown != (due ? 1 : 0)) {
        dueShown = due ? 1 : 0;
        for (auto& ref : giftBoxes) {
            GiftBox* box = ref.Get();
            if (box == nullptr) continue;
            if (engine::Button* button = box->BoxButton()) button->interactable = due;
            PlayState(*box, due ? invitingState : kIdleState);
        }
    }
    // Open across midnight, the popup looks again when its countdown's minute turns: the line
    // keeps counting and the new day's gift can be picked as it comes.
    if (!due && waitMs > 0) {
        const std::int64_t untilTurn = waitMs % 60'000 == 0 ? 60'000 : waitMs % 60'000;
        ScheduleCall(
            "ShowWhatIsDue", [this] { ShowWhatIsDue(); }, static_cast<float>(untilTurn) / 1000.0f + 0.001f);
    }
}

void DailyGiftPopup::OnGiftSelected(int index) {
    if (index < 0 || index >= static_cast<int>(giftBoxes.size()) || !giftBoxes[static_cast<std::size_t>(index)]) {
        throw std::out_of_range("[DailyGiftPopup] There is no gift box " + std::to_string(index));
    }
    if (picked) return;
    DailyGiftManager* manager = Manager();
    if (manager == nullptr) throw std::logic_error("[DailyGiftPopup] There is no daily gift manager to pick a gift");
    picked = true;
    GiftBox& box = *giftBoxes[static_cast<std::size_t>(index)];

    for (auto& ref : giftBoxes) {
        GiftBox* b = ref.Get();
        if (b == nullptr) continue;
        if (engine::Button* button = b->BoxButton()) button->interactable = false;
        // The boxes not chosen step aside, so the chosen one opens alone.
        if (b != &box) UIAnimation::Alpha(b->Object(), 0.0f, kStepAsideSeconds)->Play();
    }
    // The opening runs to its end and the gift waits to be collected: nothing closes the popup
    // until then.
    canAndroidBackClosePopup = false;
    CancelScheduled("ShowWhatIsDue");
    if (engine::SceneObject* close = closeButton.Get()) close->SetActive(false);
    if (engine::TextLabel* text = messageText.Get()) text->SetText(openingText);

    box.RectT()->SetParent(&giftAnimMarker->Object(), true);
    const DailyGiftManager::GiftInfo info = manager->PickGift();
    chosen = &box;
    chosenInfo = info;
    StartRoutine(AnimateGift(engine::Ref<GiftBox>(&box), info));
    PlayState(box, kIdleState);
}

engine::Routine DailyGiftPopup::AnimateGift(engine::Ref<GiftBox> giftBox, DailyGiftManager::GiftInfo giftInfo) {
    engine::LayoutRect& rect = *giftBox->RectT();
    const engine::Vec3 markerScale = giftAnimMarker->Object().localScale;
    engine::Ref<UIAnimation> last;
    for (UIAnimation* anim :
         {UIAnimation::PositionX(rect, 0.0f, kFlySeconds), UIAnimation::PositionY(rect, 0.0f, kFlySeconds),
          UIAnimation::ScaleX(rect, markerScale.x, kFlySeconds),
          UIAnimation::ScaleY(rect, markerScale.y, kFlySeconds)}) {
        anim->style = UIAnimation::Style::Custom;
        anim->animationCurve = giftAnimCurve;
        anim->Play();
        last = anim;
    }
    auto arrived = [last] { return !last || !last->IsPlaying(); };
    co_await engine::WaitUntil(arrived);

    co_await giftBox->PlayOpenAnimation(giftInfo.giftImage, giftInfo.giftAmount);
    // The player takes the gift: it stays on show as long as they look at it.
    waitingForCollect = true;
    if (engine::SceneObject* collect = collectButton.Get()) {
        collect->SetActive(true);
        // In the message's place, which says nothing more until the others open.
        if (engine::TextLabel* text = messageText.Get()) text->SetText("");
    }
}

void DailyGiftPopup::OnCollectClicked() {
    if (!waitingForCollect || !IsShowing()) return;
    waitingForCollect = false;
    if (engine::SceneObject* collect = collectButton.Get()) collect->SetActive(false);
    // The coins fly in and land as the manager pays them (on the manager: the payment completes
    // whatever the popup does next).
    if (DailyGiftManager* manager = Manager()) manager->PayGift(chosenInfo.giftAmount, kPaySeconds);
    if (auto* meter = GetScene().FindActive<Lexiweave::CoinsAnimator>()) meter->CoinMeterAnimation();
    if (GiftBox* box = chosen.Get()) FlyCoins(*box, chosenInfo.giftAmount);
    StartRoutine(ShowOthers());
}

std::string DailyGiftPopup::CollectedText(int amount, const std::vector<int>& others) {
    std::string text = "You got " + std::to_string(amount) + " coins.";
    if (others.empty()) return text;
    text += others.size() == 1 ? " The other box held " : " The others held ";
    for (std::size_t i = 0; i < others.size(); ++i) {
        if (i > 0) text += i + 1 == others.size() ? " and " : ", ";
        text += std::to_string(others[i]);
    }
    return text + ".";
}

engine::Routine DailyGiftPopup::ShowOthers() {
    DailyGiftManager* manager = Manager();
    std::vector<engine::Ref<GiftBox>> others;
    for (auto& ref : giftBoxes) {
        GiftBox* box = ref.Get();
        if (box == nullptr || box == chosen.Get()) continue;
        others.emplace_back(box);
        // Back from where they stepped aside, to open where they stand.
        UIAnimation::Alpha(box->Object(), 1.0f, kStepAsideSeconds)->Play();
    }
    co_await engine::Wait(kStepAsideSeconds);
    std::vector<int> amounts;
    for (const engine::Ref<GiftBox>& box : others) {
        if (!box || manager == nullptr) continue;
        const DailyGiftManager::GiftInfo held = manager->SampleGift();
        amounts.push_back(held.giftAmount);
        box->StartRoutine(box->PlayOpenAnimation(held.giftImage, held.giftAmount));
    }
    if (engine::TextLabel* text = messageText.Get()) text->SetText(CollectedText(chosenInfo.giftAmount, amounts));
    // Done: the player closes the popup when they have seen them.
    canAndroidBackClosePopup = true;
    if (engine::SceneObject* close = closeButton.Get()) close->SetActive(true);
}

void DailyGiftPopup::FlyCoins(GiftBox& giftBox, int amount) {
    Lexiweave::CoinController* counter = Lexiweave::CoinController::Instance();
    engine::LayoutRect* from = giftBox.CoinMarker();
    if (counter == nullptr || from == nullptr || coinsToFly <= 0) return;
    // The coins are paid a moment later; they land on the counter as it counts up to the total
    // that the payment then shows.
    counter->AnimateCoinsToCome(amount,
                                Lexiweave::CoinController::StartRects(static_cast<std::size_t>(coinsToFly), from));
}

}  // namespace Tallowcraft
