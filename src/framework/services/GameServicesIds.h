#pragma once
// Build configuration of the game services: the fourteen achievements and the one leaderboard,
// each by the internal key the game uses and the id the game-services client knows it by.

#include <span>
#include <string>

struct AchievementConfig {
    const char* key;   // "First10levelcomplete", ...
    const char* id;    // the client's id, 18 characters
    const char* name;  // shown in the achievements list
};

class GameServicesIds {
public:
    static constexpr const char* HighScoreKey = "HighScore";
    static constexpr const char* HighScoreId = "lexiweave.lbd.0001";

    // In the order the achievements list shows them.
    static std::span<const AchievementConfig> Achievements();
    // The id of an internal key; empty for a key that is not configured.
    static std::string AchievementId(const std::string& key);
    // The internal key of a client id; empty for an id that is not configured.
    static std::string AchievementKey(const std::string& id);
};
