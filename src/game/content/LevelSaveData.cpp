/*
 * Keeps a player's progress in one level: the words found, a hint flag for each letter, the
 * board's cells and a count of extra words. A new record is filled from LevelData, while a stored
 * one comes in through Restore, which checks the JSON's shape before the loading constructor reads
 * it. FitToLevel then compares a loaded record with the level and fills in missing hint entries.
 * Save and AppendJson write the same four fields that LoadSave reads, so a key changed in one must
 * change in all three and in ShapeProblem.
 */
#include "game/content/LevelSaveData.h"

#include <algorithm>
#include <stdexcept>

#include "framework/foundation/Utilities.h"

namespace Lexiweave {

LevelSaveData::LevelSaveData(const LevelData& levelData) { Initialize(levelData); }

// Does not run ShapeProblem itself, and throws on a repeated hint word or a grid row that is not
// an array; Restore turns both into a message.
LevelSaveData::LevelSaveData(const JsonNode& savedData) { LoadSave(savedData); }

// Both steps append, so this expects an empty record: a second run with the same level would throw
// in AddHintEntry at its first word. Levels of another type than Grid keep characterGrid empty.
void LevelSaveData::Initialize(const LevelData& levelData) {
    InitializeHintIndices(levelData);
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
    // One flag per char of the word, all off: a word of five starts with five false flags.
    // FitToLevel refuses a record where this length differs.
    for (const WordData& word : levelData.Words()) AddHintEntry(word.Word(), HintFlags(word.Word().size(), false));
}

void LevelSaveData::InitializeCharacterGrid(const LevelData& levelData) {
    const int rows = levelData.BoardRows();
    const int cols = levelData.BoardCols();
    // A negative width counts as 0, since the cast would otherwise turn it into a huge size.
    for (int r = 0; r < rows; ++r) characterGrid.emplace_back(static_cast<std::size_t>(std::max(cols, 0)), NoWordCell);
    for (const WordData& word : levelData.Words()) {
        int row = word.BoardRowStartIndex();
        int col = word.BoardColStartIndex();
        // Only one index moves, so the loop ends when that one passes its end: a horizontal word
        // in row 2, columns 1 to 3, marks (2,1), (2,2) and (2,3) and stops at column 4. A cell
        // where words cross is simply marked twice.
        while (row <= word.BoardRowEndIndex() && col <= word.BoardColEndIndex()) {
            // The checked at() makes a word that runs off the board throw instead of writing
            // outside the grid; a negative index becomes a huge one and throws too.
            characterGrid.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(col)) = HiddenCell;
            if (word.IsVerticalOnBoard()) ++row;
            else ++col;
        }
    }
}

SaveMap LevelSaveData::Save() const {
    SaveMap map(4);
    SaveList found;
    found.reserve(foundWords.size());
    for (const auto& w : foundWords) found.emplace_back(w);
    map.Add("found_words", std::move(found));
    map.Add("hint_indices", SaveHintIndices());
    map.Add("character_grid", SaveCharacterGrid());
    map.Add("extra_words", extraWords);
    return map;
}

// Writes straight to text what Save builds as a map, adding to whatever out already holds.
void LevelSaveData::AppendJson(std::string& out) const {
    out += "{\"found_words\":[";
    for (std::size_t i = 0; i < foundWords.size(); ++i) {
        if (i) out.push_back(',');
        Utilities::AppendJsonString(out, foundWords[i]);
    }
    out += "],\"hint_indices\":[";
    for (std::size_t i = 0; i < hintIndicesUsed.size(); ++i) {
        if (i) out.push_back(',');
        out += "{\"key\":";
        Utilities::AppendJsonString(out, hintIndicesUsed[i].first);
        out += ",\"value\":[";
        const HintFlags& flags = hintIndicesUsed[i].second;
        for (std::size_t k = 0; k < flags.size(); ++k) {
            if (k) out.push_back(',');
            out += flags[k] ? "true" : "false";
        }
        out += "]}";
    }
    out += "],\"character_grid\":[";
    for (std::size_t r = 0; r < characterGrid.size(); ++r) {
        if (r) out.push_back(',');
        out.push_back('[');
        const auto& row = characterGrid[r];
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c) out.push_back(',');
            // Cells go out as numeric character codes, so a cell holding 'A' is written as 65.
            Utilities::AppendJsonInt(out, row[c]);
        }
        out.push_back(']');
    }
    out += "],\"extra_words\":";
    Utilities::AppendJsonInt(out, extraWords);
    out.push_back('}');
}

