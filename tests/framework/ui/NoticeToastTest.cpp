/*
 * Runs a NoticeToast on an engine with a manual clock to check how notices queue, show in turn and
 * fade. Tests post into the static PlayerNotices queue, the active view takes notices from it, and
 * the outcome is read from the label, the alpha group or the queue. The queue outlives a test, so
 * the fixture resets it before and after.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/TextLabel.h"
#include "framework/foundation/PlayerNotices.h"
#include "framework/ui/NoticeToast.h"

using namespace Tallowcraft;

namespace {

struct NoticeToastTest : ::testing::Test {
    engine::ManualClock clock;
    std::unique_ptr<engine::Engine> eng;
    NoticeToast* toast = nullptr;
    engine::GroupAlpha* group = nullptr;
    engine::TextLabel* text = nullptr;

    void SetUp() override {
        PlayerNotices::Reset();
        // Posted before any view exists: waits for one.
        PlayerNotices::Post("early");
        PlayerNotices::Post("early");
        eng = std::make_unique<engine::Engine>(clock);
        engine::Scene& scene = eng->ActiveScene();
        engine::SceneObject* holder = scene.CreateObject("Notice");
        // Kept inactive until the toast has its group, text and duration, so the view starts up
        // fully wired.
        holder->SetActive(false);
        toast = holder->AddComponent<NoticeToast>();
        engine::SceneObject* panel = scene.CreateObject("Panel", holder);
        group = panel->AddComponent<engine::GroupAlpha>();
        text = panel->AddComponent<engine::TextLabel>();
        toast->group = group;
        toast->text = text;
        toast->showSeconds = 2.0f;
        holder->SetActive(true);
    }
    void TearDown() override {
        eng.reset();
        PlayerNotices::Reset();
    }
    void Step(double seconds) {
        // The margin absorbs rounding: ten additions of 0.1 give slightly less than 1.0, which
        // would otherwise run an eleventh frame for Step(1.0).
        for (double t = 0; t < seconds - 1e-9; t += 0.1) eng->StepFixed(0.1);
    }
};

TEST_F(NoticeToastTest, MessagesShowOneAtATimeFadeAndNeverBlockInput) {
    EXPECT_EQ(toast->Showing(), "early");
    EXPECT_EQ(text->Text(), "early");
    EXPECT_FALSE(group->blocksInput);
    PlayerNotices::Post("second");
    PlayerNotices::Post("second");  // already waiting
    // One waiting notice also shows that the repeated "early" from SetUp was dropped, or it would
    // be counted here.
    EXPECT_EQ(toast->WaitingCount(), 1u);
    Step(1.0);
    EXPECT_TRUE(group->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    // Brings the total to 2.1 seconds, just past showSeconds, so the next notice takes over.
    Step(1.1);
    EXPECT_EQ(toast->Showing(), "second");
    Step(2.1);
    EXPECT_EQ(toast->Showing(), "");
    EXPECT_FALSE(group->Object().ActiveSelf());
}

TEST_F(NoticeToastTest, ADestroyedViewLetsMessagesWaitAgain) {
    eng->ActiveScene().Destroy(&toast->Object());
    eng->StepFixed(0.1);
    PlayerNotices::Post("later");
    EXPECT_EQ(PlayerNotices::Waiting(), std::vector<std::string>{"later"});
}

}  // namespace
