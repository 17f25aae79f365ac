#pragma once
// Progress of one started, uncompleted level: words found, letters hinted, the letters standing
// on the grid and the number of extra words.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/foundation/JsonReader.h"
#include "framework/foundation/SaveValue.h"
#include "game/content/LevelData.h"

namespace Lexiweave {

class LevelSaveData {
public:
    using HintFlags = std::vector<bool>;
    using HintEntry = std::pair<std::string, HintFlags>;

    // Cell codes of the character grid.
    static constexpr char16_t NoWordCell = 0;
    static constexpr char16_t HiddenCell = u' ';

    // A fresh record for the level.
    explicit LevelSaveData(const LevelData& levelData);
    // A record restored from its saved form.
    explicit LevelSaveData(const JsonNode& savedData);

    std::vector<std::string> foundWords;
    // One flag list per target word, in the order the words were added.
    std::vector<HintEntry> hintIndicesUsed;
    std::vector<std::vector<char16_t>> characterGrid;
    int extraWords = 0;

    SaveMap Save() const;
    // The text of Save() written straight out, without building the map first (the game saves
    // every started level at every save).
    void AppendJson(std::string& out) const;
    void LoadSave(const JsonNode& json);
    bool HasChanged() const;

    // Why a saved form cannot be restored (a value of the wrong kind: found words that are not a
    // list of texts, a grid row that is not a list of character codes, ...); empty when it can.
    static std::string ShapeProblem(const JsonNode& savedData);
    // The record restored from its saved form; none, with why in `problem`, when its shape is
    // wrong or it cannot be built from it.
    static std::shared_ptr<LevelSaveData> Restore(const JsonNode& savedData, std::string& problem);
    // Why a restored record does not fit the level it is for (flags for a word the level does not
    // have or of another length, a grid of another size, a word's cell holding another letter);
    // empty when it fits. Flag lists missing for a word (older saves) are added first, set for
    // the words already found.
    std::string FitToLevel(const LevelData& levelData);

    bool IsFound(const std::string& word) const;
    HintFlags* FindHintFlags(const std::string& word);
    const HintFlags* FindHintFlags(const std::string& word) const;

private:
    void Initialize(const LevelData& levelData);
    void InitializeHintIndices(const LevelData& levelData);
    void InitializeCharacterGrid(const LevelData& levelData);
    SaveList SaveHintIndices() const;
    SaveList SaveCharacterGrid() const;
    void LoadSavedFoundWords(const JsonNode& json);
    void LoadSavedHintIndices(const JsonNode& json);
    void LoadSavedCharacterGrid(const JsonNode& json);
    void AddHintEntry(std::string word, HintFlags flags);
};

}  // namespace Lexiweave