SaveList LevelSaveData::SaveHintIndices() const {
    SaveList list;
    list.reserve(hintIndicesUsed.size());
    for (const auto& [word, flags] : hintIndicesUsed) {
        SaveMap entry(2);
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
        rows.emplace_back(SaveIntList(row.begin(), row.end()));
    }
    return rows;
}

void LevelSaveData::LoadSave(const JsonNode& json) {
    LoadSavedFoundWords(json["found_words"]);
    LoadSavedHintIndices(json["hint_indices"]);
    LoadSavedCharacterGrid(json["character_grid"]);
    // A negative count is raised to 0, so -3 loads as 0.
    extraWords = std::max(0, json["extra_words"].AsInt());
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
        // Going through AddHintEntry makes a saved record that lists a word twice throw.
        AddHintEntry(entry["key"].AsString(), std::move(flags));
    }
}

void LevelSaveData::LoadSavedCharacterGrid(const JsonNode& json) {
    characterGrid.clear();
    for (const JsonNode& rowJson : json.AsArray()) {
        if (!rowJson.IsArray()) throw std::invalid_argument("character_grid row is not an array");
        std::vector<char16_t> row;
        row.reserve(rowJson.Count());
        for (const JsonNode& cell : rowJson.AsArray()) row.push_back(static_cast<char16_t>(cell.AsInt()));
        characterGrid.push_back(std::move(row));
    }
}

// Returns null with the reason in problem, or the record with problem empty. The try is still
// needed after the shape check, which does not look for repeated hint words.
std::shared_ptr<LevelSaveData> LevelSaveData::Restore(const JsonNode& savedData, std::string& problem) {
    problem = ShapeProblem(savedData);
    if (!problem.empty()) return nullptr;
    try {
        return std::make_shared<LevelSaveData>(savedData);
    } catch (const std::exception& e) {
        problem = e.what();
        return nullptr;
    }
}

// Reports the first mismatch, or an empty string. An absent field passes; only one that exists
// must have the right type.
std::string LevelSaveData::ShapeProblem(const JsonNode& data) {
    if (!data.IsObject()) return "the record is not an object";
    const JsonNode found = data["found_words"];
    if (found.Exists()) {
        if (!found.IsArray()) return "found_words is not a list";
        for (const JsonNode& w : found.AsArray()) {
            if (!w.IsString()) return "found_words holds a value that is not a text";
        }
    }
    const JsonNode hints = data["hint_indices"];
    if (hints.Exists()) {
        if (!hints.IsArray()) return "hint_indices is not a list";
        for (const JsonNode& entry : hints.AsArray()) {
            if (!entry.IsObject() || !entry["key"].IsString() || !entry["value"].IsArray()) {
                return "hint_indices holds an entry that is not a word with a list of flags";
            }
        }
    }
    const JsonNode grid = data["character_grid"];
    if (grid.Exists()) {
        if (!grid.IsArray()) return "character_grid is not a list";
        for (const JsonNode& row : grid.AsArray()) {
            if (!row.IsArray()) return "character_grid holds a row that is not a list";
            for (const JsonNode& cell : row.AsArray()) {
                if (!cell.IsNumber()) return "character_grid holds a cell that is not a number";
                const double code = cell.AsDouble();
                // Checked before loading narrows the number to char16_t, where 65601 would wrap
                // round to 65 and pass for an 'A'.
                if (code < 0 || code > 0xFFFF) return "character_grid holds a cell that is not a character code";
            }
        }
    }
    const JsonNode extra = data["extra_words"];
    if (extra.Exists() && !extra.IsNumber()) return "extra_words is not a number";
    return "";
}

