// Achievements at exactly the milestone levels and by pack name, the score on the leaderboard,
// the sign-in reports, and the client's screens opened as the game's popups.

#include <gtest/gtest.h>

#include "ServicesWorld.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "framework/services/ALManager.h"
#include "framework/services/AnalyticsLogEvent.h"
#include "framework/services/GameServicesIds.h"
#include "framework/services/GameServicesInitializer.h"
#include "framework/services/GameServicesPopups.h"
#include "framework/ui/PopupManager.h"
#include "scenes/ServicesSetup.h"

using servicestest::ServicesWorld;
namespace fs = std::filesystem;

namespace {

struct GameServicesTest : ::testing::Test {
    ServicesWorld w;
    ALManager* al = nullptr;

    // May be called again within a test to begin another run. It then points al at the new
    // component, so a pointer kept from the run before must not be used. Options set on w
    // beforehand shape the run that follows.
    void Start() {
        w.Start();
        engine::SceneObject* obj = w.Scene().CreateObject("Services");
        obj->AddComponent<AnalyticsLogEvent>();
        al = obj->AddComponent<ALManager>();
        obj->AddComponent<GameServicesInitializer>();
    }
    void SignIn() {
        Start();
        // A failed ASSERT returns from this helper only, so the calling test is marked as failed
        // but goes on.
        ASSERT_TRUE(w.PumpUntil([&] { return w.games->IsSignedIn(); }));
    }
    // Asks the client, not ALManager, what is unlocked. The keys come in the order of the
    // Achievements table, whatever order they were unlocked in.
    std::vector<std::string> Unlocked() {
        std::vector<std::string> keys;
        for (const AchievementConfig& a : GameServicesIds::Achievements()) {
            if (w.games->IsAchievementUnlocked(a.id)) keys.emplace_back(a.key);
        }
        return keys;
    }
};

}  // namespace

TEST_F(GameServicesTest, OnlyTheExactMilestoneLevelsUnlock) {
    SignIn();
    // Neighbours of 10, 25, 57 and 970, along with zero and a negative level. The match is by
    // equality, so reaching level 11 does not bring the award for level 10.
    for (int level : {0, 9, 11, 24, 56, 58, 136, 969, 971, -10}) al->LevelUpAchievements(level);
    EXPECT_TRUE(Unlocked().empty());
    EXPECT_TRUE(al->UnlockedAchievements().empty());

    // The log texts spell some places differently from the achievement keys below, and both are
    // compared exactly as they stand.
    const std::pair<int, const char*> milestones[] = {
        {10, "Level 10 Completed Achieved"},           {25, "Level 25 Completed Achieved"},
        {57, "Level Iceland Completed Achieved"},      {313, "Level Japn Completed Achieved"},
        {970, "Level San Francis Completed Achieved"},
    };
    for (const auto& [level, line] : milestones) {
        al->LevelUpAchievements(level);
        EXPECT_TRUE(w.log->Contains(line)) << line;
    }
    const std::vector<std::string> expected = {"First10levelcomplete", "Level25Complete", "Icelandlevelcomplete",
                                               "Japanlevelcomplete", "SanFranciscolevelcomplete"};
    // The levels were played in table order, so one list fits both the client's answer and the
    // manager's own record.
    EXPECT_EQ(Unlocked(), expected);
    EXPECT_EQ(al->UnlockedAchievements(), expected);
}

TEST_F(GameServicesTest, PackCompletionGoesByTheExactPackName) {
    SignIn();
    // Case, a missing or trailing space, an empty name and the name of a level award each make the
    // lookup miss, and a miss unlocks nothing.
    for (const char* name : {"new york", "NewYork", "New York ", "", "Level 10"})
        al->CategoryCompleteAchievements(name);
    EXPECT_TRUE(Unlocked().empty());
    al->CategoryCompleteAchievements("New York");
    // Leads to the same achievement that level 970 unlocks in the test above.
    al->CategoryCompleteAchievements("San Francisco");
    EXPECT_EQ(Unlocked(), (std::vector<std::string>{"NewYorklevelcomplete", "SanFranciscolevelcomplete"}));
    EXPECT_TRUE(w.log->Contains("Level New York Completed Achieved"));
}

TEST_F(GameServicesTest, TheScoreGoesToTheHighScoreLeaderboard) {
    SignIn();
    al->setScore(40);
    al->setScore(120);
    const platform::LeaderboardState board = w.games->Leaderboard(GameServicesIds::HighScoreId);
    // Guards the dereference that follows, since best holds nothing until a score has arrived.
    ASSERT_TRUE(board.best);
    EXPECT_EQ(*board.best, 120);
    // Recent scores keep the order of sending, while best is the highest of them.
    EXPECT_EQ(board.recent, (std::vector<std::int64_t>{40, 120}));
    EXPECT_EQ(al->SubmittedScores(), (std::vector<std::int64_t>{40, 120}));
    EXPECT_TRUE(w.log->Contains("set Score"));
}

