#pragma once
// What a content folder asks of a player, level by level and pack by pack: the numbers behind
// the difficulty curve, read back from the level files as they ship.

#include <optional>
#include <string>
#include <vector>

#include "contentcheck/ContentCheck.h"

namespace ContentTools {

struct LevelDifficulty {
    int gameLevel = 0;
    int pack = 0;  // 0-based
    int letters = 0;
    int targets = 0;
    int rarerTargets = 0;  // targets beyond the two most common list sizes (SCOWL 35 and up)
    bool list = false;
};

struct PackDifficulty {
    std::string name;
    int firstLevel = 0;
    int lastLevel = 0;
    std::vector<LevelDifficulty> levels;
};

struct DifficultyReport {
    std::vector<PackDifficulty> packs;
    std::vector<LevelDifficulty> levels;

    // The per-pack table: letters, targets and the share of rarer targets at the pack's start
    // and end (its first and last ten levels), as Markdown.
    std::string Table() const;
};

// A target counts as rarer when the vocabulary places it beyond the 10 and 20 lists, or does not
// know it at all.
inline constexpr int kPlainScowlSize = 20;

std::optional<DifficultyReport> ReadDifficulty(const ContentReader& reader, const Lexicon& lexicon, std::string& error);

// Draws letters per wheel, targets per level and the share of rarer targets by level into a PNG;
// false with error set when the picture cannot be drawn or written. `fontPath` is a TrueType
// font (the content's own).
bool DrawDifficultyPlot(const DifficultyReport& report, const std::string& title, const std::string& fontPath,
                        const std::string& pngPath, std::string& error);

}  // namespace ContentTools
