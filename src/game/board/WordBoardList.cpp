/*
 * Builds a board that shows a level's words as rows of tiles stacked in columns. Initialize
 * prepares templates and four object pools, and Setup then takes objects out of the pools, nested
 * as board container, column, row, holder and tile. A map from word to tiles, filled during Setup
 * and emptied by Clear, lets GetWordGridCells find a word's tiles without searching the scene.
 * Initialize must run before a Setup with words, since the pools and the board container come from
 * there.
 */
#include "game/board/WordBoardList.h"

#include <stdexcept>

#include "engine/core/Scene.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/VerticalLayout.h"
#include "framework/ui/ScaleToFit.h"
#include "game/board/internal/BoardLayoutMath.h"

namespace Lexiweave {

using engine::LayoutRect;
using engine::SceneObject;

namespace {
SceneObject* NewChild(SceneObject& parent, const std::string& name) {
    SceneObject* obj = parent.GetScene().CreateObject(name);
    LayoutRect::Ensure(*obj);
    obj->SetParent(&parent, false);
    return obj;
}
}  // namespace

void WordBoardList::Initialize() {
    wordBoardCells.clear();
    SceneObject* columnTemplate = CreateColumnContainerTemplate(Object());
    SceneObject* rowTemplate = CreateRowContainerTemplate(Object());
    SceneObject* holderTemplate = NewChild(Object(), "cell_template");
    // Templates only serve as originals for the pools.
    columnTemplate->SetActive(false);
    rowTemplate->SetActive(false);
    holderTemplate->SetActive(false);

    SceneObject* container = ObjectPool::CreatePoolContainer(Object(), "pool_container");
    // The tile pool dereferences cellTemplate on the next line, so a missing template has to stop
    // the setup here.
    if (!cellTemplate) throw std::logic_error("[WordBoardList] no tile template is set");
    wordBoardCellPool = std::make_unique<ObjectPool>(*cellTemplate, 10, *container);
    columnContainerPool = std::make_unique<ObjectPool>(*columnTemplate, 10, *container);
    rowContainerPool = std::make_unique<ObjectPool>(*rowTemplate, 10, *container);
    cellContainerPool = std::make_unique<ObjectPool>(*holderTemplate, 10, *container);
    boardContainer = CreateBoardContainer(Object());
}

SceneObject* WordBoardList::CreateColumnContainerTemplate(SceneObject& parent) {
    SceneObject* obj = NewChild(parent, "column_container_template");
    auto* layout = obj->AddComponent<engine::VerticalLayout>();
    // The spacing is read once, when the template is made. A later change to spaceBetweenRows has
    // no effect until Initialize runs again.
    layout->SetSpacing(static_cast<float>(spaceBetweenRows));
    layout->SetChildControlSize(true, true);
    layout->SetChildForceExpand(false, false);
    return obj;
}

SceneObject* WordBoardList::CreateRowContainerTemplate(SceneObject& parent) {
    SceneObject* obj = NewChild(parent, "row_container_template");
    auto* layout = obj->AddComponent<engine::HorizontalLayout>();
    layout->SetSpacing(static_cast<float>(spaceBetweenLetters));
    // The row leaves its children's sizes alone and only places them, so the size that
    // CreateWordBoardCell gives each holder decides the tile pitch.
    layout->SetChildControlSize(false, false);
    layout->SetChildForceExpand(false, false);
    return obj;
}

SceneObject* WordBoardList::CreateBoardContainer(SceneObject& parent) {
    SceneObject* obj = NewChild(parent, "board_container");
    obj->AddComponent<ScaleToFit>();
    auto* layout = obj->AddComponent<engine::HorizontalLayout>();
    layout->SetSpacing(static_cast<float>(spaceBetweenColumns));
    layout->SetChildControlSize(true, true);
    layout->SetChildForceExpand(true, true);
    // The container's size follows its columns, so more or longer words make a larger block for
    // ScaleToFit to work on.
    obj->AddComponent<engine::ContentSizeFitter>()->SetFit(engine::FitMode::PreferredSize,
                                                           engine::FitMode::PreferredSize);
    return obj;
}

void WordBoardList::Setup(ActiveLevel& level) {
    // The order matters: old tiles go back before new ones are taken, and the map must be filled
    // before ShowFoundWords, because looking up a word throws until then.
    Clear();
    CreateWordList(level);
    ShowFoundWords(level);
}

void WordBoardList::CreateWordList(ActiveLevel& level) {
    const int wordCount = static_cast<int>(level.levelData->Words().size());
    // With the default limits, 11 words give the counts 4, 4 and 3: words 0 to 3 fill the first
    // column, 4 to 7 the second and 8 to 10 the third.
    const std::vector<int> perColumn =
        BoardLayoutMath::ListColumnCounts(wordCount, maxNumberOfColumns, preferredWordsPerColumn);
    int wordIndex = 0;
    for (int count : perColumn) {
        SceneObject* column = columnContainerPool->GetObject(*boardContainer);
        for (int k = 0; k < count && wordIndex < wordCount; ++k, ++wordIndex) {
            SceneObject* row = rowContainerPool->GetObject(*column);
            std::vector<WordBoardCell*> cells = CreateWordBoardCells(level, wordIndex, *row);
            const std::string& text = level.levelData->Words()[static_cast<std::size_t>(wordIndex)].Word();
            // Words of a list level are distinct; a second entry would hide the first one's tiles.
            if (wordBoardCells.count(text) != 0) {
                throw std::logic_error("[WordBoardList] the word " + text + " is listed twice");
            }
            auto& refs = wordBoardCells[text];
            for (WordBoardCell* c : cells) refs.emplace_back(c);
        }
    }
}

std::vector<WordBoardCell*> WordBoardList::CreateWordBoardCells(ActiveLevel& level, int wordIndex,
                                                                SceneObject& parent) {
    const WordData& wordData = level.levelData->Words()[static_cast<std::size_t>(wordIndex)];
    const engine::Color packColor = level.packInfo ? level.packInfo->color : engine::Color{};
    std::vector<WordBoardCell*> cells;
    const std::string& text = wordData.Word();
    // Each byte of the word becomes one tile, so a word must use one byte per letter.
    for (std::size_t i = 0; i < text.size(); ++i) {
        WordBoardCell* cell = CreateWordBoardCell(parent, text[i], wordData.AwardCoins(), packColor);
        // The row number is the word's index in the level, not its place within a column. With
        // columns of 4 and 3 words, word 5 is second in the second column but its tiles still
        // carry row 5.
        cell->SetRow(wordIndex);
        cell->SetCol(static_cast<int>(i));
        cell->SetOnCellClicked(CellClickForwarder());
        cells.push_back(cell);
    }
    return cells;
}

WordBoardCell* WordBoardList::CreateWordBoardCell(SceneObject& parent, char letter, bool hasCoin,
                                                  engine::Color packColor) {
    // The row lays out the holder, not the tile, so moving or scaling a tile inside its holder
    // does not shift the neighbouring letters.
    SceneObject* holder = cellContainerPool->GetObject(parent);
    WordBoardCell* cell = wordBoardCellPool->GetObject<WordBoardCell>(*holder);
    LayoutRect& tileRect = LayoutRect::Ensure(cell->Object());
    // The row lays the holders out by the tile's own size.
    LayoutRect::Ensure(*holder).SetSizeDelta(tileRect.Size());
    if (cell->letterText) cell->letterText->SetText(std::string(1, letter));
    if (cell->letterBackground) cell->letterBackground->SetColor(packColor);
    // A pooled tile may still carry the state, coin and animations of an earlier word, so all of
    // them are set afresh before it is handed out.
    cell->SetState(State::Blank);
    cell->SetHasCoin(hasCoin);
    if (cell->coinObject) cell->coinObject->SetActive(hasCoin);
    RemoveTileAnimations(*cell);
    return cell;
}

void WordBoardList::Clear() {
    for (ObjectPool* pool :
         {wordBoardCellPool.get(), cellContainerPool.get(), rowContainerPool.get(), columnContainerPool.get()}) {
        // The pools are null until Initialize has run, and Clear may be called before that.
        if (pool) pool->ReturnAllObjectsToPool();
    }
    // Entries left behind would point at returned tiles, and setting up the same level again would
    // fail the duplicate check in CreateWordList.
    wordBoardCells.clear();
}

std::vector<WordBoardCell*> WordBoardList::GetWordGridCells(const WordData& wordData) {
    auto it = wordBoardCells.find(wordData.Word());
    // A word that was not laid out is a caller's error and throws, rather than giving an empty
    // list. The tiles found come back in letter order.
    if (it == wordBoardCells.end()) {
        throw std::out_of_range("[WordBoardList] the word " + wordData.Word() + " is not on the board");
    }
    std::vector<WordBoardCell*> cells;
    for (const auto& ref : it->second) cells.push_back(ref.Get());
    return cells;
}

}  // namespace Lexiweave