// Returns why the record does not belong to this level, or an empty string. Hint entries are added
// before the grid is checked, so a record refused for its grid may already have gained some.
std::string LevelSaveData::FitToLevel(const LevelData& levelData) {
    const auto& words = levelData.Words();
    for (const auto& entry : hintIndicesUsed) {
        const std::string& key = entry.first;
        const HintFlags& flags = entry.second;
        auto it = std::find_if(words.begin(), words.end(), [&key](const WordData& w) { return w.Word() == key; });
        if (it == words.end()) return "hint flags for " + key + ", which the level does not have";
        if (flags.size() != key.size()) return "hint flags of " + key + " do not match its length";
    }
    for (const WordData& word : words) {
        if (FindHintFlags(word.Word()) == nullptr) {
            // A level word without an entry gets one: all true if it was already found, otherwise
            // all false. The lookup just above rules out a duplicate.
            hintIndicesUsed.emplace_back(word.Word(), HintFlags(word.Word().size(), IsFound(word.Word())));
        }
    }
    if (levelData.LevelType() != LevelData::Type::Grid) return "";

    const int rows = levelData.BoardRows();
    const int cols = levelData.BoardCols();
    // Negative sizes count as 0 here too, matching the grid InitializeCharacterGrid builds.
    if (characterGrid.size() != static_cast<std::size_t>(std::max(rows, 0))) return "a grid of another height";
    for (const auto& row : characterGrid) {
        if (row.size() != static_cast<std::size_t>(std::max(cols, 0))) return "a grid of another width";
    }
    for (const WordData& word : words) {
        for (std::size_t i = 0; i < word.Word().size(); ++i) {
            // Letter i lies i cells along the word's direction: from a start at (1,4), letter 2 is
            // at (3,4) if vertical and (1,6) if horizontal.
            const int r =
                word.IsVerticalOnBoard() ? word.BoardRowStartIndex() + static_cast<int>(i) : word.BoardRowStartIndex();
            const int c =
                word.IsVerticalOnBoard() ? word.BoardColStartIndex() : word.BoardColStartIndex() + static_cast<int>(i);
            if (r < 0 || c < 0 || r >= rows || c >= cols) return "the word " + word.Word() + " lies outside the grid";
            const char16_t cell = characterGrid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            // Going through unsigned char keeps a byte above 127 from being sign-extended where
            // char is signed: 0xE9 would become 0xFFE9.
            const auto letter = static_cast<char16_t>(static_cast<unsigned char>(word.Word()[i]));
            // A revealed cell where two words cross must match the letter of both, as each word is
            // checked in turn.
            if (cell != HiddenCell && cell != letter) return "a cell of " + word.Word() + " holds another letter";
        }
    }
    return "";
}

// The grid is not consulted: only a found word, an extra word or a set hint flag counts as
// progress.
bool LevelSaveData::HasChanged() const {
    if (!foundWords.empty()) return true;
    if (extraWords > 0) return true;
    for (const auto& entry : hintIndicesUsed) {
        if (std::find(entry.second.begin(), entry.second.end(), true) != entry.second.end()) return true;
    }
    return false;
}

bool LevelSaveData::IsFound(const std::string& word) const {
    return std::find(foundWords.begin(), foundWords.end(), word) != foundWords.end();
}

// Null when the word has no entry. The pointer leads into hintIndicesUsed, so use it before
// entries are added or cleared.
LevelSaveData::HintFlags* LevelSaveData::FindHintFlags(const std::string& word) {
    for (auto& entry : hintIndicesUsed) {
        if (entry.first == word) return &entry.second;
    }
    return nullptr;
}

const LevelSaveData::HintFlags* LevelSaveData::FindHintFlags(const std::string& word) const {
    // Without the cast the call would pick this same const overload and recurse forever. The other
    // overload only reads, and the result becomes const again on return.
    return const_cast<LevelSaveData*>(this)->FindHintFlags(word);
}

}  // namespace Lexiweave
