// The claw machine never traps a player: its close control and the back key leave it for the
// screen under it (never quitting the game), a pull and its haul survive a game stopped at any
// moment without costing twice or rolling again, and the double says when there is no video.

#include "ClawWorld.h"

#include "engine/ui/Button.h"
#include "engine/ui/InputRouter.h"
#include "game/claw/PopupRewardItem.h"

using namespace clawtest;

namespace {

// A machine that throws nothing in, shown and past its first count-up.
struct Machine : ClawWorld {
    Machine() { Reset(); }
    void Reset() {
        Slots({{Kind::Gold, 0}, {Kind::Star, 0}});
        Show();
        Seconds(1.0);
    }
    void Relaunched() {
        Relaunch();
        Reset();
    }
    // The back key, as the input phase hears it; true when it reached the screens (was not taken).
    bool Back() {
        InputRouter::Instance().QueueKey({Key::Escape, true});
        eng->StepFixed(1.0 / fps);
        return InputRouter::Instance().BackKeyPressed();
    }
    bool Closed() { return !screen.root->ActiveSelf() && mainScreen->ActiveSelf(); }
    ClawGame::MultiDimensionalArray& Gold() { return Game().Rewards[0]; }
};

}  // namespace

TEST(ClawEscape, TheCloseControlAndTheBackKeyLeaveTheMachineForGoodButNotWhilePullingOrClaiming) {
    struct Case {
        const char* name;
        bool byBackKey;
    };
    for (const Case& c : {Case{"close control", false}, Case{"back key", true}}) {
        SCOPED_TRACE(c.name);
        Machine w;
        auto leave = [&] {
            if (c.byBackKey) {
                EXPECT_FALSE(w.Back()) << "the machine takes the back key: it never reaches the screens";
            } else {
                w.Tap(w.screen.close);
            }
        };

        // While the claw is on its way, and while the haul waits: the machine stays.
        w.Tap(w.screen.pull);
        leave();
        EXPECT_FALSE(w.Closed());
        ASSERT_TRUE(w.Until([&] { return w.PopupOpen(); }));
        if (c.byBackKey) {
            leave();
        } else {
            w.Tap(w.screen.close);  // under the popup's dim, out of reach
        }
        EXPECT_TRUE(w.PopupOpen());
        EXPECT_FALSE(w.Closed());
        w.Tap(w.screen.claim);
        ASSERT_TRUE(w.Closed());

        // A machine shown again (the claw option) leaves at rest.
        w.screen.root->SetActive(true);
        w.mainScreen->SetActive(false);
        w.Seconds(0.5);
        Preferences::DeleteKey("ClawMachine");
        leave();
        EXPECT_TRUE(w.Closed());
        EXPECT_EQ(Preferences::GetInt("ClawMachine"), 1);
        EXPECT_TRUE(w.log->Sink().Contains("[ClawMachine] The machine is closed without a claim"));
        EXPECT_EQ(w.puzzle->coins, 500);
    }
}

TEST(ClawEscape, AGameStoppedAtTheRewardPopupComesBackToTheSameHaulPaidOnce) {
    Machine w;
    w.Tap(w.screen.pull);
    EXPECT_EQ(Preferences::GetInt("totalGold"), 90) << "the cost is kept with the pull at once";
    ASSERT_TRUE(w.Until([&] { return !w.ClawC().isPull; }));
    w.Gold().rewardAmount = 3;  // what the claw came up with
    ASSERT_TRUE(w.Until([&] { return w.PopupOpen(); }));

    for (int launch = 1; launch <= 2; ++launch) {
        SCOPED_TRACE(launch);
        w.Relaunched();
        ASSERT_TRUE(w.PopupOpen()) << "the same haul waits to be claimed";
        ASSERT_EQ(w.Game().popupParent->ChildCount(), 1u);
        auto* row = w.Game().popupParent->Children()[0]->GetComponent<ClawMachine::PopupRewardItem>();
        EXPECT_EQ(row->rewardAmount->Text(), "3");
        EXPECT_EQ(w.Game().totalGold, 90) << "no second cost";
        EXPECT_FALSE(w.Closed());
    }
    w.Tap(w.screen.claim);
    EXPECT_TRUE(w.Closed());
    EXPECT_EQ(w.puzzle->coins, 503);
    EXPECT_EQ(Preferences::GetInt("ClawMachine"), 1);
    EXPECT_FALSE(Preferences::HasKey(ClawGame::kPullKey));
    // Claimed: nothing waits any more.
    w.Relaunched();
    EXPECT_FALSE(w.PopupOpen());
    EXPECT_FALSE(w.Game().PullPaid());
    EXPECT_EQ(w.Game().totalGold, 90);
}

TEST(ClawEscape, AGameStoppedWhileTheClawIsOnItsWayOwesThePullAtNoCost) {
    Machine w;
    w.Tap(w.screen.pull);
    w.Seconds(0.3);
    ASSERT_TRUE(w.ClawC().isPull);
    w.Relaunched();
    EXPECT_TRUE(w.Game().PullPaid());
    EXPECT_EQ(w.Game().totalGold, 90);
    EXPECT_TRUE(w.log->Sink().ContainsSubstring("it is made at no cost"));
    w.Tap(w.screen.pull);
    EXPECT_EQ(w.Game().totalGold, 90);
    EXPECT_EQ(Preferences::GetInt("totalGold"), 90);
    ASSERT_TRUE(w.Until([&] { return w.PopupOpen(); }));
    EXPECT_FALSE(w.Game().PullPaid());
}

TEST(ClawEscape, TheDoubleSaysWhenNoVideoIsReadyAndTheClaimStaysOpen) {
    Machine w;  // no rewarded show wired: there is never a video
    w.Gold().rewardAmount = 1;
    w.Game().RewardResults();
    w.Frames(2);
    EXPECT_FALSE(w.screen.noAdNotice->ActiveInHierarchy());
    w.Tap(w.screen.doubleUp);
    EXPECT_TRUE(w.screen.noAdNotice->ActiveInHierarchy());
    EXPECT_TRUE(w.log->Sink().Contains("[ClawMachine] No rewarded ad is ready to double the haul"));
    w.Seconds(3.2);
    EXPECT_FALSE(w.screen.noAdNotice->ActiveInHierarchy());
    EXPECT_TRUE(w.PopupOpen());
    EXPECT_EQ(w.puzzle->coins, 500);
    w.Tap(w.screen.claim);
    EXPECT_EQ(w.puzzle->coins, 501);
}
