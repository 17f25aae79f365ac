#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "contentcheck/WordLists.h"
#include "levelgen/GamePlan.h"

namespace ContentTools {

// The seed the shipped content is generated with.
inline constexpr uint64_t kDefaultSeed = 20241222;

struct GeneratedContent {
    // Relative path in the content folder -> file text: content.json and every level file.
    std::map<std::string, std::string> files;
    int levelCount = 0;
};

struct GeneratorOptions {
    uint64_t seed = kDefaultSeed;
    // Generate only the first packs of the plan (tests use a small game); -1 for all.
    int packLimit = -1;
};

// Builds every level of the plan from the lexicon's target words. `dictionary` is the extra-word
// list the levels ship with; targets are taken only from words in it. Each level must pass the
// content check before it is taken. None (with error set) when a level cannot be made.
std::optional<GeneratedContent> GenerateContent(const std::vector<PackPlan>& packs, const Lexicon& lexicon,
                                                const std::unordered_set<std::string>& dictionary,
                                                const GeneratorOptions& options, std::string& error);

}  // namespace ContentTools
