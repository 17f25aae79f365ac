// "Main_Grid" beyond the puzzle: the definition card from the boards and the bonus-word book, the
// book's record in the save file, keyboard play and the focus ring, and the comfort settings.

#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "MainGridRun.h"
#include "engine/anim/Motion.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/core/Log.h"
#include "engine/io/File.h"
#include "engine/ui/Slider.h"
#include "framework/ui/CoinController.h"
#include "framework/ui/FocusNavigator.h"
#include "framework/ui/PlayerSettings.h"
#include "framework/ui/PopupManager.h"
#include "framework/ui/UIAnimation.h"
#include "game/board/ExtraWords.h"
#include "game/board/SelectedLetters.h"
#include "game/board/WordBoardGrid.h"
#include "game/board/WordBoardList.h"
#include "menus/BonusBookPopup.h"
#include "menus/BonusWordBook.h"
#include "menus/DefinitionCardPopup.h"
#include "menus/LevelCompletePopup.h"
#include "scenes/AccessibleTheme.h"
#include "scenes/KeyboardPlay.h"

using namespace Lexiweave;
using engine::Key;
using maingrid::GameRun;

namespace {

struct PlayExtrasTest : ::testing::Test {
    std::string dataDir;
    PlayExtrasTest() {
        static int counter = 0;
        dataDir = (std::filesystem::temp_directory_path() /
                   ("lexi_extras_" + std::to_string(::getpid()) + "_" + std::to_string(++counter)))
                      .string();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        engine::Log::SetStderrEnabled(false);
    }
    ~PlayExtrasTest() override {
        // The comfort settings act on the engine for the whole process.
        engine::Motion::SetReduced(false);
        engine::TextLabel::SetTextScale(1.0f);
        std::filesystem::remove_all(dataDir);
    }
    // In the file's own order.
    nlohmann::ordered_json Save() {
        return nlohmann::ordered_json::parse(engine::File::ReadAllText(dataDir + "/save.json").value_or("{}"));
    }
};

DefinitionCardPopup& Card(GameRun& run) { return *run.eng->FindAll<DefinitionCardPopup>(true).at(0); }
BonusBookPopup& Book(GameRun& run) { return *run.eng->FindAll<BonusBookPopup>(true).at(0); }

std::vector<Popup*> OpenPopups() {
    std::vector<Popup*> out;
    for (const auto& p : PopupManager::Instance()->ActivePopups()) {
        if (p) out.push_back(p.Get());
    }
    return out;
}

// A tap on the first tile of a word of the current level.
void TapWord(GameRun& run, WordBoard& board, const std::string& word) {
    const WordData* data = run.Game().CurrentActiveLevel()->levelData->GetLevelWordData(word);
    ASSERT_NE(data, nullptr) << word;
    run.TapAt(GameRun::ScreenOf(board.WordCells(*data).front()->Object()));
}

}  // namespace

// --- the definition card ---------------------------------------------------------------------

TEST_F(PlayExtrasTest, AFoundWordTappedOnEitherBoardOpensItsCardWhichTheBackKeyAndATapOutsideClose) {
    {
        GameRun run(dataDir, 100);  // a grid: LAW LAWS WALK ASK WALKS
        run.Frames(30);
        auto& grid = *run.eng->FindActive<WordBoardGrid>();
        // A word not found yet says nothing: no card gives a hidden word away.
        TapWord(run, grid, "LAW");
        EXPECT_TRUE(OpenPopups().empty());

        run.Swipe("LAW");
        run.Frames(30);
        TapWord(run, grid, "LAW");
        run.Frames(20);
        DefinitionCardPopup& card = Card(run);
        ASSERT_EQ(OpenPopups(), std::vector<Popup*>{&card});
        EXPECT_EQ(card.Word(), "LAW");
        EXPECT_EQ(card.titleText->Text(), "LAW");
        ASSERT_GE(card.Rows().size(), 2u);
        EXPECT_EQ(card.Rows()[0], (DefinitionCardPopup::Row{DefinitionCardPopup::Row::Kind::Heading, "noun"}));

        // The back key closes the card, and only the card.
        run.Back();
        EXPECT_TRUE(OpenPopups().empty());
        EXPECT_EQ(run.Screen(), "game");
        run.Frames(20);

        // A tap on the card keeps it; a tap on the dimmed screen around it closes it.
        TapWord(run, grid, "LAW");
        run.Frames(20);
        run.TapAt(GameRun::ScreenOf(*card.titleText->Object().Parent()));
        EXPECT_EQ(OpenPopups().size(), 1u);
        run.TapAt({540, 1880});
        EXPECT_TRUE(OpenPopups().empty());
        run.Frames(20);

        // With a target hint waiting, the tap is the hint's: a letter is shown, no card.
        const int coins = run.Game().Coins();
        run.Game().TogglePlayerSelectingHint();
        TapWord(run, grid, "WALKS");
        EXPECT_TRUE(OpenPopups().empty());
        EXPECT_EQ(run.Game().Coins(), coins - run.Game().CoinCostPerTargetHint());
    }
    GameRun list(dataDir, 16);  // a list: ARE RED DARE DEAR READ
    list.Frames(30);
    list.Swipe("DARE");
    list.Frames(30);
    TapWord(list, *list.eng->FindActive<WordBoardList>(), "DARE");
    ASSERT_EQ(OpenPopups().size(), 1u);
    EXPECT_EQ(Card(list).Word(), "DARE");
}

