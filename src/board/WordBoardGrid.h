#pragma once
// The crossword layout: one tile per covered board position, crossing words share a tile.

#include "board/WordBoard.h"

namespace Lexiweave {

class WordBoardGrid : public WordBoard {
public:
    float maxCellSize = 200.0f;
    float cellSpacing = 10.0f;

    void Initialize() override {}
    void Setup(ActiveLevel& level) override;
    void Clear() override { ResetTiles(); }

protected:
    std::vector<CellKey> GetWordGridCells(const WordData& wordData) const override;
};

}  // namespace Lexiweave
