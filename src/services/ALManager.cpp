/*
 * Keeps achievement unlocks and scores in memory, in call order, and logs them. A finished level
 * is looked up in a fixed table, and a match adds that row's achievement name to the list.
 */
#include "services/ALManager.h"

#include "engine/core/Log.h"

namespace {
struct Milestone {
    int level;
    const char* log;
    const char* achievement;
};
constexpr Milestone kMilestones[] = {
    {10, "Level 10 Completed Achieved", "First10levelcomplete"},
    {25, "Level 25 Completed Achieved", "Level25Complete"},
    {57, "Level Iceland Completed Achieved", "Icelandlevelcomplete"},
    {137, "Level London Completed Achieved", "Londonlevelcomplete"},
    {217, "Level Rome Completed Achieved", "Romelevelcomplete"},
    {313, "Level Japn Completed Achieved", "Japanlevelcomplete"},
    {393, "Level Paris Completed Achieved", "Parislevelcomplete"},
    {473, "Level New York Completed Achieved", "NewYorklevelcomplete"},
    {553, "Level Spain Completed Achieved", "Spainlevelcomplete"},
    {634, "Level Norway Completed Achieved", "Norwaylevelcomplete"},
    {714, "Level Hawaii Completed Achieved", "Hawaiilevelcomplete"},
    {810, "Level India Completed Achieved", "Indialevelcomplete"},
    {890, "Level Fiji Completed Achieved", "Fijilevelcomplete"},
    {970, "Level San Francis Completed Achieved", "SanFranciscolevelcomplete"},
};
}  // namespace

// Only an exact match counts: level 25 unlocks its row, but a jump from 24 to 26 unlocks nothing,
// so it has to be called for each level. Repeats are not filtered, so a second call with 25 adds
// the name again.
void ALManager::LevelUpAchievements(int level) {
    for (const Milestone& m : kMilestones) {
        if (m.level == level) {
            engine::Log::Info(m.log);
            unlocked.emplace_back(m.achievement);
            return;
        }
    }
}

void ALManager::setScore(int score) {
    engine::Log::Info("set Score");
    scores.push_back(static_cast<std::int64_t>(score));
}
