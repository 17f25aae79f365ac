#pragma once
// The local game-services client. Initialising and signing in take a short while on a background
// thread and report on the main thread; sign-in succeeds or fails as set. Unlocked achievements
// and submitted scores are kept in the preferences store, so they survive a restart:
//   "GameServices.Achievements"      a JSON array of unlocked ids
//   "GameServices.Leaderboard.<id>"  {"best":N,"submissions":N,"recent":[...]}
// Unlocks and scores handed over while nobody is signed in are dropped with a warning, as the
// real services do. Call it from the main thread (the preferences store is main-thread only).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/common/BackgroundQueue.h"
#include "platform/common/MainThread.h"
#include "platform/gameservices/GameServicesClient.h"

namespace platform {

struct LocalGameServicesOptions {
    bool signInSucceeds = true;
    long initializeDelayMs = 30;
    long signInDelayMs = 150;
    // Achievement ids with display names, in the order the achievements screen lists them.
    std::vector<std::pair<std::string, std::string>> achievements;

    // From the "game_services" settings: {"sign_in": "success|failure", "delay_ms": ...}.
    static LocalGameServicesOptions FromSettings();
};

class LocalGameServices : public GameServicesClient {
public:
    explicit LocalGameServices(LocalGameServicesOptions options = {});
    ~LocalGameServices() override;

    void Initialize(const GameServicesConfig& config) override;
    int SubscribeInitializeComplete(Event handler) override;
    void UnsubscribeInitializeComplete(int id) override;
    int SubscribeSignedInFailed(Event handler) override;
    void UnsubscribeSignedInFailed(int id) override;

    bool IsSignedIn() const override { return signedIn_; }
    void SignIn() override;

    void UnlockAchievement(const std::string& id) override;
    void SubmitScore(const std::string& leaderboardId, std::int64_t score) override;

    bool ShowAchievementsUI() override;
    bool ShowLeaderboardUI(const std::string& leaderboardId) override;
    void SetAchievementsView(AchievementsView view) override { achievementsView_ = std::move(view); }
    void SetLeaderboardView(LeaderboardView view) override { leaderboardView_ = std::move(view); }

    bool IsAchievementUnlocked(const std::string& id) const override;
    std::vector<AchievementState> Achievements() const override;
    LeaderboardState Leaderboard(const std::string& leaderboardId) const override;

    void SetSignInSucceeds(bool succeeds) { options_.signInSucceeds = succeeds; }
    void SetAchievementCatalogue(std::vector<std::pair<std::string, std::string>> achievements) {
        options_.achievements = std::move(achievements);
    }
    const GameServicesConfig& Config() const { return config_; }
    bool Initialized() const { return initialized_; }

private:
    // Runs fn on the main thread after `ms`, unless this client is gone by then.
    void After(long ms, std::function<void()> fn);
    void Raise(const std::map<int, Event>& handlers);
    std::vector<std::string> StoredAchievements() const;

    LocalGameServicesOptions options_;
    GameServicesConfig config_;
    bool initializing_ = false;
    bool initialized_ = false;
    bool signingIn_ = false;
    bool signedIn_ = false;
    int nextId_ = 1;
    std::map<int, Event> initializeComplete_;
    std::map<int, Event> signedInFailed_;
    AchievementsView achievementsView_;
    LeaderboardView leaderboardView_;
    MainThread mainThread_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    BackgroundQueue timer_{"GameServices"};
};

}  // namespace platform