TEST_F(GameServicesTest, SignInSuccessIsReportedOnceAndEachFailureAsItComes) {
    SignIn();
    // Keeps pumping after the sign-in, so that a repeated success report would show up as a second
    // entry.
    w.PumpFor(0.05);
    EXPECT_EQ(w.Details("evnt_gamecenter_signed_in"), (std::vector<std::string>{"signed_in/success"}));
    EXPECT_TRUE(w.log->Contains("Cloud Login"));
    EXPECT_FALSE(w.games->Config().enableSavedGames);
    EXPECT_TRUE(w.games->Config().autoSignIn);
    EXPECT_TRUE(w.games->Config().autoCloudLoad);

    w.gameOptions.signInSucceeds = false;
    // Removes the first run's events. Its success report would otherwise end the wait below at
    // once.
    fs::remove(w.data.path / "analytics.jsonl");
    Start();
    ASSERT_TRUE(w.PumpUntil([&] { return !w.Details("evnt_gamecenter_signed_in").empty(); }));
    // Acts on the running client, whereas gameOptions shaped it at Start. The automatic attempt
    // has already failed once, so this failure by hand makes two reports.
    w.games->SetSignInSucceeds(false);
    w.games->SignIn();
    ASSERT_TRUE(w.PumpUntil([&] { return w.Details("evnt_gamecenter_signed_in").size() == 2; }));
    EXPECT_EQ(w.Details("evnt_gamecenter_signed_in"),
              (std::vector<std::string>{"signed_in/failed", "signed_in/failed"}));
    // The success routine kept waiting all along.
    w.games->SetSignInSucceeds(true);
    w.games->SignIn();
    // The third entry is the success that follows the two failures, which shows that failures do
    // not end the wait for a sign-in.
    ASSERT_TRUE(w.PumpUntil([&] { return w.Details("evnt_gamecenter_signed_in").size() == 3; }));
    EXPECT_EQ(w.Details("evnt_gamecenter_signed_in").back(), "signed_in/success");
}

TEST_F(GameServicesTest, TheClientsScreensOpenAsTheGamesPopups) {
    Start();
    auto* popups = w.Scene().CreateObject("Popups")->AddComponent<Tallowcraft::PopupManager>();
    engine::SceneObject* canvas = w.Scene().CreateObject("Canvas");
    engine::LayoutRect::Ensure(*canvas).SetSizeDelta({1080, 1920});
    AchievementsPopup* built = Lexiweave::AddGameServicesPopups(w.Scene(), canvas, *popups);
    auto* achievements = w.Engine().FindAll<AchievementsPopup>(true).at(0);
    ASSERT_EQ(built, achievements);
    int levelsCompleted = 12;
    // The popup asks for the count through this callback, which holds a reference, so the variable
    // must outlive its use. Twelve levels meet the goal of 10 but not that of 25.
    achievements->levelsCompleted = [&levelsCompleted] { return levelsCompleted; };
    auto* leaderboard = w.Engine().FindAll<LeaderboardPopup>(true).at(0);
    // No frame has been pumped since Start, so the automatic sign-in has not finished yet.
    EXPECT_FALSE(al->ShowAchievements()) << "nothing to show before sign-in";
    EXPECT_FALSE(achievements->IsShowing());

    ASSERT_TRUE(w.PumpUntil([&] { return w.games->IsSignedIn(); }));
    // The callback's 12 levels only feed the progress texts. This call does the unlocking, hence
    // "1 of 14" in the summary.
    al->LevelUpAchievements(10);
    ASSERT_TRUE(al->ShowAchievements());
    EXPECT_TRUE(achievements->Object().ActiveSelf());
    EXPECT_EQ(achievements->summary->Text(), "1 of 14 unlocked");
    // Must hold before rows are read by index, the last of them being 13.
    ASSERT_EQ(achievements->rows.size(), 14u);
    EXPECT_EQ(achievements->rows[0].name->Text(), "First 10 levels");
    EXPECT_EQ(achievements->rows[0].state->Text(), "Unlocked");
    EXPECT_EQ(achievements->rows[13].name->Text(), "San Francisco");
    EXPECT_EQ(achievements->rows[13].state->Text(), "Locked");
    // Each says what it asks and how far the player is, never past the goal.
    const std::pair<std::size_t, std::pair<const char*, const char*>> asks[] = {
        {0, {"Complete level 10", "10 / 10 levels"}},
        {1, {"Complete level 25", "12 / 25 levels"}},
        {2, {"Finish Iceland (level 57)", "12 / 57 levels"}},
        {13, {"Finish San Francisco (level 970)", "12 / 970 levels"}},
    };
    // Progress shows the smaller of the levels done and the goal: 12 done reads as 10 / 10 for the
    // first row and 12 / 25 for the second.
    for (const auto& [row, text] : asks) {
        EXPECT_EQ(achievements->rows[row].detail->Text(), text.first) << row;
        EXPECT_EQ(achievements->rows[row].progress->Text(), text.second) << row;
    }
    EXPECT_EQ(popups->ActivePopups().size(), 1u);
    // Closes the popup through its own button, found by the child names Card and CloseButton. This
    // shows that the button both hides the popup and takes it off the manager's active list.
    achievements->Object()
        .FindChild("Card")
        ->FindChild("CloseButton")
        ->GetComponent<engine::Button>()
        ->onClick.Invoke();
    EXPECT_FALSE(achievements->Object().ActiveSelf());
    EXPECT_TRUE(popups->ActivePopups().empty());

    al->setScore(35);
    al->setScore(90);
    ASSERT_TRUE(al->ShowLeaderboard());
    EXPECT_TRUE(leaderboard->IsShowing());
    EXPECT_EQ(leaderboard->best->Text(), "Best  \u2605 90 points");
    EXPECT_EQ(leaderboard->submissions->Text(), "Sent 2 times");
    // The popup lists the newest score first, so 35 followed by 90 reads "90   35", the reverse of
    // the order in which they were sent.
    EXPECT_EQ(leaderboard->recent->Text(), "Latest  90   35");
}
