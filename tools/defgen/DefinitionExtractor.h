#pragma once

#include <optional>
#include <set>
#include <string>

#include "defgen/WordNetData.h"

namespace ContentTools {

// Every word the game can accept, lower case: the words of the level files under
// RESOURCES/levels and the extra-word dictionary RESOURCES/words.txt.
std::optional<std::set<std::string>> ReadAcceptedWords(const std::string& resourcesDir, std::string& error);

struct ExtractionCounts {
    size_t acceptedWords = 0;
    size_t definedWords = 0;    // accepted words with at least one sense, directly or by a base form
    size_t inflectedWords = 0;  // accepted words that reach a lemma other than themselves
    size_t lemmas = 0;
    size_t senses = 0;
    size_t synsets = 0;
};

// Writes the definitions file for WORDS to PATH (through a temporary file beside it, so a failed
// run leaves the old file in place). The same data and words give the same file, byte for byte.
bool WriteDefinitions(const WordNetData& wordnet, const std::set<std::string>& words, const std::string& path,
                      ExtractionCounts& counts, std::string& error);

// The licence notice to ship with the file, from the Debian copyright file of wordnet-base.
std::optional<std::string> LicenceNotice(const std::string& copyrightPath, std::string& error);

// Identify the file and its layout; the game's reader checks both.
constexpr int kDefinitionsApplicationId = 0x4C584446;  // "LXDF"
constexpr int kDefinitionsFormatVersion = 3;

}  // namespace ContentTools
