#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "contentcheck/WordLists.h"

namespace ContentTools {

// One problem in the content: the file (relative to the content folder), the level id ("?" when
// it could not be read, "-" for files that are not levels), a short rule name and the details.
struct Issue {
    std::string file;
    std::string levelId;
    std::string rule;
    std::string message;

    // "FILE: level ID: RULE: MESSAGE", always a single line.
    std::string ToString() const;
};

// Largest board that still fits a phone screen.
inline constexpr int kMaxGridSide = 10;

// What the whole-content check needs to know about a level beyond its own issues.
struct LevelSummary {
    bool readable = false;  // parsed far enough to have an id and letters
    std::string id;
    std::string letterKey;           // the wheel letters, lower-cased and sorted
    std::vector<std::string> words;  // lower-cased targets
};

struct LevelCheckResult {
    std::vector<Issue> issues;
    LevelSummary summary;
};

// Checks one level file on its own. `dictionary` (the extra-word list) may be null to skip the
// rule that every target is also in it.
LevelCheckResult CheckLevelText(const std::string& file, std::string_view text, const Lexicon& lexicon,
                                const std::unordered_set<std::string>* dictionary);

// Reads a file of the content folder by its relative path; none when it does not exist.
using ContentReader = std::function<std::optional<std::string>(const std::string& relativePath)>;

ContentReader DirectoryReader(std::filesystem::path root);

// Tells whether a file of the content folder exists, by its relative path.
using ContentExists = std::function<bool(const std::string& relativePath)>;

ContentExists DirectoryExists(std::filesystem::path root);

struct ContentReport {
    std::vector<Issue> issues;
    int levelCount = 0;
};

// Checks content.json, every level it lists, the rules across levels and the dictionary words.txt.
// With `exists`, every background a category names must also be a picture in the folder (the
// game adds ".png" to a name without an extension).
ContentReport CheckContent(const ContentReader& reader, const Lexicon& lexicon, const ContentExists& exists = {});

// Parses words.txt the way the check wants it (one lower-case word per line, sorted, unique).
// Format problems are appended to issues.
std::unordered_set<std::string> CheckDictionaryText(std::string_view text, const Lexicon& lexicon,
                                                    std::vector<Issue>& issues);

// The pack whose last level unlocks an achievement must end exactly on that level.
struct PackMilestone {
    const char* packName;
    int lastLevel;
};
const std::vector<PackMilestone>& PackMilestones();

}  // namespace ContentTools
