#pragma once
// The game-services client: sign-in, achievements and leaderboards. Events are raised on the main
// thread. The platform's own achievements and leaderboard screens are handed to the game through
// handlers, so it can show them as its own popups.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The three switches the client starts with.
struct GameServicesConfig {
    bool enableSavedGames = false;  // cloud save
    bool autoSignIn = true;
    bool autoCloudLoad = true;
};

struct AchievementState {
    std::string id;
    std::string name;  // as configured; the id when none was
    bool unlocked = false;
};

struct LeaderboardState {
    std::string id;
    std::optional<std::int64_t> best;
    std::int64_t submissions = 0;
    std::vector<std::int64_t> recent;  // the last few submitted scores, newest last
};

class GameServicesClient {
public:
    using Event = std::function<void()>;
    using AchievementsView = std::function<void(const std::vector<AchievementState>&)>;
    using LeaderboardView = std::function<void(const LeaderboardState&)>;

    virtual ~GameServicesClient() = default;

    virtual void Initialize(const GameServicesConfig& config) = 0;
    virtual int SubscribeInitializeComplete(Event handler) = 0;
    virtual void UnsubscribeInitializeComplete(int id) = 0;
    virtual int SubscribeSignedInFailed(Event handler) = 0;
    virtual void UnsubscribeSignedInFailed(int id) = 0;

    virtual bool IsSignedIn() const = 0;
    // A sign-in attempt of the player's own (automatic sign-in does this by itself).
    virtual void SignIn() = 0;

    // No callbacks: the client decides what happens when the player is not signed in.
    virtual void UnlockAchievement(const std::string& id) = 0;
    virtual void SubmitScore(const std::string& leaderboardId, std::int64_t score) = 0;

    // Opens the platform screens through the handlers below; false when nothing can be shown.
    virtual bool ShowAchievementsUI() = 0;
    virtual bool ShowLeaderboardUI(const std::string& leaderboardId) = 0;
    virtual void SetAchievementsView(AchievementsView view) = 0;
    virtual void SetLeaderboardView(LeaderboardView view) = 0;

    virtual bool IsAchievementUnlocked(const std::string& id) const = 0;
    virtual std::vector<AchievementState> Achievements() const = 0;
    virtual LeaderboardState Leaderboard(const std::string& leaderboardId) const = 0;

    static GameServicesClient& Default();
    static void SetDefault(std::shared_ptr<GameServicesClient> client);
};

}  // namespace platform
