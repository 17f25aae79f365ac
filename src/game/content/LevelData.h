#pragma once
// One level: the text of its level file, parsed the first time its content is needed, and the
// level's place in the pack/category hierarchy with its three running numbers.

#include <string>
#include <vector>

#include "game/content/LevelDataType.h"
#include "game/content/WordData.h"

namespace Lexiweave {

class LevelData {
public:
    using Type = LevelDataType;

    LevelData() = default;
    explicit LevelData(std::string contents) : levelFileContents(std::move(contents)) {}

    // A level the game makes as it runs: its place in the game is known before its puzzle, whose
    // file comes later (SetContents). Until then it cannot be played and reading its content is
    // a broken precondition.
    static LevelData Awaiting();
    bool AwaitsContents() const { return awaiting; }
    // The file of an awaiting level, once; throws std::logic_error for a level that has one.
    void SetContents(std::string contents);

    // Parsing properties: the file is parsed on the first read of any of them.
    const std::string& Id() const {
        EnsureParsed();
        return id;
    }
    Type LevelType() const {
        EnsureParsed();
        return levelType;
    }
    const std::string& Letters() const {
        EnsureParsed();
        return letters;
    }
    const std::vector<WordData>& Words() const {
        EnsureParsed();
        return words;
    }
    int BoardRows() const {
        EnsureParsed();
        return boardRows;
    }
    int BoardCols() const {
        EnsureParsed();
        return boardCols;
    }
    bool IsLoaded() const { return isLoaded; }

    // Where the level came from (its path in the content folder), for messages.
    const std::string& Source() const { return source; }
    // Names the level's file; a file that could not be read is given with the reason.
    void SetSource(std::string name, std::string readProblem = "");
    // Why the level cannot be played (a file that is missing, not JSON, or breaks the content
    // rules: no words, a repeated word, a word outside its grid, an impossible grid); empty when
    // it can. Parses the file if that has not happened yet, and never throws.
    const std::string& Problem() const;
    bool IsPlayable() const { return Problem().empty(); }

    int PackIndex = 0;
    int CategoryIndex = 0;
    int LevelIndex = 0;
    int GameLevelNumber = 0;
    int PackLevelNumber = 0;
    int CategoryLevelNumber = 0;

    // The first word equal to word ignoring letter case, or nullptr.
    const WordData* GetLevelWordData(const std::string& word) const;
    // The first word of the given orientation whose cells hold (rIndex, cIndex), or nullptr.
    const WordData* GetLevelWordData(bool isVertical, int rIndex, int cIndex) const;
    // The first word of either orientation holding (row, col); letterIndex is the cell's
    // position in that word (0 when nothing is found).
    const WordData* GetLevelWordData(int row, int col, int& letterIndex) const;

    // Word order of a level: shorter words first, then an alphabetical order that ignores case
    // first and puts lower case before upper case on a tie, as a reader of a word list expects.
    static bool WordOrderLess(const std::string& a, const std::string& b);

private:
    void EnsureParsed() const {
        if (!isLoaded) ParseLevelFile();
    }
    [[noreturn]] void ThrowAwaiting() const;
    void ParseLevelFile() const;
    std::string Check() const;

    std::string levelFileContents;
    mutable bool isLoaded = false;
    mutable std::string id;
    mutable Type levelType = Type::Grid;
    mutable std::string letters;
    mutable std::vector<WordData> words;
    mutable int boardRows = 0;
    mutable int boardCols = 0;
    std::string source;
    mutable std::string problem;
    bool awaiting = false;
};

}  // namespace Lexiweave
