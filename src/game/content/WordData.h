#pragma once
// One target word of a level and where it sits on the board.

#include <optional>
#include <string>
#include <vector>

#include "framework/foundation/JsonReader.h"
#include "game/content/LevelDataType.h"

namespace Lexiweave {

class WordData {
public:
    WordData() = default;
    // Reads one word object of a level file; board placement only for grid levels.
    WordData(const JsonNode& levelWordJson, LevelDataType levelType);

    const std::string& Word() const { return word; }
    bool AwardCoins() const { return awardCoins; }
    bool IsVerticalOnBoard() const { return isVerticalOnBoard; }
    int BoardRowStartIndex() const { return boardRowStartIndex; }
    int BoardColStartIndex() const { return boardColStartIndex; }
    int BoardRowEndIndex() const { return boardRowEndIndex; }
    int BoardColEndIndex() const { return boardColEndIndex; }
    // Letter positions carrying coins; absent for list levels.
    const std::optional<std::vector<int>>& CoinIndices() const { return coinIndices; }

    // True when the word's cell rectangle holds (row, col).
    bool Covers(int row, int col) const {
        return boardRowStartIndex <= row && row <= boardRowEndIndex && boardColStartIndex <= col &&
               col <= boardColEndIndex;
    }

private:
    std::string word;
    bool awardCoins = false;
    bool isVerticalOnBoard = false;
    int boardRowStartIndex = 0;
    int boardColStartIndex = 0;
    int boardRowEndIndex = 0;
    int boardColEndIndex = 0;
    std::optional<std::vector<int>> coinIndices;
};

}  // namespace Lexiweave
