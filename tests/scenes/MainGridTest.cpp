/*
 * Plays the main scene from start to quit as a player would and checks what the screens, the
 * controller and the saved data say afterwards. A GameRun builds the scene on a data folder, input
 * is queued through it, and time moves on as the test steps frames, so 30 frames stand for half a
 * second of fades and waits. Preferences and the engine's services are shared by the whole
 * process, so one run has to end before the next begins; a relaunch is a second run on the same
 * folder. The choice of the starting level is checked apart, without a scene.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "automation/ButtonFinder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/io/Application.h"
#include "engine/io/File.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/ui/Font.h"
#include "engine/ui/InputRouter.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UISystem.h"
#include "framework/ui/AdsSignals.h"
#include "framework/ui/FocusNavigator.h"
#include "framework/ui/PopupManager.h"
#include "framework/ui/ScreenManager.h"
#include "game/board/LetterWheel.h"
#include "game/board/SelectedLetters.h"
#include "game/board/WordBoardGrid.h"
#include "game/board/WordBoardList.h"
#include "game/puzzle/GameController.h"
#include "menus/CategoryItemUI.h"
#include "menus/GameScreenStarter.h"
#include "menus/LevelCompletePopup.h"
#include "menus/LevelItemUI.h"
#include "menus/UIController.h"
#include "scenes/MainGridScene.h"

using namespace Lexiweave;
using engine::LayoutRect;
using engine::SceneObject;
using engine::Vec2;

#include "MainGridRun.h"

namespace {

using maingrid::GameRun;

// Gives a test a data folder that starts empty. GameRun objects are locals of the test body, so
// they have closed the preferences by the time the destructor here deletes the folder.
struct MainGridTest : ::testing::Test {
    std::string dataDir;
    MainGridTest() {
        static int counter = 0;
        // The process id keeps test processes running side by side apart, and the counter keeps
        // tests within one process apart: the first fixture gets a name ending in _1, the second
        // _2.
        dataDir = (std::filesystem::temp_directory_path() /
                   ("lexi_maingrid_" + std::to_string(::getpid()) + "_" + std::to_string(++counter)))
                      .string();
        // A folder left behind under the same name would bring its saved progress into a test that
        // expects a new player.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        engine::Log::SetStderrEnabled(false);
    }
    ~MainGridTest() override { std::filesystem::remove_all(dataDir); }
    // A log that cannot be read counts as empty, so a search in it finds nothing. It reads the
    // fixture's own folder, so it suits runs started directly on dataDir, not those in a
    // subfolder.
    std::string Analytics() { return engine::File::ReadAllText(dataDir + "/analytics.jsonl").value_or(""); }
};

}  // namespace

// A request within 1 to the level count wins even over progress, as 5 does with nothing completed.
// Without one the choice is the last completed level plus one, 41 giving 42, held at the count, so
// 970 stays 970. Requests of 0 and 971 are out of range and fall back to 3 + 1 = 4 with a warning.
// With no levels at all the answer is 0.
TEST(GameScreenStarter, ChoosesTheRequestedLevelOrTheNextOneToPlay) {
    engine::ScopedLogCapture log;
    struct Case {
        std::optional<int> requested;
        int lastCompleted, count, chosen;
        bool warns;
    };
    const Case cases[] = {
        {5, 0, 970, 5, false},
        {std::nullopt, 0, 970, 1, false},
        {std::nullopt, 41, 970, 42, false},
        {std::nullopt, 970, 970, 970, false},
        {0, 3, 970, 4, true},
        {971, 3, 970, 4, true},
        {std::nullopt, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        // Warnings are counted per case; without clearing, the case for 971 would also count the
        // warning of the case for 0.
        log->Clear();
        EXPECT_EQ(GameScreenStarter::ChooseLevel(c.requested, c.lastCompleted, c.count), c.chosen);
        EXPECT_EQ(log->Count(engine::LogLevel::Warning), c.warns ? 1u : 0u);
    }
}

// Goes down through main, pack, level and game by taps, then unwinds the same path with the back
// key until one more press asks to quit.
TEST_F(MainGridTest, StartsOnTheHomeScreenAndWalksTheMenusWithTheBackKey) {
    GameRun run(dataDir, std::nullopt);
    EXPECT_EQ(run.Screen(), "main");
    EXPECT_EQ(run.Game().CurrentActiveLevel(), nullptr) << "no level starts before the player asks";
    EXPECT_EQ(run.Text("PlayButton"), "Play Level 1");

    run.Tap("LevelsButton");
    EXPECT_EQ(run.Screen(), "pack");
    // Half a second for the screen change, since the next tap fails the test when its button
    // cannot be reached.
    run.Frames(30);
    // The first category of the first pack is open, the next one locked.
    run.Tap("CategoryItem");
    EXPECT_EQ(run.Screen(), "level");
    run.Frames(30);
    EXPECT_EQ(run.Text("CategoryCaption"), "Reykjavik");
    EXPECT_EQ(run.Text("PackCaption"), "Iceland");
    run.Tap("LevelItem");
    EXPECT_EQ(run.Screen(), "game");
    ASSERT_NE(run.Game().CurrentActiveLevel(), nullptr);
    EXPECT_EQ(run.Game().CurrentActiveLevel()->levelData->GameLevelNumber, 1);
    run.Frames(30);
    EXPECT_EQ(run.Text("LevelCaption"), "Level 1");

    const std::vector<std::string> back = {"level", "pack", "main"};
    for (const std::string& id : back) {
        run.Back();
        EXPECT_EQ(run.Screen(), id);
    }
    // Arriving on the home screen by the back key must not itself quit; it takes a further press
    // there.
    EXPECT_FALSE(engine::Application::QuitRequested());
    run.Back();
    EXPECT_TRUE(engine::Application::QuitRequested());
    EXPECT_EQ(engine::Application::ExitCode(), 0);
    // The quit request is kept by Application, not by the run, so it would otherwise still stand
    // for later tests in this process.
    engine::Application::ResetQuit();
}

TEST_F(MainGridTest, OpensTheRequestedLevelOnTheGameScreenWithItsCaptionAndCoins) {
    GameRun run(dataDir, 100);
    EXPECT_EQ(run.Screen(), "game");
    // The home screen lies beneath a level opened directly, so the back key has somewhere to go
    // although the player never saw it.
    EXPECT_EQ(ScreenManager::Instance()->BackStack(), std::vector<std::string>{"main"});
    ASSERT_NE(run.Game().CurrentActiveLevel(), nullptr);
    EXPECT_EQ(run.Game().CurrentActiveLevel()->levelData->GameLevelNumber, 100);
    run.Frames(30);
    EXPECT_EQ(run.Text("LevelCaption"), "Level 100");
    EXPECT_EQ(run.Text("Coins"), "500");
    EXPECT_EQ(run.Wheel().LetterUIs().size(), run.Game().CurrentActiveLevel()->levelData->Letters().size());
    EXPECT_EQ(run.Text("Price"), "10");
}

TEST_F(MainGridTest, ALongCategoryNameShrinksToStayClearOfTheCoins) {
    GameRun run(dataDir, 960);  // San Francisco, Fisherman's Wharf
    run.Frames(30);
    auto* caption = run.Find("CategoryCaption").GetComponent<engine::TextLabel>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->Text(), "Fisherman's Wharf");
    // The text's natural width must fit the label's own rect; the comparisons below then hold for
    // the drawn words as well as for the rect.
    EXPECT_LE(caption->PreferredWidth(), LayoutRect::Of(caption->Object())->Width());
    Vec2 text[4], coins[4], back[4];
    LayoutRect::Of(caption->Object())->GetWorldCorners(text);
    LayoutRect::Of(run.Find("CoinCounter"))->GetWorldCorners(coins);
    LayoutRect::Of(run.Find("BackButton"))->GetWorldCorners(back);
    // Corners run clockwise from the bottom left, so index 2 carries the right edge and index 0
    // the left: the caption ends before the coins start, and starts after the back button ends.
    EXPECT_LT(text[2].x, coins[0].x);
    EXPECT_GT(text[0].x, back[2].x);
}

TEST_F(MainGridTest, ASwipeRevealsAWordAndTheButtonsReachTheController) {
    GameRun run(dataDir, 100);  // LAW LAWS WALK ASK WALKS on a 4 x 5 grid
    run.Frames(30);
    ActiveLevel& level = *run.Game().CurrentActiveLevel();
    run.Swipe("LAW");
    run.Frames(30);
    EXPECT_TRUE(level.levelSaveData->IsFound("LAW"));
    auto* grid = run.eng->FindActive<WordBoardGrid>();
    // Looks at the cells of the whole word, so a reveal that stops partway through the letters
    // fails too.
    for (WordBoardCell* cell : grid->WordCells(*level.levelData->GetLevelWordData("LAW"))) {
        EXPECT_EQ(cell->CurrentState(), WordBoardCellState::Found);
    }

    const int coins = run.Game().Coins();
    run.Tap("HintButton");
    EXPECT_EQ(run.Game().Coins(), coins - run.Game().CoinCostPerHint());
    // The balance changes with the tap itself; the caption is given two more frames to follow it.
    run.Frames(2);
    EXPECT_EQ(run.Text("Coins"), std::to_string(coins - run.Game().CoinCostPerHint()));

    run.Tap("TargetHintButton");
    EXPECT_TRUE(run.Game().PlayerSelectingHint());
    EXPECT_TRUE(run.Find("TargetHintBanner").ActiveSelf());

    // Taken before the tap, as the letters are already moving when Tap returns two frames later.
    const Vec2 before = LayoutRect::Of(run.Wheel().LetterUIs()[0]->Object())->AnchoredPosition();
    run.Tap("ShuffleButton");
    EXPECT_TRUE(run.Wheel().IsAnimatingLetters());
    run.Frames(30);
    EXPECT_NE(LayoutRect::Of(run.Wheel().LetterUIs()[0]->Object())->AnchoredPosition(), before);
    // The closing quote is part of the search, so the event's detail has to end there and not
    // merely begin with this text.
    EXPECT_NE(Analytics().find("\"evnt_detail\":\"London/level100/shuffle_clicked\""), std::string::npos);
    EXPECT_TRUE(run.Wheel().SelectedLetterUIs().empty()) << "a press on the shuffle button starts no swipe";
}

TEST_F(MainGridTest, ThePraiseAndTheHintBannerStayClearOfTheBottomRowOfATallGrid) {
    // The tallest grids of the content have the most rows; the board fills its area to the bottom.
    GameRun run(dataDir, 960);
    run.Frames(30);
    auto* grid = run.eng->FindActive<WordBoardGrid>();
    ASSERT_NE(grid, nullptr);
    // Starts above any real coordinate so that the first cell replaces it. World y grows upwards,
    // so the smallest bottom edge belongs to the lowest row.
    float boardBottom = 1e9f;
    for (WordBoardCell* cell : grid->Object().GetComponentsInChildren<WordBoardCell>()) {
        Vec2 c[4];
        LayoutRect::Of(cell->Object())->GetWorldCorners(c);
        boardBottom = std::min(boardBottom, c[0].y);
    }
    // Switches the mode on through the controller, so that the banner is laid out without going
    // through the button.
    run.Game().TogglePlayerSelectingHint();
    run.Frames(1);
    for (const char* name : {"FlairText", "TargetHintBanner"}) {
        Vec2 c[4];
        LayoutRect::Of(run.Find(name))->GetWorldCorners(c);
        // Corner 1 is the top left: the top edge of the text or banner has to lie below the lowest
        // cell.
        EXPECT_LT(c[1].y, boardBottom) << name << " reaches into the board";
    }
}

TEST_F(MainGridTest, AListLevelSetsItsWordsApart) {
    GameRun run(dataDir, 16);  // a list level
    run.Frames(30);
    auto* list = run.eng->FindActive<WordBoardList>();
    ASSERT_NE(list, nullptr);
    const ActiveLevel& level = *run.Game().CurrentActiveLevel();
    ASSERT_GE(level.levelData->Words().size(), 2u);
    // Cells of the word at index i in the level's order, which the list is expected to stack from
    // top to bottom.
    auto cells = [&](std::size_t i) { return list->WordCells(level.levelData->Words()[i]); };
    Vec2 a[4], b[4], next[4];
    LayoutRect::Of(cells(0)[0]->Object())->GetWorldCorners(a);
    LayoutRect::Of(cells(0)[1]->Object())->GetWorldCorners(b);
    LayoutRect::Of(cells(1)[0]->Object())->GetWorldCorners(next);
    // From the right edge of the first letter's cell to the left edge of the second's.
    const float letterGap = b[0].x - a[3].x;
    // From the bottom of the first word's row to the top of the second's; it would be negative if
    // the rows overlapped.
    const float wordGap = a[0].y - next[1].y;
    // Overlapping cells would give a negative gap and so loosen the limit below.
    EXPECT_GE(letterGap, 0.0f);
    // With letters 5 apart, for example, the rows must be more than 6 * 5 + 10 = 40 apart.
    EXPECT_GT(wordGap, 6 * letterGap + 10) << "the words of a list read as separate rows";
}

TEST_F(MainGridTest, CompletingALevelOffersTheNextOneAndARelaunchRestoresProgress) {
    {
        // The enclosing block ends this run, which closes the preferences before the second launch
        // opens them on the same folder.
        GameRun run(dataDir, std::nullopt);
        run.Tap("PlayButton");
        run.Frames(30);
        ActiveLevel& level = *run.Game().CurrentActiveLevel();
        EXPECT_EQ(level.levelData->GameLevelNumber, 1);
        run.Swipe("ARC");
        run.Frames(10);
        run.Swipe("CAR");
        // Long enough for the half-second wait between the last word and the card.
        run.Frames(60);
        auto* popup = run.eng->FindActive<LevelCompletePopup>();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->IsShowing());
        EXPECT_EQ(run.Text("LevelLine"), "Level 1 Completed");
        EXPECT_EQ(run.Text("NextButton"), "Play Level 2");
        run.Tap("NextButton");
        EXPECT_TRUE(popup->IsShowing()) << "the popup closes when its fade-out ends";
        run.Frames(40);
        EXPECT_FALSE(popup->IsShowing());
        EXPECT_EQ(run.Game().CurrentActiveLevel()->levelData->GameLevelNumber, 2);
        EXPECT_EQ(run.Screen(), "game");
        // One of the two words is left out on purpose, so the relaunch has to restore a level in
        // progress rather than a completed one.
        run.Swipe("EAR");  // level 2: EAR and ARE
        run.Frames(10);
    }
    // A second launch opens on the home screen, which offers the level after the last completed
    // one; it comes back with its found word.
    GameRun again(dataDir, std::nullopt);
    EXPECT_EQ(again.Screen(), "main");
    EXPECT_EQ(again.Text("PlayButton"), "Play Level 2");
    again.Tap("PlayButton");
    again.Frames(30);
    ActiveLevel& level = *again.Game().CurrentActiveLevel();
    EXPECT_EQ(level.levelData->GameLevelNumber, 2);
    EXPECT_TRUE(level.levelSaveData->IsFound("EAR"));
    auto* grid = again.eng->FindActive<WordBoardGrid>();
    for (WordBoardCell* cell : grid->WordCells(*level.levelData->GetLevelWordData("EAR"))) {
        EXPECT_EQ(cell->CurrentState(), WordBoardCellState::Found);
    }
    EXPECT_EQ(again.Game().LastCompletedLevelNumber(), 1);
}

TEST_F(MainGridTest, ASecondQuickTapOnTheLeavingHomeScreenStartsNothing) {
    // Play, then Play again and All Levels while the home screen is still fading out.
    GameRun run(dataDir, std::nullopt);
    // Both places are noted while the home screen is at rest. The later taps go to these points
    // through TapAt, because Tap insists on a reachable button and the screen is on its way out by
    // then.
    const Vec2 play = GameRun::ScreenOf(run.Find("PlayButton"));
    const Vec2 levels = GameRun::ScreenOf(run.Find("LevelsButton"));
    run.TapAt(play);
    ASSERT_EQ(run.Screen(), "game");
    run.TapAt(play);
    run.TapAt(levels);
    run.Frames(60);
    EXPECT_EQ(run.Screen(), "game");
    // A single entry shows that the repeated taps did not open the game or the pack list a second
    // time.
    EXPECT_EQ(ScreenManager::Instance()->BackStack(), std::vector<std::string>{"main"});
    const std::string analytics = Analytics();
    std::size_t starts = 0;
    // Counts the start events in the log; searching on from at + 1 keeps the loop from finding the
    // same one again.
    for (std::size_t at = analytics.find("\"evnt_level_started\""); at != std::string::npos;
         at = analytics.find("\"evnt_level_started\"", at + 1)) {
        ++starts;
    }
    EXPECT_EQ(starts, 1u) << analytics;
}

TEST_F(MainGridTest, TheWheelAndThePageKeysScrollThePackAndLevelLists) {
    auto listOf = [](GameRun& run, const char* screen) {
        return run.Find(screen).GetComponentInChildren<engine::ScrollView>();
    };
    // The scroll offset: 0 with the list at its top, growing as it moves down.
    auto y = [](engine::ScrollView* list) { return list->content->AnchoredPosition().y; };
    const Vec2 middle{540, 1100};
    GameRun run(dataDir, std::nullopt);
    // Far enough on that every row of a screenful can be chosen.
    for (int i = 0; i < 150; ++i) run.Game().GoToNewLevelCheat();
    run.Tap("LevelsButton");
    run.Frames(40);
    engine::ScrollView* packs = listOf(run, "PackScreen");
    ASSERT_NE(packs, nullptr);
    // Negative steps scroll down, so three of them move the content by three times the
    // sensitivity, and one step up leaves two.
    run.Wheel(middle, -3);
    EXPECT_FLOAT_EQ(y(packs), 3 * packs->scrollSensitivity);
    run.Wheel(middle, 1);
    EXPECT_FLOAT_EQ(y(packs), 2 * packs->scrollSensitivity);

    // The keys move the list in sight; a row in focus that a page takes out of sight hands
    // the ring to a row in sight.
    run.Key(engine::Key::End);
    // A normalized position of 0 is the bottom of the list, whereas an offset of 0, as after Home,
    // is its top.
    EXPECT_NEAR(packs->NormalizedPosition().y, 0.0f, 1e-3f);
    run.Key(engine::Key::Home);
    EXPECT_NEAR(y(packs), 0.0f, 1e-3f);
    run.Key(engine::Key::PageDown);
    // Kept to check further down that a page is the same length when a row holds the focus.
    const float page = y(packs);
    EXPECT_GT(page, 1000.0f);
    run.Key(engine::Key::PageUp);
    EXPECT_NEAR(y(packs), 0.0f, 1e-3f);
    auto* focus = run.eng->FindActive<FocusNavigator>();
    ASSERT_NE(focus, nullptr);
    engine::Button* first = FindReachableButton("CategoryItem").button;
    ASSERT_NE(first, nullptr);
    // The first row is sure to leave the view on a page down, which forces the focus to move to
    // another row.
    focus->Focus(first);
    run.Key(engine::Key::PageDown);
    EXPECT_NEAR(y(packs), page, 1.0f);
    ASSERT_NE(focus->Focused(), nullptr);
    EXPECT_NE(focus->Focused(), first);
    const Vec2 ring = GameRun::ScreenOf(focus->Focused()->Object());
    // Screen y runs downwards from the top, so the newly focused row must lie below the first 200
    // pixels and above the bottom edge at 1920.
    EXPECT_GT(ring.y, 200.0f);
    EXPECT_LT(ring.y, 1920.0f);

    // Tower Bridge's 16 levels are more than a screen holds.
    UIController::Instance()->OnCategorySelected(&run.Game().packInfos[1], 1);
    run.Frames(40);
    ASSERT_EQ(run.Screen(), "level");
    engine::ScrollView* levels = listOf(run, "LevelScreen");
    ASSERT_NE(levels, nullptr);
    run.Wheel(middle, -1);
    EXPECT_FLOAT_EQ(y(levels), levels->scrollSensitivity);
    // Only one step down had been made, so five steps up must stop at the top instead of running
    // past it.
    run.Wheel(middle, 5);
    EXPECT_FLOAT_EQ(y(levels), 0.0f);
}

TEST_F(MainGridTest, AfterACompletionTheHomeButtonAndTheListsShowItHoweverTheCardIsLeft) {
    // The card's home button and the back key; each from the level list (the next level of the
    // category unlocks) and from the home screen's Play (the last of a category: the next
    // category unlocks). The lists and the caption were rebuilt only when a level started.
    using Leave = void (*)(GameRun&);
    // The lambdas capture nothing, which lets them convert to plain function pointers and share
    // one table.
    const std::pair<const char*, Leave> ways[] = {
        {"the card's home button", [](GameRun& run) { run.Tap("LevelCompletePopup/BackButton"); }},
        {"the back key", [](GameRun& run) { run.Back(); }},
    };
    // Finds a row by its caption and gives null when there is none, so callers assert on the
    // result before using it. Rows are looked up afresh after the level, so no pointer is held
    // across a rebuild of the list.
    auto levelRow = [](GameRun& run, int number) -> LevelItemUI* {
        for (LevelItemUI* row : run.eng->FindAll<LevelItemUI>(false)) {
            if (row->displayNameText->Text() == "Level " + std::to_string(number)) return row;
        }
        return nullptr;
    };
    auto categoryRow = [](GameRun& run, const std::string& name) -> CategoryItemUI* {
        for (CategoryItemUI* row : run.eng->FindAll<CategoryItemUI>(false)) {
            if (row->categoryNameText->Text() == name) return row;
        }
        return nullptr;
    };
    int run_ = 0;
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        {
            // Each way of leaving gets folders of its own, list1 and play1, then list2 and play2,
            // so progress made in one run cannot open levels in another.
            GameRun run(dataDir + "/list" + std::to_string(++run_), std::nullopt);
            // Four levels passed make level 5 the next to play, with level 6 still to be unlocked
            // by playing it.
            for (int i = 0; i < 4; ++i) run.Game().GoToNewLevelCheat();
            run.Tap("LevelsButton");
            run.Frames(30);
            run.Tap("CategoryItem");
            run.Frames(30);
            ASSERT_NE(levelRow(run, 5), nullptr);
            run.TapAt(GameRun::ScreenOf(levelRow(run, 5)->Object()));
            run.Frames(30);
            ASSERT_EQ(run.Game().CurrentActiveLevel()->levelData->GameLevelNumber, 5);
            run.PlayThrough();
            run.Frames(60);
            ASSERT_TRUE(run.eng->FindActive<LevelCompletePopup>()->IsShowing());
            leave(run);
            run.Frames(60);
            // The game was entered from the level list, so leaving the card leads back there and
            // not to the home screen.
            ASSERT_EQ(run.Screen(), "level");
            ASSERT_NE(levelRow(run, 6), nullptr);
            EXPECT_FALSE(levelRow(run, 6)->lockedIndicator->ActiveSelf()) << "level 6 is open now";
            EXPECT_TRUE(levelRow(run, 5)->completedIndicator->ActiveSelf());
            run.Back();
            run.Back();
            run.Frames(30);
            ASSERT_EQ(run.Screen(), "main");
            EXPECT_EQ(run.Text("PlayButton"), "Play Level 6");
        }
        GameRun run(dataDir + "/play" + std::to_string(run_), std::nullopt);
        // Eleven levels passed make level 12 the next one, the last of the first category;
        // completing it is what opens the second.
        for (int i = 0; i < 11; ++i) run.Game().GoToNewLevelCheat();
        run.Tap("PlayButton");
        run.Frames(30);
        ASSERT_EQ(run.Game().CurrentActiveLevel()->levelData->GameLevelNumber, 12);
        const std::string next = run.Game().packInfos[0].categoryInfos[1].displayName;
        run.PlayThrough();
        run.Frames(60);
        leave(run);
        run.Frames(60);
        // Play went straight from the home screen to the game, so there is no list in between to
        // return to.
        ASSERT_EQ(run.Screen(), "main");
        EXPECT_EQ(run.Text("PlayButton"), "Play Level 13");
        run.Tap("LevelsButton");
        run.Frames(30);
        ASSERT_NE(categoryRow(run, next), nullptr);
        EXPECT_FALSE(categoryRow(run, next)->lockedIcon->ActiveSelf()) << next << " is open now";
        EXPECT_TRUE(
            categoryRow(run, run.Game().packInfos[0].categoryInfos[0].displayName)->completedIcon->ActiveSelf());
    }
}

TEST_F(MainGridTest, TheWayBackJustBeforeTheCardOpensDoesNotStrandTheCardOverAnotherScreen) {
    // The back key and the top bar's back button in the half second between the last word and
    // the card; the back key sent the player home and the card opened over the home screen.
    using Leave = void (*)(GameRun&);
    const std::pair<const char*, Leave> ways[] = {
        {"the back key", [](GameRun& run) { run.Back(); }},
        {"the top bar's back button",
         [](GameRun& run) {
             // Other objects are called BackButton too, the card's among them, so the one in the
             // top bar is reached through its parents.
             run.TapAt(GameRun::ScreenOf(*run.Find("TopBarArea").FindChild("TopBar")->FindChild("BackButton")));
         }},
    };
    int n = 0;
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        // A fresh folder for each way, since the first run completes level 1 and Play would then
        // offer level 2.
        GameRun run(dataDir + "/" + std::to_string(++n), std::nullopt);
        run.Tap("PlayButton");
        run.Frames(30);
        // Returns 10 frames after the last swipe, about 0.17 seconds, which is still inside the
        // half second before the card.
        run.PlayThrough();
        auto* card = run.eng->FindActive<LevelCompletePopup>();
        // The card may not be found at all while it is hidden, so null counts as not showing; it
        // is looked up again once it should be open.
        ASSERT_FALSE(card && card->IsShowing()) << "the card waits half a second";
        leave(run);
        run.Frames(60);
        // The early way back must leave the player on the game screen, where the card then opens.
        EXPECT_EQ(run.Screen(), "game");
        card = run.eng->FindActive<LevelCompletePopup>();
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(card->IsShowing());
        // Once the card is open the back key closes it and leaves the level as it always did.
        run.Back();
        run.Frames(30);
        EXPECT_FALSE(card->IsShowing());
        EXPECT_EQ(run.Screen(), "main");
    }
}
