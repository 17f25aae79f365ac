/*
 * Parses a level's JSON text into its fields and answers word lookups by text or by board
 * position. The words are sorted once while parsing, and the lookups scan them in that order and
 * return the first match. They return pointers into the word list, which parsing again would
 * invalidate.
 */
#include "content/LevelData.h"

#include <algorithm>
#include <cctype>

#include "foundation/JsonReader.h"

namespace Lexiweave {

namespace {

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Shorter words come first, then letters decide regardless of case, and lower case goes before
// upper only to break a tie: "to", "cat", "Cat", "dog".
bool LevelData::WordOrderLess(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return a.size() < b.size();
    for (std::size_t i = 0; i < a.size(); ++i) {
        int la = std::tolower(static_cast<unsigned char>(a[i]));
        int lb = std::tolower(static_cast<unsigned char>(b[i]));
        if (la != lb) return la < lb;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        bool aLower = std::islower(static_cast<unsigned char>(a[i])) != 0;
        bool bLower = std::islower(static_cast<unsigned char>(b[i])) != 0;
        if (aLower != bLower) return aLower;
        return a[i] < b[i];
    }
    // Identical words are not less than each other, which the sort requires of its comparison.
    return false;
}

void LevelData::ParseLevelFile() const {
    // Marked first, so a broken file is tried once and not on every read.
    isLoaded = true;
    auto doc = JsonDocument::Parse(levelFileContents);
    JsonNode root = doc->Root();
    id = root["id"].AsString();
    levelType = static_cast<Type>(root["type"].AsInt());
    letters = root["letters"].AsString();
    words.clear();
    for (const JsonNode& wordJson : root["words"].AsArray()) words.emplace_back(wordJson, levelType);
    // This order also sets the rows of the list board, which keys its tiles by word index.
    std::stable_sort(words.begin(), words.end(),
                     [](const WordData& x, const WordData& y) { return WordOrderLess(x.Word(), y.Word()); });
    if (levelType == Type::Grid) {
        boardRows = root["rowCount"].AsInt();
        boardCols = root["colCount"].AsInt();
    }
}

const WordData* LevelData::GetLevelWordData(const std::string& word) const {
    for (const WordData& w : Words()) {
        if (EqualsIgnoreCase(w.Word(), word)) return &w;
    }
    return nullptr;
}

const WordData* LevelData::GetLevelWordData(bool isVertical, int rIndex, int cIndex) const {
    for (const WordData& w : Words()) {
        // The direction picks between two words that cross at the same cell.
        if (w.IsVerticalOnBoard() == isVertical && w.Covers(rIndex, cIndex)) return &w;
    }
    return nullptr;
}

const WordData* LevelData::GetLevelWordData(int row, int col, int& letterIndex) const {
    for (const WordData& w : Words()) {
        if (w.Covers(row, col)) {
            // The letter index is the distance from the word's start: for a vertical word starting
            // at row 2, row 4 is letter 2.
            letterIndex = w.IsVerticalOnBoard() ? row - w.BoardRowStartIndex() : col - w.BoardColStartIndex();
            return &w;
        }
    }
    letterIndex = 0;
    return nullptr;
}

}  // namespace Lexiweave
