/*
 * Translates between the game's achievement keys and the client's ids by scanning one fixed table
 * in either direction. Matching is exact and case-sensitive, and a miss gives an empty string.
 */
#include "framework/services/GameServicesIds.h"

namespace {
// ALManager's milestones use these same keys, so a key renamed here must be renamed there too.
constexpr AchievementConfig kAchievements[] = {
    {"First10levelcomplete", "lexiweave.ach.0001", "First 10 levels"},
    {"Level25Complete", "lexiweave.ach.0002", "Level 25"},
    {"Icelandlevelcomplete", "lexiweave.ach.0003", "Iceland"},
    {"Londonlevelcomplete", "lexiweave.ach.0004", "London"},
    {"Romelevelcomplete", "lexiweave.ach.0005", "Rome"},
    {"Japanlevelcomplete", "lexiweave.ach.0006", "Japan"},
    {"Parislevelcomplete", "lexiweave.ach.0007", "Paris"},
    {"NewYorklevelcomplete", "lexiweave.ach.0008", "New York"},
    {"Spainlevelcomplete", "lexiweave.ach.0009", "Spain"},
    {"Norwaylevelcomplete", "lexiweave.ach.0010", "Norway"},
    {"Hawaiilevelcomplete", "lexiweave.ach.0011", "Hawaii"},
    {"Indialevelcomplete", "lexiweave.ach.0012", "India"},
    {"Fijilevelcomplete", "lexiweave.ach.0013", "Fiji"},
    {"SanFranciscolevelcomplete", "lexiweave.ach.0014", "San Francisco"},
};
}  // namespace

// The span views a table with static lifetime, so callers may keep it.
std::span<const AchievementConfig> GameServicesIds::Achievements() { return kAchievements; }

std::string GameServicesIds::AchievementId(const std::string& key) {
    for (const AchievementConfig& a : kAchievements) {
        if (key == a.key) return a.id;
    }
    return "";
}

// The reverse of AchievementId: "lexiweave.ach.0005" gives "Romelevelcomplete". Ids must stay
// unique, since the first match wins.
std::string GameServicesIds::AchievementKey(const std::string& id) {
    for (const AchievementConfig& a : kAchievements) {
        if (id == a.id) return a.key;
    }
    return "";
}
