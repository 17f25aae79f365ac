/*
 * Lays words out as rows, with tiles keyed by word index and letter index. Setup remembers the
 * level's word list, and GetWordGridCells searches it by text to find a word's row.
 */
#include "board/WordBoardList.h"

#include <stdexcept>

namespace Lexiweave {

std::vector<WordBoard::CellKey> WordBoardList::GetWordGridCells(const WordData& wordData) const {
    if (words != nullptr) {
        for (std::size_t w = 0; w < words->size(); ++w) {
            // The match is exact, including case, and the first equal word gives the row.
            if ((*words)[w].Word() != wordData.Word()) continue;
            std::vector<CellKey> cells;
            for (std::size_t i = 0; i < wordData.Word().size(); ++i)
                cells.emplace_back(static_cast<int>(w), static_cast<int>(i));
            return cells;
        }
    }
    throw std::invalid_argument("[WordBoardList] The word " + wordData.Word() + " is not on the board");
}

void WordBoardList::Setup(ActiveLevel& level) {
    ResetTiles();
    // Set before ShowFoundWords, whose lookups throw while this is null. It points into the level
    // data, which must therefore outlive its use here.
    words = &level.levelData->Words();
    for (std::size_t w = 0; w < words->size(); ++w) {
        // A word that awards coins carries one on every letter.
        const WordData& word = (*words)[w];
        for (std::size_t i = 0; i < word.Word().size(); ++i) {
            tiles[{static_cast<int>(w), static_cast<int>(i)}].hasCoin = word.AwardCoins();
        }
    }
    ShowFoundWords(level);
}

}  // namespace Lexiweave
