#include <gtest/gtest.h>

#include "engine/io/Preferences.h"
#include "framework/services/ALManager.h"
#include "framework/services/RemoteConfigFetcher.h"
#include "framework/ui/Popup.h"
#include "framework/ui/PopupManager.h"
#include "framework/ui/ScreenManager.h"
#include "framework/ui/StateAnimator.h"
#include "framework/ui/TextField.h"
#include "game/board/ExtraWords.h"
#include "game/board/SelectedLetters.h"
#include "game/board/WordBoardGrid.h"
#include "game/board/WordBoardList.h"
#include "kit/GameWorld.h"

using namespace lexitest;

namespace {

using Verdict = SelectedLetters::Verdict;

template <class T>
T At(const PopupValues& values, std::size_t i) {
    return std::any_cast<T>(values.at(i));
}

// AT across row 0, TO down column 1, GO across row 1: GO completes TO through their letters.
std::string CrossingLevel() {
    return GridLevel("x", "GOAT", 2, 2, {{"AT", 0, 0, false}, {"TO", 0, 1, true}, {"GO", 1, 0, false}});
}

struct WordsTest : ::testing::Test {
    GameWorld w;
    void StartWith(std::vector<PackInfo> packs) {
        w.packs = std::move(packs);
        w.Start();
        w.Step(0.0);  // the sound player starts on its first frame
        w.WaitForDictionary();
    }
    std::vector<std::string> Found() { return w.Record().foundWords; }
};

TEST_F(WordsTest, VerdictTable) {
    StartWith({Pack("P", {Category("c", {ListLevel("l", "TEA", {"TEA", "EAT", "ATE"})})})});
    w.gc->StartLevel(1);
    struct Row {
        const char* spelled;
        Verdict verdict;
        std::vector<std::string> sounds;  // played by this word
        std::vector<std::string> found;   // the record afterwards
        int extraShown, extraFlashing;
        std::vector<std::string> boardShaken;
        bool saved;
    };
    const Row rows[] = {
        {"TEA", Verdict::Correct, {}, {"TEA"}, 0, 0, {}, true},  // no sound on a list level, but saved at once
        {"TEA", Verdict::AlreadyFound, {"shake-alt"}, {"TEA"}, 0, 0, {"TEA"}, true},
        {"cat", Verdict::ExtraWord, {"extraFound"}, {"TEA", "cat"}, 1, 0, {"TEA"}, true},
        {"cat", Verdict::AlreadyFound, {"shake"}, {"TEA", "cat"}, 1, 1, {"TEA"}, true},
        {"XQZ", Verdict::Wrong, {"shake"}, {"TEA", "cat"}, 1, 1, {"TEA"}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.spelled);
        const std::size_t before = w.Played().size();
        w.Spell(row.spelled);
        EXPECT_EQ(w.selected->LastVerdict(), row.verdict);
        std::vector<std::string> played(w.Played().begin() + static_cast<long>(before), w.Played().end());
        EXPECT_EQ(played, row.sounds);
        EXPECT_EQ(Found(), row.found);
        EXPECT_EQ(w.ExtraShown(), row.extraShown);
        EXPECT_EQ(w.ExtraFlashing(), row.extraFlashing);
        EXPECT_EQ(w.ShakingWords(*w.list), row.boardShaken);
        EXPECT_EQ(std::filesystem::exists(w.DataFile("save.json")), row.saved);
    }
    EXPECT_EQ(w.Record().extraWords, 1);
    EXPECT_EQ(w.ShownWords(*w.list), (std::vector<std::string>{"TEA"}));
    EXPECT_TRUE(w.LettersFlyTo(w.extra->Object()));
}

TEST_F(WordsTest, DictionaryStillLoadingJudgesEveryOtherWordWrong) {
    w.packs = {Pack("P", {Category("c", {ListLevel("l", "TEA", {"TEA", "EAT"})})})};
    w.Start();
    w.gc->StartLevel(1);
    // No frame has run yet, so the controller cannot have taken the dictionary.
    ASSERT_EQ(w.gc->AllWords(), nullptr);
    w.Spell("cat");
    EXPECT_EQ(w.selected->LastVerdict(), Verdict::Wrong);
    EXPECT_EQ(w.Record().extraWords, 0);
    w.WaitForDictionary();
    w.Spell("cat");
    EXPECT_EQ(w.selected->LastVerdict(), Verdict::ExtraWord);
}

TEST_F(WordsTest, GridTargetWordPlacesLettersSoundsAndSaves) {
    StartWith({Pack("P", {Category("c", {CrossingLevel()})})});
    w.gc->StartLevel(1);
    w.flair->currentState = "FlairText";
    w.Spell("at");  // found ignoring case
    EXPECT_EQ(w.selected->LastVerdict(), Verdict::Correct);
    EXPECT_EQ(w.Played(), (std::vector<std::string>{"success"}));
    EXPECT_EQ(w.Record().characterGrid[0], (std::vector<char16_t>{u'A', u'T'}));
    EXPECT_EQ(w.flair->currentState, "Flair-Idle");
    EXPECT_NE(w.SaveText().find(R"("found_words":["AT"])"), std::string::npos);
}

TEST_F(WordsTest, CrossingWordIsRevealedFirstAndCompletesTheLevel) {
    StartWith({Pack("P", {Category("c", {CrossingLevel()})})});
    w.gc->StartLevel(1);
    w.Spell("AT");
    w.Spell("GO");
    EXPECT_EQ(Found(), (std::vector<std::string>{"AT", "GO", "TO"}));
    EXPECT_EQ(w.ShownWords(*w.grid).size(), 3u);
    EXPECT_EQ(w.gc->LastCompletedLevelNumber(), 1);
    EXPECT_TRUE(w.log->Sink().Contains("[GameController] Level 1 complete"));
    EXPECT_EQ(w.gc->GetLevelSaveData("x"), nullptr);
}

// Nothing is saved when the game closes, so a crossing word found by the last spelled word must
// already be in the saved record: after a relaunch its letters show on the grid and nothing would
// find it again, so the level could not be completed.
TEST_F(WordsTest, CrossingWordFoundBySpellingIsSavedAndSurvivesARelaunch) {
    StartWith({Pack(
        "P",
        {Category("c",
                  {GridLevel("x", "GOATEX", 3, 2,
                             {{"AT", 0, 0, false}, {"TO", 0, 1, true}, {"GO", 1, 0, false}, {"EX", 2, 0, false}})})})});
    w.gc->StartLevel(1);
    w.Spell("AT");
    w.Spell("GO");
    ASSERT_EQ(Found(), (std::vector<std::string>{"AT", "GO", "TO"}));
    EXPECT_NE(w.SaveText().find(R"("found_words":["AT","GO","TO"])"), std::string::npos);

    w.Start();
    w.Step(0.0);
    w.gc->StartLevel(1);
    EXPECT_EQ(Found(), (std::vector<std::string>{"AT", "GO", "TO"}));
    w.Spell("EX");
    EXPECT_EQ(w.gc->LastCompletedLevelNumber(), 1);
}

// The spelled word is saved as found at once; had the completion waited for the popup, a game
// closed in between would come back with every word found and the level never completing.
TEST_F(WordsTest, CompletionIsSavedWithTheLastWord) {
    StartWith({Pack("P", {Category("c", {GridLevel("g", "CAT", 1, 3, {{"CAT", 0, 0, false}}),
                                         GridLevel("h", "DOG", 1, 3, {{"DOG", 0, 0, false}})})})});
    w.gc->StartLevel(1);
    w.Spell("CAT");
    ASSERT_EQ(w.gc->LastCompletedLevelNumber(), 1);
    w.Start();  // closed before the popup showed
    EXPECT_EQ(w.gc->LastCompletedLevelNumber(), 1);
    EXPECT_EQ(w.gc->GetLevelSaveData("g"), nullptr);
}

TEST_F(WordsTest, CategoryAndExtraWordPayoutsAndThePopupValues) {
    StartWith({Pack("P", {Category("c", {ListLevel("l", "TEA", {"TEA", "ATE"})}, 25)})});
    w.gc->StartLevel(1);
    const int c = w.gc->Coins();
    for (const char* extra : {"cat", "dog", "fox"}) w.Spell(extra);
    EXPECT_EQ(w.Record().extraWords, 3);
    w.Spell("TEA");
    w.Spell("ATE");
    EXPECT_EQ(w.gc->Coins(), c + 28);
    EXPECT_EQ(w.gc->GamePoints(), 3);  // three letters times the square root of 1
    EXPECT_EQ(w.gc->NumLevelsTillAdShows(), 17);

    // The popup opens half a second later, and then the completed state is saved.
    EXPECT_FALSE(w.levelComplete->IsShowing());
    w.Step(0.3);
    EXPECT_FALSE(w.levelComplete->IsShowing());
    w.Step(0.3);
    ASSERT_TRUE(w.levelComplete->IsShowing());
    const PopupValues& v = *w.levelComplete->InData();
    ASSERT_EQ(v.size(), 11u);
    EXPECT_EQ(At<std::shared_ptr<ActiveLevel>>(v, 0)->levelData->Id(), "l");
    EXPECT_FALSE(At<bool>(v, 1));
    EXPECT_EQ(At<int>(v, 2), 0);
    EXPECT_EQ(At<int>(v, 3), 3);
    EXPECT_EQ(
        (std::vector<int>{At<int>(v, 4), At<int>(v, 5), At<int>(v, 6), At<int>(v, 7), At<int>(v, 8), At<int>(v, 9)}),
        (std::vector<int>{25, c, c + 25, 3, c + 25, c + 28}));
    EXPECT_TRUE(At<bool>(v, 10));
    const std::string saved = w.SaveText();
    EXPECT_NE(saved.find(R"("levels":[],"coins":)" + std::to_string(c + 28)), std::string::npos);
    EXPECT_NE(saved.find(R"("last_completed_level_number":1)"), std::string::npos);
}

struct ThirteenLevels : WordsTest {
    void SetUp() override {
        std::vector<std::string> levels;
        for (int i = 1; i <= 13; ++i) levels.push_back(ListLevel("n" + std::to_string(i), "ABCDEF", {"FACE"}));
        StartWith({Pack("P", {Category("c", levels)})});
    }
    void Complete(int number) {
        w.gc->StartLevel(number);
        w.Spell("FACE");
    }
};

TEST_F(ThirteenLevels, PointsGrowWithTheRootOfTheLevelNumber) {
    w.gc->point = 10;
    for (int i = 0; i < 11; ++i) w.gc->GoToNewLevelCheat();
    Complete(12);
    EXPECT_EQ(w.gc->GamePoints(), 18);  // 6 x 3
    Complete(13);
    EXPECT_EQ(w.gc->GamePoints(), 18 + 24);  // 6 x 4: the root of 13 is 3.61
    EXPECT_EQ(w.gc->score, 20);
    EXPECT_EQ(engine::Preferences::GetInt("Score", 0), 20);
    EXPECT_EQ(w.scoreText->Text(), "20");
    // The leaderboard gets the points, the number the player sees (the stored score stays as it was).
    EXPECT_EQ(w.al->SubmittedScores(), (std::vector<std::int64_t>{18, 18 + 24}));
}

TEST_F(ThirteenLevels, ReplayPaysNothingButStillCountsDown) {
    for (int i = 0; i < 12; ++i) w.gc->GoToNewLevelCheat();
    const int coins = w.gc->Coins();
    Complete(10);
    w.Step(0.6);
    const PopupValues& v = *w.levelComplete->InData();
    EXPECT_TRUE(At<bool>(v, 1));
    for (std::size_t i = 3; i <= 9; ++i) EXPECT_EQ(At<int>(v, i), 0) << i;
    EXPECT_EQ(w.gc->Coins(), coins);
    EXPECT_EQ(w.gc->GamePoints(), 0);
    EXPECT_EQ(w.gc->LastCompletedLevelNumber(), 12);
    EXPECT_EQ(w.gc->NumLevelsTillAdShows(), 17);
    EXPECT_TRUE(w.al->UnlockedAchievements().empty());  // level 10 was a replay
    EXPECT_EQ(engine::Preferences::GetInt("Score", 0), 0);
}

TEST_F(ThirteenLevels, InterstitialFollowsEveryFifthLevel) {
    w.remote->display_Ads_After = 5;
    std::vector<int> shownAfter;
    for (int number : {5, 7, 10}) {
        w.log->Sink().Clear();
        Complete(number);
        w.Step(1.4);
        EXPECT_FALSE(w.log->Sink().Contains("display ad"));
        w.Step(0.2);
        if (w.log->Sink().Contains("display ad")) shownAfter.push_back(number);
    }
    EXPECT_EQ(shownAfter, (std::vector<int>{5, 10}));
    EXPECT_TRUE(w.log->Sink().Contains("ADS NOT INITILIZED OR ADS HAS BEEN REMOVED"));
    w.remote->display_Ads_After = 0;  // never matches
    w.log->Sink().Clear();
    Complete(11);
    w.Step(2.0);
    EXPECT_FALSE(w.log->Sink().Contains("display ad"));
}

TEST_F(ThirteenLevels, PopupAnswerPlaysNextOrGoesBack) {
    Complete(1);
    w.Step(0.6);
    w.levelComplete->HideWithAction("play_next");
    EXPECT_EQ(w.gc->CurrentActiveLevel()->levelData->Id(), "n2");
    w.Spell("FACE");
    w.Step(0.6);
    w.screens->Show("game");
    w.levelComplete->Hide(true);
    EXPECT_EQ(w.gc->CurrentActiveLevel()->levelData->Id(), "n2");
    EXPECT_EQ(w.screens->CurrentScreenId(), "main");
    EXPECT_TRUE(w.popups->ActivePopups().empty());
}

}  // namespace
