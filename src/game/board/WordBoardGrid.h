#pragma once
// The crossword layout: a grid of square slots, one tile on every slot a word covers. Crossing
// words share the tile at their crossing.

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/foundation/ObjectPool.h"
#include "game/board/WordBoard.h"

namespace Lexiweave {

class WordBoardGrid : public WordBoard {
public:
    float maxCellSize = 200.0f;
    float cellSpacing = 10.0f;
    // The tile the tile pool copies (carries a WordBoardCell).
    engine::Ref<engine::SceneObject> cellTemplate;

    void Initialize() override;
    void Setup(ActiveLevel& level) override;
    void Clear() override;

    float GridCellSize() const { return gridCellSize; }
    engine::SceneObject* BoardContainer() const { return boardContainer.Get(); }
    // The slot at (row, col) after Setup.
    engine::SceneObject* CellPlacement(int row, int col) const;
    // The tile at (row, col), or none where no word covers the position.
    WordBoardCell* CellAt(int row, int col) const;

    void VisitRefs(engine::RefVisitor& v) override { v(cellTemplate)(host); }

protected:
    std::vector<WordBoardCell*> GetWordGridCells(const WordData& wordData) override;

private:
    void SizeBoard(const LevelData& levelData);
    void CreateCellPlacements(const LevelData& levelData);
    void CreateWordGridCells(ActiveLevel& level);
    void CreateEmptyWordGridCellsList(const LevelData& levelData);
    void CreateWordGridCells(ActiveLevel& level, const WordData& wordData);
    WordBoardCell* CreateWordGridCell(int row, int col);

    std::unique_ptr<ObjectPool> cellPlacementPool;
    std::unique_ptr<ObjectPool> wordBoardCellPool;
    engine::Ref<engine::SceneObject> boardContainer;
    float gridCellSize = 0.0f;
    std::vector<std::vector<engine::Ref<engine::SceneObject>>> cellPlacements;
    std::vector<std::vector<engine::Ref<WordBoardCell>>> wordBoardCells;
};

}  // namespace Lexiweave
