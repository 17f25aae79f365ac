/*
 * Lays words out as a crossword, with tiles keyed by board row and column. Setup empties the
 * board, creates the tiles and their coins, and last replays saved progress over them.
 */
#include "board/WordBoardGrid.h"

#include "game/GameController.h"

namespace Lexiweave {

// Cell i belongs to letter i, which hint and coin indices rely on. A vertical word of three
// letters starting at (2, 4) gives (2, 4), (3, 4) and (4, 4).
std::vector<WordBoard::CellKey> WordBoardGrid::GetWordGridCells(const WordData& wordData) const {
    std::vector<CellKey> cells;
    const int length = static_cast<int>(wordData.Word().size());
    for (int i = 0; i < length; ++i) {
        if (wordData.IsVerticalOnBoard()) {
            cells.emplace_back(wordData.BoardRowStartIndex() + i, wordData.BoardColStartIndex());
        } else {
            cells.emplace_back(wordData.BoardRowStartIndex(), wordData.BoardColStartIndex() + i);
        }
    }
    return cells;
}

void WordBoardGrid::Setup(ActiveLevel& level) {
    ResetTiles();
    // A completed level shows no coins; a tile that got a coin from an earlier word keeps it.
    GameController* game = GameController::Instance();
    const bool completed = game != nullptr && game->IsLevelCompleted(*level.levelData);
    for (const WordData& word : level.levelData->Words()) {
        std::vector<CellKey> cells = GetWordGridCells(word);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // Creates the tile on first use, even on a completed level; a crossing word gets the
            // existing one.
            Tile& tile = tiles[cells[i]];
            if (!tile.hasCoin && !completed && word.CoinIndices()) {
                for (int index : *word.CoinIndices()) {
                    if (index == static_cast<int>(i)) tile.hasCoin = true;
                }
            }
        }
    }
    ShowFoundWords(level);
}

}  // namespace Lexiweave