// --- the bonus-word book ---------------------------------------------------------------------

TEST_F(PlayExtrasTest, TheBookKeepsEveryBonusWordInItsOwnRecordAfterTheGamesAndOpensCardsOverItself) {
    {
        GameRun run(dataDir, 100);
        run.Frames(30);
        run.Game().FinishLoadingWords();
        run.Type("WAS");
        run.Frames(20);
        run.Type("AWL");
        run.Frames(20);
        run.Type("WAS");  // again: the game shakes the widget and the book counts nothing
        run.Frames(20);
        EXPECT_EQ(BonusWordBook::Instance()->Words(), (std::map<std::string, int>{{"awl", 1}, {"was", 1}}));

        // The widget opens the book on the level's own words, in the order found.
        run.TapAt(GameRun::ScreenOf(run.eng->FindActive<ExtraWords>()->Object()));
        run.Frames(20);
        BonusBookPopup& book = Book(run);
        ASSERT_TRUE(book.IsShowing());
        EXPECT_EQ(book.CurrentTab(), BonusBookPopup::Tab::ThisLevel);
        EXPECT_EQ(book.Entries(), (std::vector<BonusBookPopup::Entry>{{"WAS", 0}, {"AWL", 0}}));
        run.Tap("AllTab");
        EXPECT_EQ(book.Entries(), (std::vector<BonusBookPopup::Entry>{{"awl", 1}, {"was", 1}}));
        EXPECT_EQ(book.summaryText->Text(), "2 words, found 2 times in all");

        // A word's row opens its card over the book; the back key closes the card, then the book.
        run.Frames(2);
        run.TapAt(GameRun::ScreenOf(*book.RowObjects().at(1)));
        ASSERT_EQ(OpenPopups(), (std::vector<Popup*>{&book, &Card(run)}));
        EXPECT_EQ(Card(run).Word(), "was");
        run.Back();
        EXPECT_EQ(OpenPopups(), std::vector<Popup*>{&book});
        run.Back();
        EXPECT_TRUE(OpenPopups().empty());
    }
    // The book's record comes after the game's, which keeps its keys in their order; the game's
    // record of play, newer than both, comes last.
    nlohmann::ordered_json save = Save();
    std::vector<std::string> keys;
    for (auto it = save.begin(); it != save.end(); ++it) keys.push_back(it.key());
    ASSERT_GE(keys.size(), 3u);
    EXPECT_EQ(keys.back(), "play");
    EXPECT_EQ(keys[keys.size() - 2], "bonus_words");
    EXPECT_EQ(keys[keys.size() - 3], "game_controller");
    std::vector<std::string> gameKeys;
    for (auto it = save["game_controller"].begin(); it != save["game_controller"].end(); ++it)
        gameKeys.push_back(it.key());
    EXPECT_EQ(gameKeys, (std::vector<std::string>{"version", "levels", "coins", "game_points",
                                                  "num_levels_till_ad_shown", "last_completed_level_number"}));
    EXPECT_EQ(save["bonus_words"]["words"], nlohmann::ordered_json::parse(R"([["awl",1],["was",1]])"));

    // A relaunch reads the book back; the same word found in another level counts again.
    GameRun again(dataDir, 101);
    again.Frames(5);
    BonusWordBook::Instance()->Record("Was");
    EXPECT_EQ(BonusWordBook::Instance()->Count("was"), 2);
    EXPECT_EQ(BonusWordBook::Instance()->TotalFound(), 3);
}

