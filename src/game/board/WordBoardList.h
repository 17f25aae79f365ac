#pragma once
// The word-list layout: one row of tiles per word, the rows spread over up to
// maxNumberOfColumns columns side by side, the whole block scaled down to fit the board.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/foundation/ObjectPool.h"
#include "game/board/WordBoard.h"

namespace Lexiweave {

class WordBoardList : public WordBoard {
public:
    int maxNumberOfColumns = 3;
    int preferredWordsPerColumn = 5;
    int spaceBetweenLetters = 5;
    int spaceBetweenRows = 10;
    int spaceBetweenColumns = 20;
    // The tile the tile pool copies (carries a WordBoardCell).
    engine::Ref<engine::SceneObject> cellTemplate;

    void Initialize() override;
    void Setup(ActiveLevel& level) override;
    void Clear() override;

    engine::SceneObject* BoardContainer() const { return boardContainer.Get(); }

    void VisitRefs(engine::RefVisitor& v) override { v(cellTemplate)(host); }

protected:
    std::vector<WordBoardCell*> GetWordGridCells(const WordData& wordData) override;

private:
    void CreateWordList(ActiveLevel& level);
    std::vector<WordBoardCell*> CreateWordBoardCells(ActiveLevel& level, int wordIndex, engine::SceneObject& parent);
    WordBoardCell* CreateWordBoardCell(engine::SceneObject& parent, char letter, bool hasCoin, engine::Color packColor);
    engine::SceneObject* CreateBoardContainer(engine::SceneObject& parent);
    engine::SceneObject* CreateColumnContainerTemplate(engine::SceneObject& parent);
    engine::SceneObject* CreateRowContainerTemplate(engine::SceneObject& parent);

    std::unique_ptr<ObjectPool> wordBoardCellPool;
    std::unique_ptr<ObjectPool> columnContainerPool;
    std::unique_ptr<ObjectPool> rowContainerPool;
    std::unique_ptr<ObjectPool> cellContainerPool;
    engine::Ref<engine::SceneObject> boardContainer;
    std::map<std::string, std::vector<engine::Ref<WordBoardCell>>> wordBoardCells;
};

}  // namespace Lexiweave
