/*
 * Reads one word of a level from JSON, adding its board position and coin letters only for grid
 * levels.
 */
#include "content/WordData.h"

namespace Lexiweave {

WordData::WordData(const JsonNode& levelWordJson, LevelDataType levelType) {
    word = levelWordJson["word"].AsString();
    awardCoins = levelWordJson["awardCoins"].AsBool();
    if (levelType != LevelDataType::Grid) return;

    isVerticalOnBoard = levelWordJson["vertical"].AsBool();
    boardRowStartIndex = levelWordJson["rowIndex"].AsInt();
    boardColStartIndex = levelWordJson["colIndex"].AsInt();
    const int length = static_cast<int>(word.size());
    if (isVerticalOnBoard) {
        // The end is inclusive, hence the minus one: a start at row 2 with 4 letters ends at row
        // 5.
        boardRowEndIndex = boardRowStartIndex + length - 1;
        boardColEndIndex = boardColStartIndex;
    } else {
        boardRowEndIndex = boardRowStartIndex;
        boardColEndIndex = boardColStartIndex + length - 1;
    }
    // Created even when no indices follow, so a grid word has a list, possibly empty, while other
    // words have none.
    coinIndices.emplace();
    for (const JsonNode& index : levelWordJson["coinIndices"].AsArray()) coinIndices->push_back(index.AsInt());
}

}  // namespace Lexiweave