TEST_F(PlayExtrasTest, ASaveFromBeforeTheBookLoadsAndFillsTheBookFromTheLevelsInProgress) {
    {
        GameRun run(dataDir, 100);
        run.Frames(30);
        run.Game().FinishLoadingWords();
        run.Type("LAW");
        run.Type("SAW");
        run.Frames(10);
    }
    // The same game as an older version wrote it: no book.
    nlohmann::ordered_json save = Save();
    save.erase("bonus_words");
    const std::string before = save["game_controller"].dump();
    engine::File::WriteAllText(dataDir + "/save.json", save.dump());
    engine::File::WriteAllText(dataDir + "/save.json.bak", save.dump());

    GameRun run(dataDir, 100);
    run.Frames(5);
    EXPECT_EQ(run.Game().CurrentActiveLevel()->levelSaveData->foundWords, (std::vector<std::string>{"LAW", "SAW"}));
    EXPECT_EQ(BonusWordBook::Instance()->Words(), (std::map<std::string, int>{{"saw", 1}}));
    run.Game().FinishLoadingWords();
    run.Type("AWL");
    run.Frames(10);
    const nlohmann::ordered_json after = Save();
    ASSERT_TRUE(after.contains("bonus_words")) << after.dump();
    EXPECT_EQ(after["bonus_words"]["words"], nlohmann::ordered_json::parse(R"([["awl",1],["saw",1]])"));
    EXPECT_EQ(after["game_controller"]["coins"], nlohmann::ordered_json::parse(before)["coins"]);
}

// --- keyboard play ---------------------------------------------------------------------------

TEST_F(PlayExtrasTest, KeysPlayTheGameScreenAndEscapeCancelsBeforeItGoesBack) {
    GameRun run(dataDir, 100);
    run.Frames(30);
    LetterWheel& wheel = run.Wheel();
    ActiveLevel& level = *run.Game().CurrentActiveLevel();

    run.Type("law");
    EXPECT_TRUE(level.levelSaveData->IsFound("LAW"));

    // Escape with letters selected cancels them and stays; the bubble goes away.
    run.Key(Key::L);
    run.Key(Key::A);
    EXPECT_EQ(wheel.GetSelectedWord(), "LA");
    run.Key(Key::Escape);
    EXPECT_EQ(wheel.GetSelectedWord(), "");
    EXPECT_EQ(run.Screen(), "game");
    EXPECT_EQ(run.eng->FindActive<SelectedLetters>()->LastVerdict(), SelectedLetters::Verdict::None);

    // 1 buys a single hint; Space is the shuffle button (logged).
    const int coins = run.Game().Coins();
    run.Key(Key::Digit1);
    EXPECT_EQ(run.Game().Coins(), coins - run.Game().CoinCostPerHint());
    run.Key(Key::Space);
    EXPECT_TRUE(wheel.IsAnimatingLetters());
    run.Frames(30);
    EXPECT_NE(
        engine::File::ReadAllText(dataDir + "/analytics.jsonl").value_or("").find("London/level100/shuffle_clicked"),
        std::string::npos);

    // 3 arms the target hint; the arrows move the ring over hidden tiles and Enter reveals one.
    auto* keys = run.eng->FindActive<KeyboardPlay>();
    run.Key(Key::Digit3);
    ASSERT_TRUE(run.Game().PlayerSelectingHint());
    WordBoardCell* first = keys->Cursor();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, keys->HintableCells().front());
    run.Key(Key::Down);
    WordBoardCell* picked = keys->Cursor();
    ASSERT_NE(picked, first);
    EXPECT_GT(GameRun::ScreenOf(picked->Object()).y, GameRun::ScreenOf(first->Object()).y);
    const int beforeTarget = run.Game().Coins();
    run.Key(Key::Enter);
    EXPECT_FALSE(run.Game().PlayerSelectingHint());
    EXPECT_EQ(picked->CurrentState(), WordBoardCell::State::Hint);
    EXPECT_EQ(run.Game().Coins(), beforeTarget - run.Game().CoinCostPerTargetHint());
    EXPECT_EQ(keys->Cursor(), nullptr);

    // Nothing selected: Escape is the back key.
    run.Key(Key::Escape);
    EXPECT_EQ(run.Screen(), "main");
}

