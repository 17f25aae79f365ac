// "Main_Grid" beyond the puzzle: the definition card from the boards and the bonus-word book, the
// book's record in the save file, keyboard play and the focus ring, and the comfort settings.

#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "MainGridRun.h"
#include "engine/anim/Motion.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/File.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "framework/services/GameServicesPopups.h"
#include "framework/ui/CoinController.h"
#include "framework/ui/FocusNavigator.h"
#include "framework/ui/PlayerSettings.h"
#include "framework/ui/PopupManager.h"
#include "framework/ui/SettingsPopup.h"
#include "framework/ui/TooltipView.h"
#include "framework/ui/UIAnimation.h"
#include "game/board/ExtraWords.h"
#include "game/board/SelectedLetters.h"
#include "game/board/WordBoardGrid.h"
#include "game/board/WordBoardList.h"
#include "menus/BonusBookPopup.h"
#include "menus/BonusWordBook.h"
#include "menus/DefinitionCardPopup.h"
#include "menus/KeyboardPlay.h"
#include "menus/LevelCompletePopup.h"
#include "platform/gameservices/GameServicesClient.h"
#include "scenes/AccessibleTheme.h"
#include <map>

using namespace Lexiweave;
using engine::Key;
using engine::LayoutRect;
using engine::Vec2;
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

