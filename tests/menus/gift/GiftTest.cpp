// The daily gift: when a gift is due (across midnight UTC, with no stored date, with a clock set
// back or a stored date far ahead), what a pick draws, and the popup as the game builds it: one
// pick per opening, the opening's timeline from the tap to the coins, and the offer that opens it
// by itself.

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Attention.h"
#include "engine/ui/Button.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "framework/foundation/SaveManager.h"
#include "framework/ui/CoinController.h"
#include "framework/ui/CoinsAnimator.h"
#include "framework/ui/PopupManager.h"
#include "framework/ui/ScreenManager.h"
#include "kit/GameWorld.h"
#include "menus/gift/DailyGiftManager.h"
#include "menus/gift/DailyGiftOffer.h"
#include "menus/gift/DailyGiftPopup.h"
#include "menus/gift/GiftBox.h"
#include "scenes/GiftScene.h"

namespace {

using namespace lexitest;
using Tallowcraft::DailyGiftManager;
using Tallowcraft::DailyGiftPopup;
using Tallowcraft::GiftBox;

// Milliseconds since the epoch of a UTC time.
std::int64_t Utc(int y, unsigned m, unsigned d, int hour = 0, int minute = 0, int second = 0, int ms = 0) {
    using namespace std::chrono;
    const sys_days day{year{y} / month{m} / d};
    return duration_cast<milliseconds>(day.time_since_epoch()).count() + ((hour * 60LL + minute) * 60 + second) * 1000 +
           ms;
}

float Alpha(engine::SceneObject& obj) {
    auto* g = obj.GetComponent<engine::GroupAlpha>();
    return g ? g->alpha : 1.0f;
}

// The kit's game world with the daily gift as the scene builds it: the manager, the popup of three
// boxes registered as "daily_gift", the offer, and a gift button; the coin counter bumps on a
// CoinsAnimator.
struct GiftWorld {
    GameWorld w;
    DailyGiftManager* manager = nullptr;
    DailyGiftPopup* popup = nullptr;
    engine::Button* giftButton = nullptr;
    engine::Animator* meter = nullptr;

    explicit GiftWorld(std::int64_t now = Utc(2024, 1, 31, 10, 0)) {
        w.clock.SetWallMs(now);
        w.packs = {Pack("P", {Category("C", {GridLevel("l1", "cat", 1, 3, {{"cat", 0, 0}})})})};
    }

    void Start() {
        w.Start();
        engine::Scene& scene = w.eng->ActiveScene();
        engine::SceneObject* counter = &w.coinCounter->Object();
        counter->AddComponent<Lexiweave::CoinsAnimator>();
        meter = counter->AddComponent<engine::Animator>();
        meter->AddState("Idle", engine::AnimationClip("Idle").Key("", engine::AnimProperty::Scale, 0, 1));
        meter->AddState("CoinsAnimations", engine::AnimationClip("CoinsAnimations")
                                               .Key("", engine::AnimProperty::Scale, 0.0f, 1.0f)
                                               .Key("", engine::AnimProperty::Scale, 0.3f, 1.0f));
        meter->SetDefaultState("Idle");
        engine::SceneObject* home = scene.CreateObject("GiftButton");
        engine::LayoutRect::Ensure(*home).SetSizeDelta({100, 100});
        giftButton = home->AddComponent<engine::Button>();
        const Lexiweave::GiftScene::DailyGift gift =
            Lexiweave::GiftScene::AddDailyGift(scene, &w.popups->Object(), *w.popups, giftButton);
        manager = gift.manager;
        popup = gift.popup;
        Frames(2.0 / 60.0);
    }

    void Frames(double seconds) {
        const int n = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < n; ++i) w.eng->StepFixed(1.0 / 60.0);
    }
    GiftBox& Box(int i) const { return *popup->giftBoxes[static_cast<std::size_t>(i)]; }
    bool Interactable(int i) const { return Box(i).BoxButton()->interactable; }
    std::string Message() const { return popup->messageText->Text(); }
    void MakeDue() {
        manager->lastGiftTimestampNew = DailyGiftManager::FormatDate(w.clock.WallMs() - DailyGiftManager::kDayMs);
    }
    // Flying coins out in the coin counter's container.
    int CoinsInFlight() const {
        int n = 0;
        for (engine::SceneObject* c : w.coinCounter->animationContainer->Object().Children()) n += c->ActiveSelf();
        return n;
    }
};