TEST_F(PlayExtrasTest, TabArrowsAndEnterWalkTheMenusAndAPopupKeepsTheRingToItself) {
    GameRun run(dataDir, std::nullopt);
    auto* focus = run.eng->FindActive<FocusNavigator>();
    ASSERT_NE(focus, nullptr);
    EXPECT_FALSE(focus->RingShown());

    // The home screen in reading order: the achievements and leaderboard buttons share the points'
    // row, the settings, levels and gift buttons the bottom one.
    std::vector<std::string> walked;
    for (int i = 0; i < 6; ++i) {
        run.Key(Key::Tab);
        walked.push_back(focus->Focused() ? focus->Focused()->Object().Name() : "none");
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"AchievementsButton", "LeaderboardButton", "PlayButton",
                                                "SettingsButton", "LevelsButton", "GiftButton"}));
    EXPECT_TRUE(focus->ring->Object().ActiveInHierarchy());
    run.Key(Key::Tab, true);
    EXPECT_EQ(focus->Focused()->Object().Name(), "LevelsButton");
    run.Key(Key::Left);
    EXPECT_EQ(focus->Focused()->Object().Name(), "SettingsButton");

    // In the settings popup only its own rows and buttons take the focus.
    run.Key(Key::Enter);
    run.Frames(30);
    ASSERT_EQ(OpenPopups().size(), 1u);
    const std::vector<engine::Button*> inPopup = focus->Candidates();
    for (engine::Button* b : inPopup) {
        bool inside = false;
        for (auto* o = &b->Object(); o; o = o->Parent()) inside = inside || o == &OpenPopups()[0]->Object();
        EXPECT_TRUE(inside) << b->Object().Name();
    }
    // The reduced-motion row is a button that flips its switch.
    const bool was = PlayerSettings::ReducedMotion();
    engine::Button* row = nullptr;
    for (engine::Button* b : inPopup) row = b->Object().Name() == "Reduced motionRow" ? b : row;
    ASSERT_NE(row, nullptr);
    focus->Focus(row);
    run.Key(Key::Enter);
    run.Frames(20);
    EXPECT_EQ(PlayerSettings::ReducedMotion(), !was);
    EXPECT_EQ(engine::Motion::Reduced(), !was);

    // A touch puts the ring away.
    run.TapAt({540, 1900});
    run.Frames(1);
    EXPECT_FALSE(focus->RingShown());
    EXPECT_FALSE(focus->ring->Object().ActiveInHierarchy());
}

// --- comfort settings ------------------------------------------------------------------------

