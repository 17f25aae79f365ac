/*
 * Takes LocalGameServices through sign-in, achievements, scores and its screens. Initialize starts
 * a sign-in that ends while the loop is pumped, so a test pumps before it relies on being signed
 * in. Unlocks and scores count only after that, and are kept in engine::Preferences, where a later
 * client finds them. The achievement and leaderboard screens are callbacks supplied by the game.
 */
#include <gtest/gtest.h>

#include "PlatformTestKit.h"
#include "engine/core/Log.h"
#include "platform/gameservices/LocalGameServices.h"

using platform::GameServicesConfig;
using platform::LocalGameServices;
using platform::LocalGameServicesOptions;

namespace {

LocalGameServicesOptions Fast(bool signInSucceeds) {
    LocalGameServicesOptions o;
    o.signInSucceeds = signInSucceeds;
    // Short delays keep the tests quick while sign-in still ends after Initialize has returned.
    o.initializeDelayMs = 5;
    o.signInDelayMs = 5;
    return o;
}

}  // namespace

TEST(GameServices, InitialisingSignsInAutomaticallyAndReportsOnTheMainThread) {
    testkit::DataFolder data;
    testkit::EngineLoop loop;
    LocalGameServices client(Fast(true));
    int completes = 0, failures = 0;
    const auto mainThread = std::this_thread::get_id();
    bool elsewhere = false;
    // Declared ahead of the subscription because the handler reads it by reference when it is
    // called, by which time the id has been assigned.
    int sub = 0;
    sub = client.SubscribeInitializeComplete([&] {
        ++completes;
        elsewhere |= std::this_thread::get_id() != mainThread;
        // The handler removes itself while it is being called, which the event has to tolerate.
        client.UnsubscribeInitializeComplete(sub);
    });
    client.Initialize(GameServicesConfig{false, true, true});
    // Early enough although Initialize has been called: the outcome is reported on this thread,
    // once the loop is pumped.
    client.SubscribeSignedInFailed([&] { ++failures; });
    EXPECT_FALSE(client.IsSignedIn());
    ASSERT_TRUE(loop.PumpUntil([&] { return client.IsSignedIn(); }));
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_FALSE(elsewhere);
    EXPECT_FALSE(client.Config().enableSavedGames);
    EXPECT_TRUE(client.Config().autoCloudLoad);
}

TEST(GameServices, AFailedSignInRaisesItsEventAndDropsUnlocks) {
    testkit::DataFolder data;
    testkit::EngineLoop loop;
    engine::ScopedLogCapture log;
    LocalGameServices client(Fast(false));
    int failures = 0;
    client.Initialize({});
    client.SubscribeSignedInFailed([&] { ++failures; });
    ASSERT_TRUE(loop.PumpUntil([&] { return failures == 1; }));
    EXPECT_FALSE(client.IsSignedIn());
    client.UnlockAchievement("First10levelcomplete");
    client.SubmitScore("HighScore", 50);
    EXPECT_FALSE(client.IsAchievementUnlocked("First10levelcomplete"));
    // The dropped score leaves no trace: best stays empty instead of becoming 0 or 50.
    EXPECT_FALSE(client.Leaderboard("HighScore").best);
    EXPECT_TRUE(log->Contains("[GameServices] Not signed in; achievement First10levelcomplete not unlocked"));
    EXPECT_FALSE(client.ShowAchievementsUI());

    // The player tries again by hand and gets in this time.
    client.SetSignInSucceeds(true);
    client.SignIn();
    ASSERT_TRUE(loop.PumpUntil([&] { return client.IsSignedIn(); }));
    // Still 1 from the first attempt, so the successful retry raised no failure.
    EXPECT_EQ(failures, 1);
}

TEST(GameServices, UnlocksAndScoresSurviveAReopenOfThePreferences) {
    testkit::DataFolder data;
    {
        testkit::EngineLoop loop;
        LocalGameServices client(Fast(true));
        client.Initialize({});
        ASSERT_TRUE(loop.PumpUntil([&] { return client.IsSignedIn(); }));
        client.UnlockAchievement("First10levelcomplete");
        // Unlocking twice must not add a second entry; the list at the end has room for three.
        client.UnlockAchievement("First10levelcomplete");
        client.UnlockAchievement("Icelandlevelcomplete");
        // The 90 is below the earlier 120, so it must not lower the best, yet it counts as a
        // submission and stays in recent. The last score is beyond the 32-bit limit of
        // 2,147,483,647.
        for (std::int64_t s : std::vector<std::int64_t>{120, 90, 300, 3'000'000'000}) {
            client.SubmitScore("HighScore", s);
        }
    }
    // Closing and opening the database makes the checks below read what was stored, not what was
    // still in memory.
    engine::Preferences::Close();
    engine::Preferences::Open(data / "prefs.db");

    // This client is never initialised or signed in: reading stored progress works without either.
    LocalGameServices reopened(Fast(true));
    reopened.SetAchievementCatalogue(
        {{"First10levelcomplete", "Ten levels"}, {"Level25Complete", "Twenty-five levels"}});
    EXPECT_TRUE(reopened.IsAchievementUnlocked("First10levelcomplete"));
    EXPECT_FALSE(reopened.IsAchievementUnlocked("Level25Complete"));
    const auto board = reopened.Leaderboard("HighScore");
    ASSERT_TRUE(board.best);
    EXPECT_EQ(*board.best, 3'000'000'000) << "scores are 64-bit";
    EXPECT_EQ(board.submissions, 4);
    EXPECT_EQ(board.recent, (std::vector<std::int64_t>{120, 90, 300, 3'000'000'000}));

    const auto list = reopened.Achievements();
    // Two catalogue entries come first, in their given order, followed by the one unlocked id the
    // catalogue does not know.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name, "Ten levels");
    EXPECT_TRUE(list[0].unlocked);
    EXPECT_FALSE(list[1].unlocked);
    EXPECT_EQ(list[2].id, "Icelandlevelcomplete") << "an unlocked id outside the catalogue still shows";
}

TEST(GameServices, ThePlatformScreensAreHandedToTheGame) {
    testkit::DataFolder data;
    testkit::EngineLoop loop;
    LocalGameServices client(Fast(true));
    client.SetAchievementCatalogue({{"a", "A"}});
    client.Initialize({});
    ASSERT_TRUE(loop.PumpUntil([&] { return client.IsSignedIn(); }));
    // Being signed in is not enough; without a view the call returns false.
    EXPECT_FALSE(client.ShowAchievementsUI()) << "nothing to show it with yet";
    std::vector<platform::AchievementState> shown;
    std::string board;
    client.SetAchievementsView([&](const std::vector<platform::AchievementState>& a) { shown = a; });
    client.SetLeaderboardView([&](const platform::LeaderboardState& l) { board = l.id; });
    client.UnlockAchievement("a");
    EXPECT_TRUE(client.ShowAchievementsUI());
    // The view has filled shown by the time ShowAchievementsUI returns, so no pumping is needed in
    // between.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].unlocked);
    // No score was submitted to this board, and its view is still called.
    EXPECT_TRUE(client.ShowLeaderboardUI("HighScore"));
    EXPECT_EQ(board, "HighScore");
}
