#pragma once
// Achievements and the leaderboard: level milestones (and, when asked, pack completions) unlock
// achievements, and the player's score goes to the "HighScore" leaderboard, all through the
// game-services client. What happens when the player is not signed in is the client's matter.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/foundation/SingletonComponent.h"

class ALManager : public Tallowcraft::SingletonComponent<ALManager> {
public:
    // Called with the last completed level number after a first completion; only the exact
    // milestone levels unlock anything.
    void LevelUpAchievements(int level);
    // Pack-completion unlocks, by the pack's exact name.
    void CategoryCompleteAchievements(const std::string& packName);
    void setScore(int score);

    // What an achievement asks, by its internal key: the level whose first completion unlocks it
    // (0 for a key no milestone has) and the pack it ends (none for the early milestones).
    static int MilestoneLevel(const std::string& achievementKey);
    static const char* MilestonePack(const std::string& achievementKey);

    // The client's own achievements and leaderboard screens (shown as the game's popups); false
    // when the client has nothing to show, e.g. nobody is signed in.
    bool ShowAchievements();
    bool ShowLeaderboard();

    // What this run handed to the client: internal achievement keys and scores, in order.
    const std::vector<std::string>& UnlockedAchievements() const { return unlocked; }
    const std::vector<std::int64_t>& SubmittedScores() const { return scores; }

private:
    void Unlock(const std::string& key, const char* log);

    std::vector<std::string> unlocked;
    std::vector<std::int64_t> scores;
};
