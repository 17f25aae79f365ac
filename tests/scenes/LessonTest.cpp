// A new game's lessons on "Main_Grid": the hand traces level 1's first word on the game screen
// until the first swipe (and never again), the hint buttons then show their names one at a time
// when they can be afforded, names show on hover and focus, and a returning player gets none.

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
#include "game/board/TutorialHand.h"
#include "menus/FirstLevelLesson.h"

using namespace Lexiweave;
using engine::Vec2;
using maingrid::GameRun;

namespace {

struct LessonTest : ::testing::Test {
    std::string dataDir;
    LessonTest() {
        static int counter = 0;
        dataDir = (std::filesystem::temp_directory_path() /
                   ("lexi_lesson_" + std::to_string(::getpid()) + "_" + std::to_string(++counter)))
                      .string();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        engine::Log::SetStderrEnabled(false);
        engine::InputRouter::Instance().SetHover(std::nullopt);
    }
    ~LessonTest() override {
        engine::InputRouter::Instance().SetHover(std::nullopt);
        std::filesystem::remove_all(dataDir);
    }
    static FirstLevelLesson& Lesson(GameRun& run) { return *run.eng->FindAll<FirstLevelLesson>(true).at(0); }
    static TutorialHand& Hand(GameRun& run) { return *run.eng->FindAll<TutorialHand>(true).at(0); }
    static std::vector<bool> NamesShowing(GameRun& run) {
        std::vector<bool> out;
        for (auto& t : Lesson(run).hintNames) out.push_back(t->Showing());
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

TEST_F(LessonTest, NamesShowOnHoverAndOnFocusWhateverTheLessons) {
    // An older save: a returning player, who gets no lessons.
    engine::File::WriteAllText(dataDir + "/save.json",
                               R"({"game_controller":{"version":2,"levels":[],"coins":500,"game_points":5,)"
                               R"("num_levels_till_ad_shown":5,"last_completed_level_number":0}})");
    GameRun run(dataDir, 1);
    run.Frames(40);
    ASSERT_EQ(run.Screen(), "game");
    EXPECT_FALSE(Hand(run).Tracing());
    EXPECT_TRUE(Lesson(run).PendingNames().empty());
    EXPECT_EQ(NamesShowing(run), (std::vector<bool>{false, false, false}));

    Tallowcraft::Tooltip& hint = *Lesson(run).hintNames[0];
    engine::InputRouter::Instance().SetHover(GameRun::ScreenOf(run.Find("HintButton")));
    run.Frames(5);
    EXPECT_FALSE(hint.Showing()) << "the mouse has to rest a moment";
    run.Frames(30);
    EXPECT_TRUE(hint.Showing());
    EXPECT_TRUE(hint.bubble->ActiveSelf());
    engine::InputRouter::Instance().SetHover(Vec2{540, 200});
    run.Frames(30);
    EXPECT_FALSE(hint.Showing());
    EXPECT_FALSE(hint.bubble->ActiveSelf()) << "faded out and put away";

    // The focus ring on the target hint shows its name.
    FocusNavigator& focus = *run.eng->FindActive<FocusNavigator>();
    focus.Focus(run.Find("TargetHintButton").GetComponent<engine::Button>());
    run.Key(engine::Key::Left);  // a key shows the ring
    run.Key(engine::Key::Right);
    focus.Focus(run.Find("TargetHintButton").GetComponent<engine::Button>());
    run.Frames(3);
    ASSERT_TRUE(focus.RingShown());
    EXPECT_TRUE(Lesson(run).hintNames[2]->Showing());
    EXPECT_FALSE(Lesson(run).hintNames[1]->Showing());
}
