#include "game/content/WordData.h"

#include <algorithm>
#include <cstdint>

namespace Lexiweave {

WordData::WordData(const JsonNode& levelWordJson, LevelDataType levelType) {
    word = levelWordJson["word"].AsString();
    awardCoins = levelWordJson["awardCoins"].AsBool();
    if (levelType != LevelDataType::Grid) return;

    isVerticalOnBoard = levelWordJson["vertical"].AsBool();
    // Positions far outside any grid are held at a bound that keeps every sum below exact; such a
    // word does not fit its grid either way, and the level is refused for it.
    constexpr std::int64_t kFar = 1 << 24;
    boardRowStartIndex = static_cast<int>(std::clamp<std::int64_t>(levelWordJson["rowIndex"].AsLong(), -kFar, kFar));
    boardColStartIndex = static_cast<int>(std::clamp<std::int64_t>(levelWordJson["colIndex"].AsLong(), -kFar, kFar));
    const int length = static_cast<int>(std::min<std::size_t>(word.size(), kFar));
    if (isVerticalOnBoard) {
        boardRowEndIndex = boardRowStartIndex + length - 1;
        boardColEndIndex = boardColStartIndex;
    } else {
        boardRowEndIndex = boardRowStartIndex;
        boardColEndIndex = boardColStartIndex + length - 1;
    }
    coinIndices.emplace();
    for (const JsonNode& index : levelWordJson["coinIndices"].AsArray()) coinIndices->push_back(index.AsInt());
}

}  // namespace Lexiweave