// ------------------------------------------------------------------ the due rules

TEST(DailyGiftDates, FormatAndExactParseOfYyyyMMddInUtc) {
    EXPECT_EQ(DailyGiftManager::FormatDate(Utc(2024, 1, 31, 23, 59, 59, 999)), "20240131");
    EXPECT_EQ(DailyGiftManager::FormatDate(Utc(2024, 2, 1)), "20240201");
    EXPECT_EQ(DailyGiftManager::FormatDate(Utc(1969, 12, 31, 12)), "19691231");
    EXPECT_EQ(DailyGiftManager::ParseDate("20240229"), Utc(2024, 2, 29));
    for (const char* bad : {"2024-01-31", "20241301", "20230229", "20240132", "2024013", "202401311", "", "2024O131"}) {
        EXPECT_THROW(DailyGiftManager::ParseDate(bad), Tallowcraft::GiftDateFormatError) << bad;
    }
}

TEST(DailyGiftDates, AGiftIsDueFromMidnightUtcAfterTheLastOne) {
    struct Case {
        const char* stored;
        std::int64_t now;
        bool due;
        const char* storedAfter;  // the date the check leaves behind
    };
    const Case cases[] = {
        {"20240131", Utc(2024, 1, 31, 0, 0), false, "20240131"},
        {"20240131", Utc(2024, 1, 31, 23, 59, 59, 999), false, "20240131"},
        {"20240131", Utc(2024, 2, 1, 0, 0), true, "20240131"},
        {"20240131", Utc(2024, 3, 5, 12, 0), true, "20240131"},
        {"20231231", Utc(2024, 1, 1, 0, 0), true, "20231231"},
        {"20240228", Utc(2024, 2, 29, 0, 0), true, "20240228"},
        // A clock set back a day is still the day of the last gift: nothing is due, nothing moves.
        {"20240201", Utc(2024, 1, 31, 12, 0), false, "20240201"},
        // A date far ahead would block every gift until it comes: today takes its place.
        {"20300101", Utc(2024, 1, 31, 12, 0), false, "20240131"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " at " + DailyGiftManager::FormatDate(c.now));
        GiftWorld g(c.now);
        g.Start();
        g.manager->lastGiftTimestampNew = c.stored;
        g.w.clock.SetWallMs(c.now);
        EXPECT_EQ(g.manager->CheckTimestamp(), c.due);
        EXPECT_EQ(g.manager->lastGiftTimestampNew, c.storedAfter);
    }
}

TEST(DailyGiftDates, AFirstStartDatesTheLastGiftTodayAndTheNextComesAtMidnight) {
    GiftWorld g(Utc(2024, 1, 31, 23, 0));
    g.Start();
    EXPECT_EQ(g.manager->lastGiftTimestampNew, "20240131");
    EXPECT_FALSE(g.manager->CheckTimestamp());
    g.w.clock.SetWallMs(Utc(2024, 2, 1, 0, 0));
    EXPECT_TRUE(g.manager->CheckTimestamp());

    // The date reaches the save file, and the next run reads it back.
    Tallowcraft::SaveManager::Instance()->Save();
    EXPECT_NE(g.w.SaveText().find(R"("daily_gift_manager_new":{"timestamp":"20240131"})"), std::string::npos)
        << g.w.SaveText();
    g.w.clock.SetWallMs(Utc(2024, 2, 3, 9, 0));
    g.Start();
    EXPECT_EQ(g.manager->lastGiftTimestampNew, "20240131");
    EXPECT_TRUE(g.manager->CheckTimestamp());
}

