// A new game's lessons on "Main_Grid": the hand traces level 1's first word on the game screen
// until the first swipe (and never again), the hint buttons then show their names (their
// tooltips) one at a time when they can be afforded, and a returning player gets none.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "MainGridRun.h"
#include "engine/core/Log.h"
#include "engine/io/File.h"
#include "framework/ui/FocusNavigator.h"
#include "framework/ui/Tooltip.h"
#include "framework/ui/TooltipView.h"
#include "game/board/TutorialHand.h"
#include "menus/FirstLevelLesson.h"

using namespace Lexiweave;
using engine::Vec2;
using maingrid::GameRun;

namespace {

struct LessonTest : maingrid::DataFolderTest {
    LessonTest() : DataFolderTest("lexi_lesson") {}
    static FirstLevelLesson& Lesson(GameRun& run) { return *run.eng->FindAll<FirstLevelLesson>(true).at(0); }
    static TutorialHand& Hand(GameRun& run) { return *run.eng->FindAll<TutorialHand>(true).at(0); }
    // Which hint's tooltip the shared view shows now.
    static std::vector<bool> NamesShowing(GameRun& run) {
        std::vector<bool> out;
        const Tallowcraft::Tooltip* shown = Lesson(run).tooltips->Shown();
        for (auto& t : Lesson(run).hintNames) out.push_back(t.Get() == shown);
        return out;
    }
    static Vec2 HandAt(GameRun& run) { return Hand(run).hand->AnchoredPosition(); }
};

}  // namespace

TEST_F(LessonTest, TheHandTracesTheFirstWordUntilTheFirstSwipeAndNeverAgain) {
    std::string first;
    {
        GameRun run(dataDir, std::nullopt);
        run.Frames(20);
        EXPECT_FALSE(Hand(run).Tracing()) << "not on the home screen";
        run.Tap("PlayButton");
        run.Frames(40);
        ASSERT_EQ(run.Screen(), "game");
        TutorialHand& hand = Hand(run);
        first = run.Game().CurrentActiveLevel()->levelData->Words().front().Word();
        ASSERT_TRUE(hand.Tracing());
        EXPECT_EQ(hand.Word(), first);
        const std::vector<Vec2> path = hand.LetterPath();
        ASSERT_EQ(path.size(), first.size());
        // The fingertip passes over each letter of the word in turn.
        std::vector<bool> visited(path.size(), false);
        for (int f = 0; f < 60 * 4; ++f) {
            run.Frames(1);
            for (std::size_t i = 0; i < path.size(); ++i) {
                if ((HandAt(run) - path[i]).Length() < 2.0f) visited[i] = true;
            }
        }
        EXPECT_EQ(visited, std::vector<bool>(path.size(), true));
        EXPECT_EQ(NamesShowing(run), (std::vector<bool>{false, false, false})) << "no names while the hand shows";

        // Off the game screen it hides, and comes back with it.
        run.Back();
        run.Frames(30);
        EXPECT_FALSE(hand.Tracing());
        run.Tap("PlayButton");
        run.Frames(30);
        EXPECT_TRUE(hand.Tracing());

        // A swipe that spells nothing still ends it, and that is saved.
        run.Swipe(first.substr(0, 1));
        run.Frames(2);
        EXPECT_FALSE(hand.Tracing());
        EXPECT_FALSE(hand.hand->Object().ActiveSelf());
        EXPECT_TRUE(run.Game().Play().handLessonDone);
    }
    EXPECT_NE(engine::File::ReadAllText(dataDir + "/save.json")->find("\"hand_lesson_done\":true"), std::string::npos);
    GameRun again(dataDir, std::nullopt);
    again.Frames(20);
    again.Tap("PlayButton");
    again.Frames(40);
    EXPECT_FALSE(Hand(again).Tracing());
}

TEST_F(LessonTest, AfterTheHandEachAffordableHintShowsItsNameOnceInTurn) {
    GameRun run(dataDir, std::nullopt);
    run.Frames(20);
    // Enough for the single and the target hint only.
    run.Game().SetCoins(30);
    run.Tap("PlayButton");
    run.Frames(30);
    const std::string first = run.Game().CurrentActiveLevel()->levelData->Words().front().Word();
    run.Swipe(first);
    run.Frames(5);
    FirstLevelLesson& lesson = Lesson(run);
    EXPECT_EQ(NamesShowing(run), (std::vector<bool>{true, false, false}));
    run.Frames(60 * 4);
    EXPECT_EQ(NamesShowing(run), (std::vector<bool>{false, false, true})) << "the next one, after a pause";
    run.Frames(60 * 4);
    EXPECT_EQ(NamesShowing(run), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(run.Game().Play().hintNamesShown, 0b101);
    EXPECT_TRUE(lesson.PendingNames().empty());
    // The multi hint's turn comes when it can be afforded.
    run.Game().Economy().Credit(100, CoinReason::Granted);
    run.Frames(5);
    EXPECT_EQ(NamesShowing(run), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(run.Game().Play().hintNamesShown, 0b111);
}

TEST_F(LessonTest, AReturningPlayerGetsNoLessonsAndTheFocusStillShowsAHintsTooltip) {
    // An older save: a returning player.
    engine::File::WriteAllText(dataDir + "/save.json",
                               R"({"game_controller":{"version":2,"levels":[],"coins":500,"game_points":5,)"
                               R"("num_levels_till_ad_shown":5,"last_completed_level_number":0}})");
    GameRun run(dataDir, 1);
    run.Frames(40);
    ASSERT_EQ(run.Screen(), "game");
    EXPECT_FALSE(Hand(run).Tracing());
    EXPECT_TRUE(Lesson(run).PendingNames().empty());
    run.Frames(60);
    EXPECT_EQ(NamesShowing(run), (std::vector<bool>{false, false, false}));
    // On hover and focus they show as every tooltip does.
    for (const auto& name : Lesson(run).hintNames) EXPECT_FALSE(name->text.empty());
    // The focus ring on the target hint shows its name at once.
    FocusNavigator& focus = *run.eng->FindActive<FocusNavigator>();
    run.Key(engine::Key::Tab);
    focus.Focus(run.Find("TargetHintButton").GetComponent<engine::Button>());
    run.Frames(2);
    ASSERT_TRUE(focus.RingShown());
    EXPECT_EQ(NamesShowing(run), (std::vector<bool>{false, false, true}));
}

TEST_F(LessonTest, AGameBegunPastLevelOneHasNoHandAndNoNamesByThemselves) {
    GameRun run(dataDir, 100);
    run.Frames(60 * 2);
    ASSERT_EQ(run.Screen(), "game");
    EXPECT_FALSE(Hand(run).Tracing());
    EXPECT_TRUE(Lesson(run).PendingNames().empty());
    EXPECT_EQ(Lesson(run).tooltips->Shown(), nullptr);
    EXPECT_EQ(run.Game().Play().hintNamesShown, 0) << "kept for the hand's lesson, should level 1 come";
}
