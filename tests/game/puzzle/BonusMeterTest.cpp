// The bonus-word meter: each new bonus word fills it by one, the tenth pays a chest of coins
// through the wallet (flying from the meter) in the word's own save and starts it again, what it
// holds survives a restart, and a number of words lowered remotely pays one chest, not a pile.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "framework/services/RemoteConfigFetcher.h"
#include "game/board/BonusMeterView.h"
#include "kit/GameWorld.h"
#include "kit/WatchedDisk.h"

using namespace lexitest;

namespace {

// The tests take these by index, in order, so each spelling is a new bonus word. None of them is
// an answer of the two levels, and there are more than the ten that fill a meter.
const std::vector<std::string> kBonus = {"ant", "bee", "cow", "doe", "eel", "elk", "emu",
                                         "gnu", "hen", "owl", "pig", "ram", "yak", "ape"};

// The world, the view and the list of coin changes shared by the tests. SetUp only fills in the
// packs and the dictionary; nothing runs until a test calls Begin, which starts the game, listens
// to the wallet and opens level 1.
struct BonusMeterTest : ::testing::Test {
    GameWorld w;
    BonusMeterView* view = nullptr;
    std::vector<CoinChange> heard;

    void SetUp() override {
        w.packs = {Pack("P", {Category("c", {ListLevel("a", "DOG", {"DOG"}), ListLevel("b", "CAT", {"CAT"})})})};
        w.words = "cat\ndog\n";
        // A bonus word has to be in the dictionary without being an answer of the level, so the
        // list is added to the world's words here.
        for (const std::string& b : kBonus) w.words += b + "\n";
    }
    // A run with the meter's view beside the wheel.
    void Begin(int multiplier = 1) {
        // Runs again at every Start, so a restart builds a new view and points the fixture's view
        // at it.
        w.configure = [this, multiplier](GameController& gc) {
            gc.coinsMultiplier = multiplier;
            engine::Scene& scene = gc.GetScene();
            engine::SceneObject* root = scene.CreateObject("BonusMeter");
            engine::LayoutRect::Ensure(*root).SetSizeDelta({170, 62});
            view = root->AddComponent<BonusMeterView>();
            view->countText = scene.CreateObject("Count", root)->AddComponent<engine::TextLabel>();
            engine::SceneObject* bar = scene.CreateObject("Fill", root);
            engine::LayoutRect& fill = engine::LayoutRect::Ensure(*bar);
            // Both anchors sit on the left edge, so the bar begins with no width of its own and
            // spans the full height.
            fill.SetAnchors({0, 0}, {0, 1});
            view->fill = &fill;
            view->prizeText = scene.CreateObject("Prize", root)->AddComponent<engine::TextLabel>();
            gc.bonusMeterView = view;
        };
        w.Start();
        w.Step(0.0);
        w.WaitForDictionary();
        // The listener belongs to this run's wallet; a test that restarts the game has to listen
        // again.
        w.gc->Economy().Listen([this](const CoinChange& c) { heard.push_back(c); });
        w.gc->StartLevel(1);
    }
    std::string Shown() const { return view->countText->Text(); }
};

}  // namespace