TEST(DailyGiftDates, AStoredDateTheManagerCannotHaveWrittenCountsAsToday) {
    GiftWorld g(Utc(2024, 1, 31, 10, 0));
    std::filesystem::create_directories(g.w.dataDir);
    // Beside the game's own record, as in every file the game writes (one without it is damaged).
    std::ofstream(g.w.DataFile("save.json"))
        << R"({"game":{"version":2,"coins":500},"daily_gift_manager_new":{"timestamp":"31/01/2024"}})";
    g.Start();
    EXPECT_EQ(g.manager->lastGiftTimestampNew, "20240131");
    EXPECT_FALSE(g.manager->CheckTimestamp());
    EXPECT_TRUE(g.w.log->Sink().Contains("[DailyGiftManager] \"31/01/2024\" is not a date in the form yyyyMMdd; "
                                         "the last gift is dated today"));
    // In memory, a date that does not parse is a format error.
    g.manager->lastGiftTimestampNew = "2024131";
    EXPECT_THROW(g.manager->CheckTimestamp(), Tallowcraft::GiftDateFormatError);
}

TEST(DailyGiftDates, ASecondGiftNeedsANewDayWhateverTheClockDoesInBetween) {
    GiftWorld g(Utc(2024, 2, 1, 10, 0));
    g.Start();
    g.MakeDue();
    ASSERT_TRUE(g.manager->CheckTimestamp());
    const int amount = g.manager->PickGift().giftAmount;
    EXPECT_TRUE(g.manager->CheckTimestamp()) << "picked, not yet collected: nothing is dated";
    g.manager->PayGift(amount, 0.5f);
    EXPECT_EQ(g.manager->lastGiftTimestampNew, "20240201");

    // Back a day and forward again on the same day: no second gift.
    for (std::int64_t now : {Utc(2024, 1, 31, 10, 0), Utc(2024, 2, 1, 11, 0), Utc(2024, 2, 1, 23, 59)}) {
        g.w.clock.SetWallMs(now);
        EXPECT_FALSE(g.manager->CheckTimestamp()) << DailyGiftManager::FormatDate(now);
    }
    g.w.clock.SetWallMs(Utc(2024, 2, 2, 0, 0));
    EXPECT_TRUE(g.manager->CheckTimestamp());
}

// ------------------------------------------------------------------ the pick

TEST(DailyGiftPick, AmountsCoverTheRangeAndNeverItsUpperBound) {
    struct Case {
        int min, max;
    };
    for (const Case c : {Case{20, 200}, Case{5, 8}, Case{7, 7}}) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        GiftWorld g;
        g.Start();
        engine::Random::Seed(11);
        for (auto& info : g.manager->giftInfos) {
            info.coinGiftMin = c.min;
            info.coinGiftMax = c.max;
        }
        std::set<int> seen;
        for (int i = 0; i < 4000; ++i) {
            const int amount = g.manager->PickGift().giftAmount;
            ASSERT_GE(amount, c.min);
            if (c.max > c.min) {
                ASSERT_LT(amount, c.max);
            } else {
                ASSERT_EQ(amount, c.min);
            }
            seen.insert(amount);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), std::max(1, c.max - c.min));
    }
}

TEST(DailyGiftPick, AnEmptyGiftListIsAnErrorNotAPick) {
    GiftWorld g;
    g.Start();
    g.manager->giftInfos.clear();
    EXPECT_THROW(g.manager->PickGift(), std::logic_error);
}

// ------------------------------------------------------------------ the popup

