// What the player sees first when the game has started: the video button unless ads are removed,
// the stored score, and at the first launch the claw machine over the home screen, which is
// hidden under it half a second later.

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/io/Preferences.h"
#include "framework/ui/TextField.h"
#include "kit/GameWorld.h"

using namespace lexitest;

namespace {

TEST(StartScreens, AFreshInstallShowsTheClawMachineFirstAndHidesTheHomeScreenUnderIt) {
    GameWorld w;
    w.Start();
    EXPECT_EQ(w.scoreText->Text(), "0");
    EXPECT_TRUE(w.rewardButton->ActiveSelf());
    EXPECT_TRUE(w.claw->ActiveSelf());  // the mini-game comes first
    w.Step(0.1);
    EXPECT_TRUE(w.mainScreen->ActiveSelf());
    w.Step(0.5);
    EXPECT_FALSE(w.mainScreen->ActiveSelf());  // hidden half a second after start
}

TEST(StartScreens, ASecondLaunchSkipsThePlayedMiniGameAndTheVideoOnceAdsAreRemoved) {
    GameWorld w;
    w.Start();
    w.gc->GiveCoins(5, false);
    engine::Preferences::SetInt("ClawMachine", 1);
    engine::Preferences::SetInt("remove_ads", 1);
    engine::Preferences::SetInt("Score", 40);
    w.Start();
    EXPECT_FALSE(w.claw->ActiveSelf());
    EXPECT_FALSE(w.rewardButton->ActiveSelf());
    EXPECT_EQ(w.scoreText->Text(), "40");
    w.Step(1.0);
    EXPECT_TRUE(w.mainScreen->ActiveSelf());
}

}  // namespace
