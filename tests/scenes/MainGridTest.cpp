#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "board/LetterWheel.h"
#include "board/SelectedLetters.h"
#include "board/WordBoardGrid.h"
#include "board/WordBoardList.h"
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
#include "engine/ui/TextLabel.h"
#include "engine/ui/UISystem.h"
#include "game/GameController.h"
#include "scenes/GameScreenPopup.h"
#include "scenes/GameScreenStarter.h"
#include "scenes/MainGridScene.h"
#include "ui/PopupManager.h"

using namespace Lexiweave;
using engine::LayoutRect;
using engine::SceneObject;
using engine::Vec2;

namespace {

// One run of the game screen on a data folder that outlives it (a relaunch reuses it).
struct GameRun {
    engine::ManualClock clock;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::UISystem> ui;

    GameRun(const std::string& dataDir, std::optional<int> level) {
        engine::Application::SetPersistentDataPath(dataDir);
        engine::Preferences::Open(dataDir + "/prefs.db");
        // The claw machine has been played: these runs are about the game screen.
        engine::Preferences::SetInt("ClawMachine", 1);
        engine::Resources::SetRoot(LEXIWEAVE_RESOURCES_DIR);
        engine::Font::SetResourcesRoot(LEXIWEAVE_RESOURCES_DIR);
        engine::Screen::SetSize(1080, 1920);
        engine::Random::Seed(11);
        engine::InputRouter::Instance().Reset();
        eng = std::make_unique<engine::Engine>(clock);
        ui = std::make_unique<engine::UISystem>(*eng);
        MainGridOptions options;
        options.contentDir = LEXIWEAVE_RESOURCES_DIR;
        options.level = level;
        BuildMainGridScene(eng->ActiveScene(), options);
        Frames(3);
    }
    ~GameRun() {
        ui.reset();
        eng.reset();
        engine::Preferences::Close();
    }

    void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) eng->StepFixed(dt);
    }
    GameController& Game() { return *GameController::Instance(); }
    LetterWheel& Wheel() { return *eng->FindActive<LetterWheel>(); }
    SceneObject& Find(const std::string& name) { return *eng->ActiveScene().Find(name); }
    static Vec2 ScreenOf(SceneObject& obj) {
        return LayoutRect::WorldToScreenPoint(nullptr, LayoutRect::Of(obj)->WorldPosition());
    }
    void Tap(SceneObject& obj) {
        const Vec2 p = ScreenOf(obj);
        engine::InputRouter::Instance().QueuePointer({engine::PointerEventType::Down, p, 0});
        Frames(1);
        engine::InputRouter::Instance().QueuePointer({engine::PointerEventType::Up, p, 0});
        Frames(1);
    }
    // A real swipe: press on the first letter, move over the others in small steps, release.
    void Swipe(const std::string& word) {
        std::vector<bool> used(Wheel().LetterUIs().size());
        std::vector<Vec2> points;
        for (char c : word) {
            for (std::size_t i = 0; i < used.size(); ++i) {
                LetterUI* l = Wheel().LetterUIs()[i].Get();
                if (used[i] || l->letterText->Text() != std::string(1, c)) continue;
                used[i] = true;
                points.push_back(ScreenOf(l->Object()));
                break;
            }
        }
        ASSERT_EQ(points.size(), word.size()) << word;
        auto& input = engine::InputRouter::Instance();
        input.QueuePointer({engine::PointerEventType::Down, points[0], 0});
        Frames(1);
        for (std::size_t k = 1; k < points.size(); ++k) {
            for (int s = 1; s <= 6; ++s) {
                input.QueuePointer({engine::PointerEventType::Move, Vec2::Lerp(points[k - 1], points[k], s / 6.0f), 0});
                Frames(1);
            }
        }
        input.QueuePointer({engine::PointerEventType::Up, points.back(), 0});
        Frames(1);
    }
    std::string Text(const std::string& objectName) {
        return Find(objectName).GetComponentInChildren<engine::TextLabel>()->Text();
    }
};

struct MainGridTest : ::testing::Test {
    std::string dataDir;
    MainGridTest() {
        static int counter = 0;
        dataDir = (std::filesystem::temp_directory_path() /
                   ("lexi_maingrid_" + std::to_string(::getpid()) + "_" + std::to_string(++counter)))
                      .string();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        engine::Log::SetStderrEnabled(false);
    }
    ~MainGridTest() override { std::filesystem::remove_all(dataDir); }
    std::string Analytics() { return engine::File::ReadAllText(dataDir + "/analytics.jsonl").value_or(""); }
};

}  // namespace

