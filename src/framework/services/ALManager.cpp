/*
 * Turns game progress into achievement unlocks and score submissions. One milestone table serves
 * four lookups: by level or pack when unlocking, by achievement key when describing what an
 * achievement asks. Unlock and setScore log and record each request before passing it to the
 * game-services client.
 */
#include "framework/services/ALManager.h"

#include "engine/core/Log.h"
#include "framework/services/GameServicesIds.h"
#include "platform/gameservices/GameServicesClient.h"

namespace {
struct Milestone {
    int level;
    const char* pack;
    const char* log;
    const char* achievement;
};
// Each achievement key must match one in GameServicesIds exactly, or Unlock sends an empty id.
// Levels differ from row to row, so the first match is the only one.
constexpr Milestone kMilestones[] = {
    {10, nullptr, "Level 10 Completed Achieved", "First10levelcomplete"},
    {25, nullptr, "Level 25 Completed Achieved", "Level25Complete"},
    {57, "Iceland", "Level Iceland Completed Achieved", "Icelandlevelcomplete"},
    {137, "London", "Level London Completed Achieved", "Londonlevelcomplete"},
    {217, "Rome", "Level Rome Completed Achieved", "Romelevelcomplete"},
    {313, "Japan", "Level Japn Completed Achieved", "Japanlevelcomplete"},
    {393, "Paris", "Level Paris Completed Achieved", "Parislevelcomplete"},
    {473, "New York", "Level New York Completed Achieved", "NewYorklevelcomplete"},
    {553, "Spain", "Level Spain Completed Achieved", "Spainlevelcomplete"},
    {634, "Norway", "Level Norway Completed Achieved", "Norwaylevelcomplete"},
    {714, "Hawaii", "Level Hawaii Completed Achieved", "Hawaiilevelcomplete"},
    {810, "India", "Level India Completed Achieved", "Indialevelcomplete"},
    {890, "Fiji", "Level Fiji Completed Achieved", "Fijilevelcomplete"},
    {970, "San Francisco", "Level San Francis Completed Achieved", "SanFranciscolevelcomplete"},
};
}  // namespace

int ALManager::MilestoneLevel(const std::string& achievementKey) {
    for (const Milestone& m : kMilestones) {
        if (achievementKey == m.achievement) return m.level;
    }
    return 0;
}

// A null result has two meanings: the key is unknown, or its row has no pack. MilestoneLevel tells
// them apart: "Level25Complete" gives 25 there, an unknown key 0.
const char* ALManager::MilestonePack(const std::string& achievementKey) {
    for (const Milestone& m : kMilestones) {
        if (achievementKey == m.achievement) return m.pack;
    }
    return nullptr;
}

void ALManager::Unlock(const std::string& key, const char* log) {
    engine::Log::Info(log);
    // Repeated unlocks are recorded again, and the record does not depend on what the client does
    // with the request.
    unlocked.push_back(key);
    platform::GameServicesClient::Default().UnlockAchievement(GameServicesIds::AchievementId(key));
}

// Level 137 unlocks "Londonlevelcomplete", while 136 and 138 unlock nothing, so a caller that
// skips a level number skips its achievement.
void ALManager::LevelUpAchievements(int level) {
    for (const Milestone& m : kMilestones) {
        if (m.level == level) {
            Unlock(m.achievement, m.log);
            return;
        }
    }
}

void ALManager::CategoryCompleteAchievements(const std::string& packName) {
    for (const Milestone& m : kMilestones) {
        // The null test must come first: comparing a std::string with a null pointer is undefined,
        // and the first two rows have no pack.
        if (m.pack != nullptr && packName == m.pack) {
            Unlock(m.achievement, m.log);
            return;
        }
    }
}

void ALManager::setScore(int score) {
    engine::Log::Info("set Score");
    scores.push_back(static_cast<std::int64_t>(score));
    platform::GameServicesClient::Default().SubmitScore(GameServicesIds::HighScoreId, static_cast<std::int64_t>(score));
}

bool ALManager::ShowAchievements() { return platform::GameServicesClient::Default().ShowAchievementsUI(); }

bool ALManager::ShowLeaderboard() {
    return platform::GameServicesClient::Default().ShowLeaderboardUI(GameServicesIds::HighScoreId);
}