TEST(DailyGiftPopup, OnePickPerOpeningItWaitsToBeCollectedThenShowsWhatTheOtherBoxesHeld) {
    GiftWorld g;
    g.Start();
    g.MakeDue();
    g.w.popups->Show("daily_gift");
    g.Frames(0.5);
    ASSERT_TRUE(g.popup->IsShowing());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(g.Interactable(i));
    EXPECT_EQ(g.Message(), "Pick a box for your daily coins!");

    const int before = g.w.gc->Coins();
    GiftBox& box = g.Box(1);
    engine::LayoutRect& rect = *box.RectT();
    const engine::Vec3 markerScale = g.popup->giftAnimMarker->Object().localScale;
    box.BoxButton()->Press();
    EXPECT_EQ(box.Object().Parent(), &g.popup->giftAnimMarker->Object());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(g.Interactable(i)) << i;
    const int amount = g.manager->giftInfos[0].giftAmount;
    ASSERT_GE(amount, 20);
    ASSERT_LT(amount, 200);
    // A second box cannot be picked, by a tap or otherwise.
    g.Box(0).BoxButton()->Press();
    g.popup->OnGiftSelected(2);

    // Fly-in: one second to the marker, at its scale.
    g.Frames(0.5);
    EXPECT_NE(rect.Object().localScale.y, markerScale.y);
    g.Frames(0.55);
    EXPECT_NEAR(rect.AnchoredPosition().x, 0.0f, 0.01f);
    EXPECT_NEAR(rect.AnchoredPosition().y, 0.0f, 0.01f);
    EXPECT_NEAR(rect.Object().localScale.x, markerScale.x, 1e-4f);
    EXPECT_NEAR(rect.Object().localScale.y, markerScale.y, 1e-4f);
    EXPECT_TRUE(box.giftTop->Object().ActiveSelf());

    // Lid: lifts towards 100 and fades over half a second, then is gone.
    g.Frames(0.25);
    EXPECT_GT(box.giftTop->AnchoredPosition().y, 46.0f);
    EXPECT_LT(Alpha(box.giftTop->Object()), 1.0f);
    g.Frames(0.3);  // 1.6 s
    EXPECT_FALSE(box.giftTop->Object().ActiveSelf());

    // Holder rises with the gift while the base fades after 0.15 s.
    EXPECT_EQ(box.giftAmountText->Text(), "+" + std::to_string(amount));
    EXPECT_GT(Alpha(box.giftContainer->Object()), 0.0f);
    EXPECT_TRUE(box.giftBase->Object().ActiveSelf());
    g.Frames(0.65);  // 2.25 s
    EXPECT_FALSE(box.giftBase->Object().ActiveSelf());
    EXPECT_NEAR(box.giftContainer->AnchoredPosition().y, 300.0f, 0.01f);
    EXPECT_NEAR(Alpha(box.giftContainer->Object()), 1.0f, 1e-4f);

    // The open gift waits for the player: it closed by itself after four seconds, before it was
    // seen. Nothing is paid or dated meanwhile, and the back key cannot close it.
    g.Frames(10.0);
    EXPECT_TRUE(g.popup->IsShowing());
    EXPECT_TRUE(g.popup->WaitingForCollect());
    EXPECT_TRUE(g.popup->collectButton->ActiveSelf());
    EXPECT_FALSE(g.popup->closeButton->ActiveSelf());
    EXPECT_EQ(g.CoinsInFlight(), 0);
    EXPECT_EQ(g.w.gc->Coins(), before);
    EXPECT_TRUE(g.manager->CheckTimestamp());
    EXPECT_TRUE(g.w.popups->CloseActivePopup());
    EXPECT_TRUE(g.popup->IsShowing());

    // Collected: the coins fly in with a pulse and are paid as they land, in one write with the date.
    g.popup->OnCollectClicked();
    g.Frames(1.0 / 60.0);
    EXPECT_FALSE(g.popup->collectButton->ActiveSelf());
    EXPECT_TRUE(g.meter->IsInState("CoinsAnimations"));
    EXPECT_EQ(g.CoinsInFlight(), g.popup->coinsToFly);
    g.Frames(0.75);
    EXPECT_EQ(g.w.gc->Coins(), before);
    g.Frames(0.15);
    EXPECT_EQ(g.w.gc->Coins(), before + amount) << "one pick, paid once";
    EXPECT_EQ(g.w.coinCounter->CoinsText(), std::to_string(before + amount));
    const std::string save = g.w.SaveText();
    EXPECT_NE(save.find("\"coins\":" + std::to_string(before + amount)), std::string::npos) << save;
    EXPECT_NE(save.find(R"("daily_gift_manager_new":{"timestamp":"20240131"})"), std::string::npos) << save;

    // The boxes not chosen come back and open on what they held, which nobody is paid.
    g.Frames(1.2);
    for (int i : {0, 2}) {
        GiftBox& other = g.Box(i);
        EXPECT_NEAR(Alpha(other.Object()), 1.0f, 1e-4f) << i;
        EXPECT_FALSE(other.giftTop->Object().ActiveSelf()) << i;
        ASSERT_EQ(other.giftAmountText->Text().front(), '+') << i;
        EXPECT_NE(g.Message().find(other.giftAmountText->Text().substr(1)), std::string::npos) << g.Message();
    }
    EXPECT_EQ(g.Message().rfind("You got " + std::to_string(amount) + " coins. The others held ", 0), 0u)
        << g.Message();
    g.popup->OnCollectClicked();  // a second collect pays nothing
    g.Frames(2.0);
    EXPECT_EQ(g.w.gc->Coins(), before + amount);
    // The player closes it.
    EXPECT_TRUE(g.popup->closeButton->ActiveSelf());
    EXPECT_TRUE(g.w.popups->CloseActivePopup());
    EXPECT_FALSE(g.popup->IsShowing());
    EXPECT_FALSE(g.manager->CheckTimestamp());
}