TEST(GameScreenStarter, ChoosesTheRequestedLevelOrTheNextOneToPlay) {
    engine::ScopedLogCapture log;
    struct Case {
        std::optional<int> requested;
        int lastCompleted, count, chosen;
        bool warns;
    };
    const Case cases[] = {
        {5, 0, 970, 5, false},          {std::nullopt, 0, 970, 1, false}, {std::nullopt, 41, 970, 42, false},
        {std::nullopt, 970, 970, 970, false}, {0, 3, 970, 4, true},     {971, 3, 970, 4, true},
        {std::nullopt, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        log->Clear();
        EXPECT_EQ(GameScreenStarter::ChooseLevel(c.requested, c.lastCompleted, c.count), c.chosen);
        EXPECT_EQ(log->Count(engine::LogLevel::Warning), c.warns ? 1u : 0u);
    }
}

TEST_F(MainGridTest, OpensTheRequestedLevelWithItsCaptionAndCoins) {
    GameRun run(dataDir, 100);
    ASSERT_NE(run.Game().CurrentActiveLevel(), nullptr);
    EXPECT_EQ(run.Game().CurrentActiveLevel()->levelData->GameLevelNumber, 100);
    EXPECT_EQ(run.Text("Level"), "LEVEL 100");
    EXPECT_EQ(run.Text("Coins"), "500");
    EXPECT_EQ(run.Wheel().LetterUIs().size(), run.Game().CurrentActiveLevel()->levelData->Letters().size());
    EXPECT_EQ(run.Text("HintButton"), "\u2726");
}

TEST_F(MainGridTest, ALongPackAndCategoryNameShrinksToStayClearOfTheCoins) {
    GameRun run(dataDir, 960);  // San Francisco, Fisherman's Wharf
    auto* caption = run.Find("Pack").GetComponentInChildren<engine::TextLabel>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->Text(), "SAN FRANCISCO  \u2022  Fisherman's Wharf");
    EXPECT_LT(caption->FontSize(), 32);
    EXPECT_LE(caption->PreferredWidth(), LayoutRect::Of(caption->Object())->Width());
    Vec2 pack[4], coins[4];
    LayoutRect::Of(caption->Object())->GetWorldCorners(pack);
    LayoutRect::Of(run.Find("CoinCounter"))->GetWorldCorners(coins);
    EXPECT_LT(pack[2].x, coins[0].x);
}

TEST_F(MainGridTest, ASwipeRevealsAWordAndTheButtonsReachTheController) {
    GameRun run(dataDir, 100);  // BAN BURN URBAN BAR RUB on a 5 x 5 grid
    ActiveLevel& level = *run.Game().CurrentActiveLevel();
    run.Swipe("BAR");
    run.Frames(30);
    EXPECT_TRUE(level.levelSaveData->IsFound("BAR"));
    auto* grid = run.eng->FindActive<WordBoardGrid>();
    for (WordBoardCell* cell : grid->WordCells(*level.levelData->GetLevelWordData("BAR"))) {
        EXPECT_EQ(cell->CurrentState(), WordBoardCellState::Found);
    }

    const int coins = run.Game().Coins();
    run.Tap(run.Find("HintButton"));
    EXPECT_EQ(run.Game().Coins(), coins - run.Game().CoinCostPerHint());
    run.Frames(2);
    EXPECT_EQ(run.Text("Coins"), std::to_string(coins - run.Game().CoinCostPerHint()));

    run.Tap(run.Find("TargetHintButton"));
    EXPECT_TRUE(run.Game().PlayerSelectingHint());
    run.Frames(1);
    EXPECT_TRUE(run.Find("TargetHintBanner").ActiveSelf());

    const Vec2 before = LayoutRect::Of(run.Wheel().LetterUIs()[0]->Object())->AnchoredPosition();
    run.Tap(run.Find("ShuffleButton"));
    EXPECT_TRUE(run.Wheel().IsAnimatingLetters());
    run.Frames(30);
    EXPECT_NE(LayoutRect::Of(run.Wheel().LetterUIs()[0]->Object())->AnchoredPosition(), before);
    EXPECT_NE(Analytics().find("\"evnt_detail\":\"London/level100/shuffle_clicked\""), std::string::npos);
    EXPECT_TRUE(run.Wheel().SelectedLetterUIs().empty()) << "a press on the shuffle button starts no swipe";
}

TEST_F(MainGridTest, CompletingALevelOffersTheNextOneAndARelaunchRestoresProgress) {
    {
        GameRun run(dataDir, std::nullopt);
        ActiveLevel& level = *run.Game().CurrentActiveLevel();
        EXPECT_EQ(level.levelData->GameLevelNumber, 1);
        run.Swipe("SUE");
        run.Frames(10);
        run.Swipe("USE");
        run.Frames(60);
        auto* popup = run.Find("LevelCompletePopup").GetComponent<GameScreenPopup>();
        ASSERT_TRUE(popup->IsShowing());
        EXPECT_EQ(run.Text("Title"), "Level complete!");
        run.Tap(*run.Find("LevelCompletePopup").FindChild("Card")->FindChild("Button"));
        EXPECT_FALSE(popup->IsShowing());
        EXPECT_EQ(run.Game().CurrentActiveLevel()->levelData->GameLevelNumber, 2);
        run.Swipe("PAT");  // level 2: PAT and TAP
        run.Frames(10);
    }
    // A second launch opens the level after the last completed one, with its found word.
    GameRun again(dataDir, std::nullopt);
    ActiveLevel& level = *again.Game().CurrentActiveLevel();
    EXPECT_EQ(level.levelData->GameLevelNumber, 2);
    EXPECT_TRUE(level.levelSaveData->IsFound("PAT"));
    auto* grid = again.eng->FindActive<WordBoardGrid>();
    for (WordBoardCell* cell : grid->WordCells(*level.levelData->GetLevelWordData("PAT"))) {
        EXPECT_EQ(cell->CurrentState(), WordBoardCellState::Found);
    }
    EXPECT_EQ(again.Game().LastCompletedLevelNumber(), 1);
}
