#pragma once
// Achievements and the leaderboard. The game-services client comes with the services issue;
// until then unlocks and score submissions are kept here in the order they were made.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/SingletonComponent.h"

class ALManager : public Tallowcraft::SingletonComponent<ALManager> {
public:
    void LevelUpAchievements(int level);
    void setScore(int score);

    const std::vector<std::string>& UnlockedAchievements() const { return unlocked; }
    const std::vector<std::int64_t>& SubmittedScores() const { return scores; }

private:
    std::vector<std::string> unlocked;
    std::vector<std::int64_t> scores;
};