// Waits for the game services' sign-in, which takes wall-clock time.
bool SignIn(GameRun& run) {
    for (int i = 0; i < 400 && !platform::GameServicesClient::Default().IsSignedIn(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        run.Frames(1);
    }
    return platform::GameServicesClient::Default().IsSignedIn();
}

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

TEST_F(PlayExtrasTest, TheWheelScrollsTheDefinitionCardAndTheBook) {
    GameRun run(dataDir, 100);
    run.Frames(30);
    run.Game().FinishLoadingWords();
    run.Swipe("WALK");
    run.Frames(30);
    TapWord(run, *run.eng->FindActive<WordBoardGrid>(), "WALK");
    run.Frames(20);
    engine::ScrollView& cardList = *Card(run).scroll;
    const Vec2 over = GameRun::ScreenOf(cardList.Object());
    run.Wheel(over, -1);
    EXPECT_FLOAT_EQ(cardList.content->AnchoredPosition().y, cardList.scrollSensitivity) << "WALK has many senses";
    run.Wheel(over, 2);
    EXPECT_FLOAT_EQ(cardList.content->AnchoredPosition().y, 0.0f);
    run.Back();
    run.Frames(20);

    // A book of more words than the card has rows for.
    for (const char* w : {"ant",  "bat",  "cat", "dog", "eel",   "fox", "gnu",  "hen",  "ibis", "jay",  "kiwi", "lark",
                          "mole", "newt", "owl", "pig", "quail", "rat", "seal", "toad", "vole", "wren", "yak"}) {
        BonusWordBook::Instance()->Record(w);
    }
    run.TapAt(GameRun::ScreenOf(run.eng->FindActive<ExtraWords>()->Object()));
    run.Frames(20);
    run.Tap("AllTab");
    run.Frames(2);
    engine::ScrollView& bookList = *Book(run).scroll;
    ASSERT_FALSE(Book(run).RowObjects().empty());
    // Over a word's row: the row is a button, and the wheel still reaches the list around it.
    run.Wheel(GameRun::ScreenOf(*Book(run).RowObjects().at(0)), -1.5f);
    EXPECT_FLOAT_EQ(bookList.content->AnchoredPosition().y, 1.5f * bookList.scrollSensitivity);
    EXPECT_EQ(OpenPopups(), std::vector<Popup*>{&Book(run)}) << "the wheel opened no card";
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
    // The book's record comes right after the game's, which keeps its keys in their order (the
    // daily puzzles' record, newer still, comes after the book's).
    nlohmann::ordered_json save = Save();
    std::vector<std::string> keys;
    for (auto it = save.begin(); it != save.end(); ++it) keys.push_back(it.key());
    const auto book = std::find(keys.begin(), keys.end(), "bonus_words");
    ASSERT_NE(book, keys.end());
    ASSERT_NE(book, keys.begin());
    EXPECT_EQ(*(book - 1), "game_controller");
    EXPECT_EQ(keys.back(), "daily_puzzles");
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

TEST_F(PlayExtrasTest, ATapOnASettingsSwitchFlipsItWhereverItLandsTheKnobToo) {
    GameRun run(dataDir, std::nullopt);
    run.Tap("SettingsButton");
    run.Frames(40);
    engine::SceneObject& swipeBack = run.Find("SwipeBackToggle");
    engine::SceneObject& knob = *swipeBack.FindChild("SlideArea")->FindChild("Handle");
    ASSERT_FALSE(PlayerSettings::SwipeBack());
    run.TapAt(GameRun::ScreenOf(knob));  // the knob of an off switch: a press there did nothing
    run.Frames(20);
    EXPECT_TRUE(PlayerSettings::SwipeBack());
    run.TapAt(GameRun::ScreenOf(swipeBack) + engine::Vec2{-80, 0});  // the "OFF" half of an on switch
    run.Frames(20);
    EXPECT_FALSE(PlayerSettings::SwipeBack());
    run.TapAt(GameRun::ScreenOf(swipeBack) + engine::Vec2{-80, 0});  // the same place again
    run.Frames(20);
    EXPECT_TRUE(PlayerSettings::SwipeBack());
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
// Every label in sight, at 150 % and back at 100 %: each grows (those shrunk to fit their rect
// too) and comes back to the size it had. Returns the labels that did not, for the message.
std::string LabelsThatDoNotFollowTheTextSize(GameRun& run) {
    auto inSight = [&] {
        std::vector<engine::TextLabel*> out;
        for (engine::TextLabel* l : run.eng->FindAll<engine::TextLabel>(false)) {
            if (!l->IsActiveAndEnabled() || l->Text().empty() || !l->scalesWithTextSize) continue;
            if (engine::GroupAlpha::AlphaFor(l->Object()) < 0.05f || l->GetColor().a < 0.05f) continue;
            // The top bar holds one line a caption between the back button and the coins, which
            // a long category name fills at its own size already.
            if (l->Object().Name() == "CategoryCaption" && l->FontSize() < 50) continue;
            out.push_back(l);
        }
        return out;
    };
    auto path = [](engine::SceneObject* o) {
        std::string p;
        for (; o && o->Parent(); o = o->Parent()) p = "/" + o->Name() + p;
        return p;
    };
    const std::vector<engine::TextLabel*> labels = inSight();
    std::map<engine::TextLabel*, int> normal;
    for (engine::TextLabel* l : labels) normal[l] = l->FittingFontSize();
    PlayerSettings::SetTextSizePercent(150);
    run.Frames(3);
    std::map<engine::TextLabel*, int> large;
    for (engine::TextLabel* l : labels) large[l] = l->FittingFontSize();
    PlayerSettings::SetTextSizePercent(100);
    run.Frames(3);
    std::string wrong;
    for (engine::TextLabel* l : labels) {
        const int back = l->FittingFontSize();
        // A step of the text size is worth at least a few units on any label.
        if (large[l] < normal[l] * 1.08f || back != normal[l]) {
            wrong += path(&l->Object()) + " '" + l->Text() + "' " + std::to_string(normal[l]) + " -> " +
                     std::to_string(large[l]) + " -> " + std::to_string(back) + "\n";
        }
    }
    return wrong;
}

TEST_F(PlayExtrasTest, AtTheLargestTextSizeEveryLabelGrowsAndAt100EveryOneComesBackToItsSize) {
    GameRun run(dataDir, std::nullopt);
    auto check = [&](const char* where) { EXPECT_EQ(LabelsThatDoNotFollowTheTextSize(run), "") << where; };
    check("home");
    run.Tap("SettingsButton");
    run.Frames(40);
    check("settings");
    run.Tap("DoneButton");
    run.Frames(40);
    run.Tap("LevelsButton");
    run.Frames(40);
    check("packs");
    run.Tap("CategoryItem");
    run.Frames(40);
    check("levels");
    run.Tap("LevelItem");
    run.Frames(40);
    check("game");
    run.PlayThrough();
    run.Frames(200);
    check("level complete");
}

TEST_F(PlayExtrasTest, AtTheLargestTextSizeThePopupsLabelsGrowAndComeBackToo) {
    GameRun run(dataDir, 100);
    run.Frames(30);
    run.Game().FinishLoadingWords();
    auto check = [&](const char* where) { EXPECT_EQ(LabelsThatDoNotFollowTheTextSize(run), "") << where; };
    run.Swipe("WALK");
    run.Frames(30);
    TapWord(run, *run.eng->FindActive<WordBoardGrid>(), "WALK");
    run.Frames(30);
    check("definition card");
    run.Back();
    run.Frames(30);
    run.Type("SAW");
    run.Frames(30);
    run.TapAt(GameRun::ScreenOf(run.eng->FindActive<ExtraWords>()->Object()));
    run.Frames(30);
    check("bonus-word book");
    run.Back();
    run.Frames(30);
    run.Game().SetCoins(0);
    run.Tap("HintButton");
    run.Frames(30);
    check("not enough coins");
    run.Back();
    run.Back();
    run.Frames(30);
    run.Tap("GiftButton");
    run.Frames(30);
    check("daily gift");
}

TEST_F(PlayExtrasTest, TheCoinNumberKeepsClearOfItsIconAndTheUnderlineFollowsThePrivacyLink) {
    GameRun run(dataDir, std::nullopt);
    run.Tap("SettingsButton");
    run.Frames(40);
    engine::TextLabel& coins = *run.Find("CoinCounter").FindChild("Coins")->GetComponent<engine::TextLabel>();
    const LayoutRect& icon = *LayoutRect::Of(*run.Find("CoinCounter").FindChild("CoinIcon"));
    engine::SceneObject& link = run.Find("PrivacyPolicy");
    const engine::TextLabel& linkText = *link.FindChild("Text")->GetComponent<engine::TextLabel>();
    const LayoutRect& underline = *LayoutRect::Of(*link.FindChild("Underline"));
    // World x of where a centred one-line label's text starts and ends.
    auto inkX = [](const engine::TextLabel& label) {
        Vec2 c[4];
        LayoutRect::Of(label.Object())->GetWorldCorners(c);
        const float perUnit = (c[2].x - c[0].x) / LayoutRect::Of(label.Object())->Width();
        const float half = label.LayOut(label.FittingFontSize(), -1).width * 0.5f * perUnit;
        return Vec2{(c[0].x + c[2].x) * 0.5f - half, (c[0].x + c[2].x) * 0.5f + half};
    };
    for (int percent : {100, 150, 100}) {
        PlayerSettings::SetTextSizePercent(percent);
        for (int balance : {0, 500, 99999, 2147483647}) {
            run.Game().SetCoins(balance);
            run.Frames(3);
            Vec2 c[4];
            icon.GetWorldCorners(c);
            EXPECT_GT(inkX(coins).x, c[2].x) << balance << " at " << percent << " %";
        }
        // As wide as the words, just under them.
        const Vec2 words = inkX(linkText);
        Vec2 u[4];
        underline.GetWorldCorners(u);
        EXPECT_NEAR(u[0].x, words.x, 1.0f) << percent;
        EXPECT_NEAR(u[2].x, words.y, 1.0f) << percent;
        Vec2 t[4];
        LayoutRect::Of(linkText.Object())->GetWorldCorners(t);
        const float textBottom =
            (t[0].y + t[1].y) * 0.5f - linkText.LayOut(linkText.FittingFontSize(), -1).height * 0.5f;
        EXPECT_LT(u[1].y, textBottom + 0.5f) << percent;
        EXPECT_GT(u[1].y, textBottom - 12.0f) << percent;
    }
}

TEST_F(PlayExtrasTest, TheHintButtonsSayWhatTheyDoOnHoverAndOnFocusAndTheSettingsOpenOverTheLevel) {
    GameRun run(dataDir, 100);
    run.Frames(30);
    auto* view = run.eng->FindActive<TooltipView>();
    ASSERT_NE(view, nullptr);
    auto hover = [&](const std::string& name) {
        engine::PointerEvent e;
        e.type = engine::PointerEventType::Hover;
        e.screenPos = GameRun::ScreenOf(run.Find(name));
        engine::InputRouter::Instance().QueuePointer(e);
        run.Frames(1);
    };
    const std::pair<const char*, std::string> buttons[] = {
        {"HintButton", "Reveal a letter"},
        {"MultiHintButton", "Reveal " + std::to_string(run.Game().numToShowForMultiHint) + " letters"},
        {"TargetHintButton", "Pick a tile to reveal"},
    };
    bool first = true;
    for (const auto& [name, says] : buttons) {
        hover(name);
        // A mouse passing over says nothing yet; once one is shown, the next follows at once.
        EXPECT_EQ(view->Shown() == nullptr, first) << name;
        first = false;
        run.Frames(40);
        ASSERT_NE(view->Shown(), nullptr) << name;
        EXPECT_EQ(view->Shown()->text, says);
        EXPECT_TRUE(view->panel->Object().ActiveInHierarchy());
        const Vec2 tip = GameRun::ScreenOf(view->panel->Object());
        EXPECT_LT(tip.y, GameRun::ScreenOf(run.Find(name)).y) << "above the button";
        EXPECT_GT(tip.x, 0.0f);
        EXPECT_LT(tip.x, 1080.0f);
    }
    // A press puts it away; the mouse leaving the window too.
    run.TapAt(GameRun::ScreenOf(run.Find("HintButton")));
    EXPECT_EQ(view->Shown(), nullptr);
    hover("HintButton");
    run.Frames(40);
    engine::PointerEvent leave;
    leave.type = engine::PointerEventType::Leave;
    engine::InputRouter::Instance().QueuePointer(leave);
    run.Frames(1);
    EXPECT_EQ(view->Shown(), nullptr);

    // The focus ring says it at once.
    auto* focus = run.eng->FindActive<FocusNavigator>();
    focus->Focus(run.Find("TargetHintButton").GetComponent<engine::Button>());
    run.Frames(1);
    ASSERT_NE(view->Shown(), nullptr);
    EXPECT_EQ(view->Shown()->text, "Pick a tile to reveal");
    focus->Clear();

    // The settings open over the level and close back onto it.
    run.Tap("GameSettingsButton");
    run.Frames(40);
    auto* settings = run.eng->FindAll<Tallowcraft::SettingsPopup>(true).at(0);
    EXPECT_TRUE(settings->IsShowing());
    EXPECT_EQ(run.Screen(), "game");
    run.Tap("DoneButton");
    run.Frames(40);
    EXPECT_FALSE(settings->IsShowing());
    EXPECT_EQ(run.Screen(), "game");
    EXPECT_EQ(run.Game().CurrentActiveLevel()->levelData->GameLevelNumber, 100);
}

TEST_F(PlayExtrasTest, TheHomeScreensPointsAndTheLeaderboardsBestAreOneNumberByOneName) {
    GameRun run(dataDir, std::nullopt);
    // Signed in first: the client drops a score sent before.
    ASSERT_TRUE(SignIn(run));
    run.Tap("PlayButton");
    run.Frames(30);
    run.PlayThrough();
    run.Frames(90);
    run.Tap("LevelCompletePopup/BackButton");
    run.Frames(60);
    ASSERT_EQ(run.Screen(), "main");
    const std::string points = run.Find("GamePoints").FindChild("Text")->GetComponent<engine::TextLabel>()->Text();
    EXPECT_EQ(points, std::to_string(run.Game().GamePoints()));
    ASSERT_GT(run.Game().GamePoints(), 0);
    run.Tap("LeaderboardButton");
    run.Frames(30);
    auto* board = run.eng->FindActive<LeaderboardPopup>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->best->Text(), "Best  \u2605 " + points + " points");
}

TEST_F(PlayExtrasTest, AchievementsSayWhatEachAsksAndHowFarThePlayerIsAndTheirListScrolls) {
    GameRun run(dataDir, std::nullopt);
    ASSERT_TRUE(SignIn(run));
    for (int i = 0; i < 12; ++i) run.Game().GoToNewLevelCheat();
    run.Tap("AchievementsButton");
    run.Frames(30);
    auto* popup = run.eng->FindActive<AchievementsPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_GE(popup->rows.size(), 3u);
    EXPECT_EQ(popup->rows[2].name->Text(), "Iceland");
    EXPECT_EQ(popup->rows[2].detail->Text(), "Finish Iceland (level 57)");
    EXPECT_EQ(popup->rows[2].progress->Text(), "12 / 57 levels");
    // Fourteen rows of two lines are more than the card holds: the wheel brings up the last.
    engine::ScrollView& list = *popup->Object().GetComponentInChildren<engine::ScrollView>();
    run.Wheel(GameRun::ScreenOf(*popup->rows[1].root), -30);
    EXPECT_NEAR(list.NormalizedPosition().y, 0.0f, 1e-3f);
    EXPECT_GT(list.content->AnchoredPosition().y, 0.0f);
}

TEST_F(PlayExtrasTest, TheLevelCompleteFireworksSoundARocketAndABlastPerBurst) {
    GameRun run(dataDir, std::nullopt);
    run.Tap("PlayButton");
    run.Frames(30);
    run.PlayThrough();
    std::set<engine::VoiceId> rockets, blasts;
    // Four bursts of 34 sparks every 1.6 s: three seconds of the card hold at most eight of them.
    for (int i = 0; i < 180; ++i) {
        run.Frames(1);
        for (const auto& v : engine::AudioMixer::Current().Voices()) {
            if (v.clip.rfind("rocket", 0) == 0) rockets.insert(v.id);
            if (v.clip.rfind("blast", 0) == 0) blasts.insert(v.id);
        }
    }
    ASSERT_TRUE(run.eng->FindActive<LevelCompletePopup>()->IsShowing());
    EXPECT_GE(rockets.size(), 4u);
    EXPECT_LE(rockets.size(), 8u);
    EXPECT_GE(blasts.size(), 4u);
    EXPECT_LE(blasts.size(), 8u);
}
