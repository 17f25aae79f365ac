// The game's record of play: the seconds and hints of a level in progress reach its history line
// and count only while the player is at it, the coins earned and spent follow the wallet's
// changes, and an older save loads and saves unchanged, its player taken as a returning one.

#include <gtest/gtest.h>

#include <string>

#include "engine/io/File.h"
#include "engine/ui/Attention.h"
#include "framework/foundation/JsonReader.h"
#include "framework/ui/ScreenManager.h"
#include "kit/GameWorld.h"

using namespace lexitest;

namespace {

std::vector<PackInfo> Content() {
    return {Pack(
        "P", {Category(
                 "c", {ListLevel("a", "TEA", {"TEA", "EAT"}), GridLevel("g", "CAT", 1, 3, {{"CAT", 0, 0, false, {1}}})},
                 25)})};
}

struct PlayRecordTest : ::testing::Test {
    GameWorld w;
    void SetUp() override { w.packs = Content(); }
    void Begin() {
        w.Start();
        w.Step(0.0);
        w.WaitForDictionary();
    }
    // Plays on the game screen, a touch every few seconds, for about `seconds`.
    void Play(double seconds) {
        for (; seconds > 0; seconds -= 5) {
            engine::Attention::Noticed();
            w.Step(std::min(seconds, 5.0));
        }
        engine::Attention::Noticed();
    }
    std::shared_ptr<JsonDocument> SavedFile() const { return JsonDocument::Parse(w.SaveText()); }
};

}  // namespace

TEST_F(PlayRecordTest, SecondsAndHintsOfALevelReachItsLineAndCountOnlyWhileItIsPlayed) {
    Begin();
    w.gc->StartLevel(1);
    Play(12);  // the home screen is shown: nothing counts
    w.screens->Show("game");
    Play(30);
    w.gc->ShowHint();
    w.gc->ShowHint();
    // Left alone: only the first minute and a half without a touch counts.
    w.Step(200);
    const PlayRecord::Tally* tally = w.gc->Play().Find("a");
    ASSERT_NE(tally, nullptr);
    EXPECT_NEAR(tally->seconds, 30 + GameController::kIdleSeconds, 1.0);
    EXPECT_EQ(tally->hints, 2);
    Play(20);
    w.Spell("TEA");  // both hints went to TEA; its spelling finds it whole
    w.Spell("EAT");
    const auto& lines = w.gc->History().Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0].play.seconds, 140, 1.0);
    EXPECT_EQ(lines[0].play.hints, 2);
    EXPECT_EQ(w.gc->Play().Find("a"), nullptr) << "a finished level's tally is done with";
    // The completed level shown behind its popup counts no more.
    Play(10);
    EXPECT_EQ(w.gc->Play().Find("a"), nullptr);
}

TEST_F(PlayRecordTest, ATallyIsSavedWithTheLevelAndGoesOnAfterARestart) {
    Begin();
    w.gc->StartLevel(1);
    w.screens->Show("game");
    Play(25);
    w.gc->ShowHint();  // saves
    w.Start();
    ASSERT_NE(w.gc->Play().Find("a"), nullptr);
    EXPECT_NEAR(w.gc->Play().Find("a")->seconds, 25, 1.0);
    EXPECT_EQ(w.gc->Play().Find("a")->hints, 1);
}

TEST_F(PlayRecordTest, CoinsEarnedAndSpentFollowTheWalletsChanges) {
    Begin();
    EXPECT_EQ(w.gc->Play().CoinsEarned(), 0) << "the coins a new game starts with are not earned";
    w.gc->StartLevel(1);
    w.gc->ShowHint();       // -10
    w.gc->ShowMultiHint();  // -50
    w.gc->StartLevel(2);
    w.Spell("CAT");     // +1 board coin, +25 category prize
    w.gc->SetCoins(7);  // set outright: neither
    w.gc->Economy().Credit(20, CoinReason::RewardedAd);
    EXPECT_EQ(w.gc->Play().CoinsEarned(), 46);
    EXPECT_EQ(w.gc->Play().CoinsSpent(), 60);
    w.gc->Economy().Debit(5, CoinReason::Hint);  // saves with the change
    const auto file = SavedFile();
    const JsonNode play = file->Root()["play"];
    EXPECT_EQ(play["coins_earned"].AsInt(), 46);
    EXPECT_EQ(play["coins_spent"].AsInt(), 65);
    w.Start();
    EXPECT_EQ(w.gc->Play().CoinsEarned(), 46);
    EXPECT_EQ(w.gc->Play().CoinsSpent(), 65);
}

TEST_F(PlayRecordTest, ANewGameHasItsLessonsAheadAndAnOlderSaveLoadsUnchangedAsAReturningPlayers) {
    Begin();
    EXPECT_FALSE(w.gc->Play().handLessonDone);
    EXPECT_EQ(w.gc->Play().hintNamesShown, 0);
    w.Stop();

    const std::string game =
        R"({"version":2,"levels":[{"id":"a","data":{"found_words":["TEA"],"hint_indices":[{"key":"EAT",)"
        R"("value":[false,false,false]},{"key":"TEA","value":[false,false,false]}],"character_grid":[],)"
        R"("extra_words":0}}],"coins":534,"game_points":90,"num_levels_till_ad_shown":6,)"
        R"("last_completed_level_number":0})";
    engine::File::WriteAllText(w.DataFile("save.json"), R"({"sound":{"music":true},"game":)" + game + "}");
    Begin();
    EXPECT_TRUE(w.gc->Play().handLessonDone);
    EXPECT_EQ(w.gc->Play().hintNamesShown, 7);
    EXPECT_EQ(w.gc->Coins(), 534);
    w.gc->Economy().Credit(0, CoinReason::Granted);  // a save with nothing changed
    const std::string saved = w.SaveText();
    EXPECT_NE(saved.find(R"("game":)" + game + R"(,"play":{"version":1,"puzzles":[],)"), std::string::npos) << saved;
    EXPECT_EQ(saved.substr(saved.size() - 2), "}}") << "the play record is the file's last";
}

TEST_F(PlayRecordTest, ARecordOfPlayThatIsNotOneStartsFromNothingAndTheGameLoadsAsItWas) {
    const std::string game = R"({"version":2,"levels":[],"coins":77,"game_points":9,"num_levels_till_ad_shown":6,)"
                             R"("last_completed_level_number":1})";
    engine::File::WriteAllText(w.DataFile("save.json"),
                               R"({"game":)" + game +
                                   R"(,"play":{"version":1,"coins_earned":"lots","bonus_meter":4}})");
    Begin();
    EXPECT_EQ(w.gc->Coins(), 77);
    EXPECT_EQ(w.gc->Play().CoinsEarned(), 0);
    EXPECT_EQ(w.gc->Play().bonusMeter, 0);
    EXPECT_TRUE(w.gc->Play().handLessonDone) << "a player with a game needs no lessons";
    EXPECT_TRUE(w.log->Sink().ContainsSubstring("[SaveManager] The record play does not fit ("))
        << ::testing::PrintToString(w.log->Sink().Texts());
}
