/*
 * Turns the text of one level file into a checked level, on first need rather than at load.
 * Content reads go through ParseLevelFile(), which fills the mutable fields once, sorts the words
 * and ends with Check(); what is wrong with the content ends up in one shared string, where empty
 * means playable. A level made at run time starts as awaiting, and SetContents() has to come
 * before its content is read. The lookups at the end search the sorted words one by one.
 */
#include "game/content/LevelData.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <stdexcept>

#include "framework/foundation/JsonReader.h"
#include "game/content/ContentRules.h"

namespace Lexiweave {

namespace {

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The cast matters: std::tolower is undefined for a negative value, which a plain char
        // above 127 can be.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Compares by length, then letters without case, then case, so "tea" < "Tea" < "bake". Words that
// differ only in case end up side by side, and Check() relies on that to find repeats by looking
// at neighbours alone.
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
    // Identical words must compare as not less, since std::stable_sort needs a strict ordering.
    return false;
}

void LevelData::SetSource(std::string name, std::string readProblem) {
    source = std::move(name);
    // A reason stored here makes ParseLevelFile() stop before it touches the contents; an empty
    // one leaves an earlier reason in place.
    if (!readProblem.empty()) problem = std::move(readProblem);
}

LevelData LevelData::Awaiting() {
    LevelData level;
    level.awaiting = true;
    return level;
}

void LevelData::SetContents(std::string contents) {
    if (!awaiting) throw std::logic_error("[LevelData] Level " + std::to_string(GameLevelNumber) + " has its file");
    awaiting = false;
    levelFileContents = std::move(contents);
}

void LevelData::ThrowAwaiting() const {
    throw std::logic_error("[LevelData] The puzzle of level " + std::to_string(GameLevelNumber) +
                           " is still being made");
}

const std::string& LevelData::Problem() const {
    // Answered without storing it in problem: a stored reason would outlive SetContents() and keep
    // the new file from being parsed.
    if (awaiting) {
        static const std::string kAwaiting = "its puzzle is still being made";
        return kAwaiting;
    }
    if (!isLoaded) {
        try {
            ParseLevelFile();
        } catch (const std::exception& e) {
            // Only fills a gap, so a reason ParseLevelFile() recorded before throwing is kept.
            if (problem.empty()) problem = std::string("the file is not valid JSON: ") + e.what();
        }
    }
    return problem;
}

// Returns the first broken rule, or an empty string. Expects the words already sorted and, for a
// grid, a size that has been accepted.
std::string LevelData::Check() const {
    namespace R = ContentRules;
    if (levelType != Type::Grid && levelType != Type::List) return "the level type is neither grid (0) nor list (1)";
    if (letters.empty()) return "the level has no wheel letters";
    if (letters.size() > static_cast<std::size_t>(R::kMaxLetters)) return "the level has too many wheel letters";
    if (words.empty()) return "the level has no words";
    if (words.size() > static_cast<std::size_t>(R::kMaxWords)) return "the level has too many words";
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i].Word();
        if (w.empty()) return "the level has an empty word";
        if (w.size() > static_cast<std::size_t>(R::kMaxWordLength)) return "the word " + w + " is too long";
        // Sorted without regard to case, so a repeated word stands next to itself; spelling ignores
        // case too, so "TEA" and "tea" are one word that could only ever be found once.
        if (i > 0 && EqualsIgnoreCase(words[i - 1].Word(), w)) return "the word " + w + " occurs twice";
    }
    // Positions count only on a grid, so a list level is done here.
    if (levelType != Type::Grid) return "";
    for (const WordData& word : words) {
        if (!R::WordInsideGrid(boardRows, boardCols, word.BoardRowStartIndex(), word.BoardColStartIndex(),
                               static_cast<std::int64_t>(word.Word().size()), word.IsVerticalOnBoard())) {
            return "the word " + word.Word() + " lies outside the " + std::to_string(boardRows) + " x " +
                   std::to_string(boardCols) + " grid";
        }
    }
    return "";
}

void LevelData::ParseLevelFile() const {
    // Must come before isLoaded is set; otherwise an early read would mark the level as parsed and
    // the file given later would be ignored.
    if (awaiting) ThrowAwaiting();
    // Marked first, so a broken file is tried once and not on every read.
    isLoaded = true;
    if (!problem.empty()) return;  // the file could not be read: nothing to parse
    std::shared_ptr<JsonDocument> doc;
    try {
        doc = JsonDocument::Parse(levelFileContents);
    } catch (const JsonParseError& e) {
        problem = std::string("the file is not valid JSON: ") + e.what();
        throw;
    }
    JsonNode root = doc->Root();
    if (!root.IsObject()) {
        problem = "the file does not hold a JSON object";
        return;
    }
    id = root["id"].AsString();
    // The cast accepts any integer; Check() later refuses values other than 0 and 1.
    levelType = static_cast<Type>(root["type"].AsInt());
    letters = root["letters"].AsString();
    words.clear();
    for (const JsonNode& wordJson : root["words"].AsArray()) words.emplace_back(wordJson, levelType);
    std::stable_sort(words.begin(), words.end(),
                     [](const WordData& x, const WordData& y) { return WordOrderLess(x.Word(), y.Word()); });
    if (levelType == Type::Grid) {
        // Read wide, so 1e10 is not taken for a size that fits; an impossible size leaves an empty
        // grid, never one that is allocated.
        const std::int64_t rows = root["rowCount"].AsLong();
        const std::int64_t cols = root["colCount"].AsLong();
        // problem is still empty here because of the early return above, so this assignment hides
        // no earlier reason.
        problem = ContentRules::GridSizeProblem(rows, cols);
        if (problem.empty()) {
            boardRows = static_cast<int>(rows);
            boardCols = static_cast<int>(cols);
        }
    }
    // A refused grid size skips Check(), which would otherwise measure the words against a 0 x 0
    // board.
    if (problem.empty()) problem = Check();
}

const WordData* LevelData::GetLevelWordData(const std::string& word) const {
    for (const WordData& w : Words()) {
        if (EqualsIgnoreCase(w.Word(), word)) return &w;
    }
    return nullptr;
}

// Where two words cross, the orientation decides which one is returned.
const WordData* LevelData::GetLevelWordData(bool isVertical, int rIndex, int cIndex) const {
    for (const WordData& w : Words()) {
        if (w.IsVerticalOnBoard() == isVertical && w.Covers(rIndex, cIndex)) return &w;
    }
    return nullptr;
}

// At a crossing the first word in sorted order wins, so the shorter one if their lengths differ.
// For a vertical word starting at row 2, a cell in row 4 gives letterIndex 4 - 2 = 2.
const WordData* LevelData::GetLevelWordData(int row, int col, int& letterIndex) const {
    for (const WordData& w : Words()) {
        if (w.Covers(row, col)) {
            letterIndex = w.IsVerticalOnBoard() ? row - w.BoardRowStartIndex() : col - w.BoardColStartIndex();
            return &w;
        }
    }
    letterIndex = 0;
    return nullptr;
}

}  // namespace Lexiweave
