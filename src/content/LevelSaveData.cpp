/*
 * Holds the progress on one level: found words, hinted letters, the character grid and the
 * extra-word count. It starts either fresh from the level data or restored from saved JSON. Save
 * writes the same four keys that LoadSave reads, so a key or its format has to change on both
 * sides together. Hint entries go through AddHintEntry on both paths, which keeps each word
 * unique.
 */
#include "content/LevelSaveData.h"

#include <algorithm>
#include <stdexcept>

namespace Lexiweave {

LevelSaveData::LevelSaveData(const LevelData& levelData) { Initialize(levelData); }

LevelSaveData::LevelSaveData(const JsonNode& savedData) { LoadSave(savedData); }

void LevelSaveData::Initialize(const LevelData& levelData) {
    InitializeHintIndices(levelData);
    // Other level types keep an empty character grid, which is also saved as an empty list.
    if (levelData.LevelType() == LevelData::Type::Grid) InitializeCharacterGrid(levelData);
}

void LevelSaveData::AddHintEntry(std::string word, HintFlags flags) {
    // A level (or a saved record) that repeats a word is broken content, not something to merge.
    if (FindHintFlags(word) != nullptr) {
        throw std::invalid_argument("An item with the same key has already been added. Key: " + word);
    }
    hintIndicesUsed.emplace_back(std::move(word), std::move(flags));
}

void LevelSaveData::InitializeHintIndices(const LevelData& levelData) {
    // One flag per letter, all unset, so a word of four letters starts with four false values.
    for (const WordData& word : levelData.Words()) AddHintEntry(word.Word(), HintFlags(word.Word().size(), false));
}

void LevelSaveData::InitializeCharacterGrid(const LevelData& levelData) {
    const int rows = levelData.BoardRows();
    const int cols = levelData.BoardCols();
    // A negative column count is raised to zero, as the cast would otherwise ask for an enormous
    // row.
    for (int r = 0; r < rows; ++r) characterGrid.emplace_back(static_cast<std::size_t>(std::max(cols, 0)), NoWordCell);
    for (const WordData& word : levelData.Words()) {
        int row = word.BoardRowStartIndex();
        int col = word.BoardColStartIndex();
        // The end indices are inclusive and one axis stays fixed: a horizontal word in row 1 from
        // column 2 to 4 marks three cells. An empty word ends before it starts and marks none.
        while (row <= word.BoardRowEndIndex() && col <= word.BoardColEndIndex()) {
            // Checked access, so a word that leaves the grid throws std::out_of_range instead of
            // writing outside it.
            characterGrid.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(col)) = HiddenCell;
            if (word.IsVerticalOnBoard()) ++row; else ++col;
        }
    }
}

SaveMap LevelSaveData::Save() const {
    SaveMap map;
    SaveList found;
    found.reserve(foundWords.size());
    for (const auto& w : foundWords) found.emplace_back(w);
    map.Add("found_words", std::move(found));
    map.Add("hint_indices", SaveHintIndices());
    map.Add("character_grid", SaveCharacterGrid());
    map.Add("extra_words", extraWords);
    return map;
}

SaveList LevelSaveData::SaveHintIndices() const {
    SaveList list;
    list.reserve(hintIndicesUsed.size());
    // Saved as a list of key and value entries, which keeps the order of the words.
    for (const auto& [word, flags] : hintIndicesUsed) {
        SaveMap entry;
        entry.Add("key", word);
        SaveList values;
        values.reserve(flags.size());
        for (bool f : flags) values.emplace_back(f);
        entry.Add("value", std::move(values));
        list.emplace_back(std::move(entry));
    }
    return list;
}

SaveList LevelSaveData::SaveCharacterGrid() const {
    SaveList rows;
    rows.reserve(characterGrid.size());
    for (const auto& row : characterGrid) {
        SaveList cells;
        cells.reserve(row.size());
        // Cells are stored as character codes, which LoadSavedCharacterGrid casts back to
        // char16_t.
        for (char16_t c : row) cells.emplace_back(static_cast<int>(c));
        rows.emplace_back(std::move(cells));
    }
    return rows;
}

void LevelSaveData::LoadSave(const JsonNode& json) {
    LoadSavedFoundWords(json["found_words"]);
    LoadSavedHintIndices(json["hint_indices"]);
    LoadSavedCharacterGrid(json["character_grid"]);
    extraWords = json["extra_words"].AsInt();
}

void LevelSaveData::LoadSavedFoundWords(const JsonNode& json) {
    foundWords.clear();
    for (const JsonNode& w : json.AsArray()) foundWords.push_back(w.AsString());
}

void LevelSaveData::LoadSavedHintIndices(const JsonNode& json) {
    hintIndicesUsed.clear();
    for (const JsonNode& entry : json.AsArray()) {
        HintFlags flags;
        for (const JsonNode& f : entry["value"].AsArray()) flags.push_back(f.AsBool());
        // A word repeated in the save throws here, just as one repeated in a level does.
        AddHintEntry(entry["key"].AsString(), std::move(flags));
    }
}

void LevelSaveData::LoadSavedCharacterGrid(const JsonNode& json) {
    characterGrid.clear();
    for (const JsonNode& rowJson : json.AsArray()) {
        // When this is reached from the JSON constructor, the exception means that no object is
        // created.
        if (!rowJson.IsArray()) throw std::invalid_argument("character_grid row is not an array");
        std::vector<char16_t> row;
        row.reserve(rowJson.Count());
        for (const JsonNode& cell : rowJson.AsArray()) row.push_back(static_cast<char16_t>(cell.AsInt()));
        characterGrid.push_back(std::move(row));
    }
}

// True once a word is found, an extra word is counted or a letter is hinted. The character grid is
// not consulted, so a freshly initialised level reports false.
bool LevelSaveData::HasChanged() const {
    if (!foundWords.empty()) return true;
    if (extraWords > 0) return true;
    for (const auto& entry : hintIndicesUsed) {
        if (std::find(entry.second.begin(), entry.second.end(), true) != entry.second.end()) return true;
    }
    return false;
}

bool LevelSaveData::IsFound(const std::string& word) const {
    // Compares exactly, unlike LevelData::GetLevelWordData, which ignores case.
    return std::find(foundWords.begin(), foundWords.end(), word) != foundWords.end();
}

// Gives null for a word without an entry, which AddHintEntry uses as its test for duplicates. The
// pointer refers to the stored flags, so clearing the entries on a load invalidates it.
LevelSaveData::HintFlags* LevelSaveData::FindHintFlags(const std::string& word) {
    for (auto& entry : hintIndicesUsed) {
        if (entry.first == word) return &entry.second;
    }
    return nullptr;
}

const LevelSaveData::HintFlags* LevelSaveData::FindHintFlags(const std::string& word) const {
    // Casting const away is harmless because the other overload only searches, and the result
    // becomes const again on return.
    return const_cast<LevelSaveData*>(this)->FindHintFlags(word);
}

}  // namespace Lexiweave