TEST_F(BonusMeterTest, TheTenthBonusWordPaysAChestFromTheMeterAndTheMeterStartsAgain) {
    Begin();
    EXPECT_EQ(Shown(), "0 / 10");
    const int start = w.gc->Coins();
    for (int i = 0; i < 9; ++i) w.Spell(kBonus[static_cast<std::size_t>(i)]);
    EXPECT_EQ(w.gc->Meter().Words(), 9);
    EXPECT_EQ(Shown(), "9 / 10");
    // The count changes at once but the bar moves over time, so it gets half a second to reach 9 /
    // 10.
    w.Step(0.5);
    EXPECT_NEAR(view->ShownFraction(), 0.9f, 1e-4);
    EXPECT_TRUE(heard.empty()) << "a bonus word pays its coin when the level is completed, not now";

    // Watching starts after nine words, so only the write made by the tenth is counted.
    WatchedDisk disk("save.json");
    {
        ScopedDisk scoped(disk);
        w.Spell(kBonus[9]);
        EXPECT_EQ(disk.writes, 1) << "the word, the meter and the chest in one write";
    }
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].reason, CoinReason::BonusChest);
    EXPECT_EQ(heard[0].after - heard[0].before, 25);
    ASSERT_EQ(heard[0].from.size(), 8u) << "a few coins fly out of the meter";
    EXPECT_EQ(heard[0].from[0].Get(), view->RectT());
    EXPECT_EQ(w.gc->Coins(), start + 25);
    // The meter itself is already empty here, while the view goes on showing the full bar for a
    // moment.
    EXPECT_EQ(w.gc->Meter().Words(), 0);
    EXPECT_TRUE(w.log->Sink().Contains("[GameController] The bonus-word meter is full: a chest of 25 coins"));
    // The full bar is seen with its prize, then the meter shows the new start.
    EXPECT_EQ(Shown(), "10 / 10");
    EXPECT_EQ(view->prizeText->Text(), "+25");
    // Long enough for the bar to fill, too short for the view to go back to zero; the next step
    // carries it past that.
    w.Step(0.35);
    EXPECT_NEAR(view->ShownFraction(), 1.0f, 1e-4);
    w.Step(1.5);
    EXPECT_EQ(Shown(), "0 / 10");
    EXPECT_NEAR(view->ShownFraction(), 0.0f, 1e-4);

    // Completing the level still pays its coin a bonus word.
    w.Spell("DOG");
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].reason, CoinReason::ExtraWords);
    // Ten bonus words at one coin each with a multiplier of 1: the chest did not use them up.
    EXPECT_EQ(heard[1].after - heard[1].before, 10);
}

TEST_F(BonusMeterTest, TheMeterIsKeptAcrossARestartAndItsChestFollowsTheMultiplier) {
    Begin(2);
    for (int i = 0; i < 3; ++i) w.Spell(kBonus[static_cast<std::size_t>(i)]);
    w.Start();  // the same configure: a view again
    w.Step(0.0);
    // Another level than the one the words were found in: the meter's count is not tied to a
    // level.
    w.gc->StartLevel(2);
    EXPECT_EQ(w.gc->Meter().Words(), 3);
    EXPECT_EQ(Shown(), "3 / 10");
    EXPECT_NEAR(view->ShownFraction(), 0.3f, 1e-4) << "shown at once when the level starts";
    w.WaitForDictionary();
    // The fixture's list outlives the restart, so it is emptied before the new run's wallet is
    // heard.
    heard.clear();
    w.gc->Economy().Listen([this](const CoinChange& c) { heard.push_back(c); });
    for (int i = 3; i < 10; ++i) w.Spell(kBonus[static_cast<std::size_t>(i)]);
    ASSERT_EQ(heard.size(), 1u);
    // Three kept words and seven new ones make ten, and the chest of 25 is doubled by the
    // multiplier of 2.
    EXPECT_EQ(heard[0].after - heard[0].before, 50);
}

TEST_F(BonusMeterTest, AConfigurationThatAsksFewerWordsPaysOneChestAtTheNextWord) {
    Begin();
    for (int i = 0; i < 7; ++i) w.Spell(kBonus[static_cast<std::size_t>(i)]);
    w.remote->bonus_Words_Per_Chest = 5;
    w.remote->bonus_Chest_Coins = 40;
    // Seven words were collected, but the meter reports no more than the new size of five. The
    // changed numbers apply to the running game, with no restart.
    EXPECT_EQ(w.gc->Meter().Words(), 5);
    w.Spell(kBonus[7]);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].after - heard[0].before, 40);
    // The surplus is dropped: eight words at five a chest would leave three if they were carried
    // over, yet the meter starts from zero.
    EXPECT_EQ(w.gc->Meter().Words(), 0);
    w.Spell(kBonus[8]);
    EXPECT_EQ(w.gc->Meter().Words(), 1);
    EXPECT_EQ(heard.size(), 1u);
}