TEST_F(PlayExtrasTest, SettingsAreStoredAndTheSceneFollowsThem) {
    GameRun run(dataDir, 100);
    run.Frames(30);
    LetterWheel& wheel = run.Wheel();
    EXPECT_FALSE(wheel.swipeBack) << "swipe-back is off until the player turns it on";
    PlayerSettings::SetSwipeBack(true);
    EXPECT_TRUE(wheel.swipeBack);
    EXPECT_EQ(engine::Preferences::GetInt(PlayerSettings::kSwipeBackKey), 1);

    // Text size in steps, within 100 and 150.
    for (const auto& [set, stored] : std::vector<std::pair<int, int>>{{130, 130}, {124, 120}, {400, 150}, {20, 100}}) {
        PlayerSettings::SetTextSizePercent(set);
        EXPECT_EQ(PlayerSettings::TextSizePercent(), stored) << set;
        EXPECT_FLOAT_EQ(engine::TextLabel::TextScale(), stored / 100.0f) << set;
    }

    // High contrast swaps the palette on what is built (and on what is copied later) and back.
    auto* tile = run.eng->FindActive<WordBoardGrid>()->WordCells(
        *run.Game().CurrentActiveLevel()->levelData->GetLevelWordData("LAW"))[0];
    const engine::Color plate = tile->whiteBG->GetComponent<engine::Image>()->GetColor();
    const engine::Color pack = run.Game().packInfos[1].color;
    PlayerSettings::SetHighContrast(true);
    EXPECT_NE(tile->whiteBG->GetComponent<engine::Image>()->GetColor(), plate);
    EXPECT_GE(
        AccessibleTheme::ContrastRatio(tile->normalTextColor, tile->whiteBG->GetComponent<engine::Image>()->GetColor()),
        AccessibleTheme::kMinContrast);
    EXPECT_GE(AccessibleTheme::ContrastRatio(engine::Color::White(), run.Game().packInfos[1].color),
              AccessibleTheme::kMinContrast);
    PlayerSettings::SetHighContrast(false);
    EXPECT_EQ(tile->whiteBG->GetComponent<engine::Image>()->GetColor(), plate);
    EXPECT_EQ(run.Game().packInfos[1].color, pack);

    // The colour-blind palette takes the selection and the verdicts.
    PlayerSettings::SetColorBlindPalette(true);
    ASSERT_TRUE(wheel.selectionColorOverride.has_value());
    EXPECT_EQ(*wheel.selectionColorOverride, AccessibleTheme::ColorBlindPalette().selection);
    run.Key(Key::Q);  // not on the wheel: refused
    run.Type("LKW");
    EXPECT_EQ(run.eng->FindActive<SelectedLetters>()->backgroundImage->GetColor().WithAlpha(1),
              AccessibleTheme::ColorBlindPalette().wrong);
    PlayerSettings::SetColorBlindPalette(false);
    EXPECT_FALSE(wheel.selectionColorOverride.has_value());
}

// A whole level with reduced motion ends as it does with motion: the popup, its values and the
// coin counter, and the popup's ending callbacks still start the next level.
TEST_F(PlayExtrasTest, ReducedMotionPlaysALevelToTheSameEnd) {
    struct End {
        std::vector<std::string> texts;
        std::string coins;
        int next = 0;
        int particles = 0;
    };
    auto play = [&](bool reduced, const std::string& folder) {
        std::filesystem::create_directories(folder);
        End end;
        GameRun run(folder, 12);  // the last level of its category: the category prize flies too
        engine::Motion::SetReduced(reduced);
        run.Frames(30);
        // A bonus word first, so its coins fly at the end too.
        run.Game().FinishLoadingWords();
        run.Type("MAW");
        for (const WordData& w : run.Game().CurrentActiveLevel()->levelData->Words()) {
            run.Type(w.Word());
            run.Frames(15);
        }
        run.Frames(600);
        auto* popup = run.eng->FindActive<LevelCompletePopup>();
        EXPECT_TRUE(popup && popup->IsShowing());
        for (const auto& label : {popup->levelText, popup->gamePointsText, popup->categoryText, popup->meterText,
                                  popup->extraWordsText, popup->nextLevelButtonText}) {
            end.texts.push_back(label ? label->Text() : "none");
        }
        end.texts.push_back(std::to_string(popup->categoryProgressSlider->Value()));
        end.texts.push_back(std::to_string(popup->extraWordsObject->ActiveSelf()));
        end.coins = CoinController::Instance()->CoinsText();
        for (auto* fx : run.eng->FindAll<engine::ParticleEffect>(false)) end.particles += fx->ParticleCount();
        run.Tap("NextButton");
        run.Frames(60);
        end.next = run.Game().CurrentActiveLevel()->levelData->GameLevelNumber;
        for (auto* a : run.eng->FindAll<UIAnimation>(false)) {
            EXPECT_FALSE(a->IsPlaying() && a->loopType == UIAnimation::LoopType::None) << a->Object().Name();
        }
        engine::Motion::SetReduced(false);
        return end;
    };
    const End moving = play(false, dataDir + "/moving");
    const End still = play(true, dataDir + "/still");
    EXPECT_EQ(still.texts, moving.texts);
    EXPECT_EQ(still.coins, moving.coins);
    EXPECT_EQ(still.next, 13);
    EXPECT_EQ(moving.next, 13);
    EXPECT_GT(moving.particles, 0) << "fireworks over the popup";
    EXPECT_EQ(still.particles, 0);
}