TEST(DailyGiftPopup, OpenAcrossMidnightItCountsDownAndOpensTheBoxesWhenTheNewDayComes) {
    GiftWorld g(Utc(2024, 1, 31, 23, 58, 30));
    g.Start();
    ASSERT_EQ(g.manager->lastGiftTimestampNew, "20240131");
    g.w.popups->Show("daily_gift");
    g.Frames(0.5);
    EXPECT_EQ(g.Message(), "Your next gift arrives in 2 min");
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(g.Interactable(i));
    // The popup looks again as its countdown's minute turns (at most a minute of play later).
    g.w.clock.SetWallMs(Utc(2024, 1, 31, 23, 59, 10));
    g.Frames(31.0);
    EXPECT_EQ(g.Message(), "Your next gift arrives in a minute") << "the line keeps counting";
    EXPECT_FALSE(g.Interactable(0));
    g.w.clock.SetWallMs(Utc(2024, 2, 1, 0, 0, 1));
    g.Frames(61.0);
    EXPECT_EQ(g.Message(), "Pick a box for your daily coins!");
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(g.Interactable(i)) << i;
    g.Box(2).BoxButton()->Press();
    g.Frames(3.0);
    g.popup->OnCollectClicked();
    g.Frames(1.0);
    EXPECT_EQ(g.manager->lastGiftTimestampNew, "20240201");
}

// Near the largest balance the gift's flying coins and its payment stop there: the counter never
// wraps round to a negative number.
TEST(DailyGiftPopup, AGiftNearTheLargestBalanceEndsOnItWithoutWrappingRound) {
    GiftWorld g;
    g.Start();
    g.w.gc->SetCoins(INT_MAX - 10);
    g.MakeDue();
    g.w.popups->Show("daily_gift");
    g.Frames(0.5);
    g.Box(0).BoxButton()->Press();
    g.Frames(3.0);
    g.popup->OnCollectClicked();
    std::set<std::string> shown;
    for (int frame = 0; frame < 8 * 60; ++frame) {
        g.Frames(1.0 / 60.0);
        shown.insert(g.w.coinCounter->CoinsText());
    }
    for (const std::string& text : shown) EXPECT_NE(text.front(), '-') << text;
    EXPECT_EQ(g.w.coinCounter->CoinsText(), std::to_string(INT_MAX));
    EXPECT_EQ(g.w.gc->Coins(), INT_MAX);
}

