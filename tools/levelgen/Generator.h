#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "contentcheck/WordLists.h"
#include "game/content/RankedWords.h"
#include "levelgen/GamePlan.h"

namespace ContentTools {

// The seed the shipped content is generated with.
inline constexpr uint64_t kDefaultSeed = 20241222;

struct GeneratedContent {
    // Relative path in the content folder -> file text: content.json, every level file and the
    // ranked target list targets.txt.
    std::map<std::string, std::string> files;
    int levelCount = 0;
};

struct GeneratorOptions {
    uint64_t seed = kDefaultSeed;
    // Generate only the first packs of the plan (tests use a small game); -1 for all.
    int packLimit = -1;
};

// The words a level may ask, ranked by how common they are: the lexicon's good targets of at
// most the longest wheel's length that the extra-word dictionary also accepts.
Lexiweave::RankedWords RankTargets(const Lexicon& lexicon, const std::unordered_set<std::string>& dictionary);

// Builds every level of the plan from the ranked targets of the lexicon. `dictionary` is the
// extra-word list the levels ship with. Each level must pass the content check before it is
// taken. None (with error set) when a level cannot be made.
std::optional<GeneratedContent> GenerateContent(const std::vector<PackPlan>& packs, const Lexicon& lexicon,
                                                const std::unordered_set<std::string>& dictionary,
                                                const GeneratorOptions& options, std::string& error);

}  // namespace ContentTools
