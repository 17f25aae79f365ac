#pragma once
// The word-list layout: one row of tiles per word, tiles keyed by (word index, letter index).

#include "board/WordBoard.h"

namespace Lexiweave {

class WordBoardList : public WordBoard {
public:
    void Initialize() override {}
    void Setup(ActiveLevel& level) override;
    void Clear() override {
        ResetTiles();
        words = nullptr;
    }

protected:
    std::vector<CellKey> GetWordGridCells(const WordData& wordData) const override;

private:
    const std::vector<WordData>* words = nullptr;
};

}  // namespace Lexiweave