TEST(DailyGiftPopup, ShownAgainTheBoxesAreBackClosedAndSayWhenTheNextGiftComes) {
    GiftWorld g(Utc(2024, 1, 31, 18, 48));
    g.Start();
    g.MakeDue();
    g.w.popups->Show("daily_gift");
    g.Frames(0.5);
    const engine::Vec2 where = g.Box(0).RectT()->AnchoredPosition();
    g.Box(0).BoxButton()->Press();
    g.Frames(3.0);
    g.popup->OnCollectClicked();
    g.Frames(2.0);
    ASSERT_TRUE(g.w.popups->CloseActivePopup());
    g.Frames(1.0);
    ASSERT_FALSE(g.popup->IsShowing());

    // Through the gift button this time; no gift is due until midnight.
    g.giftButton->Press();
    g.Frames(0.5);
    ASSERT_TRUE(g.popup->IsShowing());
    EXPECT_EQ(g.Message(), "Your next gift arrives in 5 h 12 min");
    GiftBox& box = g.Box(0);
    EXPECT_NE(box.Object().Parent(), &g.popup->giftAnimMarker->Object());
    EXPECT_EQ(box.RectT()->AnchoredPosition().x, where.x);
    EXPECT_EQ(box.RectT()->AnchoredPosition().y, where.y);
    EXPECT_TRUE(box.giftTop->Object().ActiveSelf());
    EXPECT_TRUE(box.giftBase->Object().ActiveSelf());
    EXPECT_EQ(Alpha(box.giftContainer->Object()), 0.0f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(g.Interactable(i));
        EXPECT_NEAR(Alpha(g.Box(i).Object()), 1.0f, 1e-4f) << "the boxes not chosen are back too";
    }

    EXPECT_EQ(DailyGiftPopup::NextGiftText(30'000), "Your next gift arrives in a minute");
    EXPECT_EQ(DailyGiftPopup::NextGiftText(61 * 60'000), "Your next gift arrives in 1 h 1 min");
}

TEST(DailyGiftOffer, OpensByItselfOnTheHomeScreenOnceADayWhenAGiftIsDue) {
    GiftWorld g;
    g.Start();
    // Not due: nothing opens.
    g.Frames(2.0);
    EXPECT_FALSE(g.popup->IsShowing());

    // Due, but the claw machine shows: the offer waits for it to go.
    g.MakeDue();
    g.w.claw->SetActive(true);
    g.Frames(2.0);
    EXPECT_FALSE(g.popup->IsShowing());
    g.w.claw->SetActive(false);
    g.Frames(0.6);
    ASSERT_TRUE(g.popup->IsShowing());
    EXPECT_EQ(g.w.popups->ActivePopups().size(), 1u);

    // Closed without a pick, it is not pushed again today; the button still opens it.
    g.w.popups->CloseActivePopup();
    g.Frames(3.0);
    EXPECT_FALSE(g.popup->IsShowing());
    EXPECT_TRUE(g.manager->CheckTimestamp()) << "the gift is still there";
    g.giftButton->Press();
    g.Frames(0.1);
    EXPECT_TRUE(g.popup->IsShowing());
    EXPECT_TRUE(g.Interactable(0));
    g.w.popups->CloseActivePopup();

    // Away from the home screen nothing opens, not even the next day.
    g.w.screens->Show("pack");
    g.w.clock.SetWallMs(g.w.clock.WallMs() + DailyGiftManager::kDayMs);
    g.Frames(2.0);
    EXPECT_FALSE(g.popup->IsShowing());
    g.w.screens->Home();
    g.Frames(1.5);
    EXPECT_TRUE(g.popup->IsShowing());
}

// While the player is away the offer's looks rest (an idle window sleeps); the next input, or
// the day turning, brings them back.
TEST(DailyGiftOffer, RestsWhileThePlayerIsAwayAndLooksAgainOnInput) {
    engine::Attention::SetLinger(1.0);
    GiftWorld g;
    g.Start();
    g.w.claw->SetActive(false);
    g.Frames(3.0);  // past the linger: the player is away
    EXPECT_FALSE(engine::Attention::Decorating());
    EXPECT_GT(g.w.eng->SecondsUntilNextWork(), 60.0) << "nothing to look at until the day turns";
    g.MakeDue();
    g.Frames(2.0);
    EXPECT_FALSE(g.popup->IsShowing()) << "resting";

    engine::Attention::Noticed();
    g.Frames(0.6);
    EXPECT_TRUE(g.popup->IsShowing());
    engine::Attention::SetLinger(engine::Attention::kDefaultLingerSeconds);
}

}  // namespace
