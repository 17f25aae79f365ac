/*
 * Lays a level's words out as tiles on a grid, reusing pooled objects from level to level.
 * Initialize builds the pools and the board container and has to run before Setup, which fills
 * them for one level. Two tables indexed by row and column hold the result: one has a slot for
 * every square, the other a tile where a word runs and an empty Ref elsewhere. Words that cross
 * share the tile at the crossing, and the base class reaches a word's tiles through
 * GetWordGridCells.
 */
#include "game/board/WordBoardGrid.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "game/board/internal/BoardLayoutMath.h"

namespace Lexiweave {

using engine::LayoutRect;
using engine::SceneObject;

void WordBoardGrid::Initialize() {
    cellPlacements.clear();
    wordBoardCells.clear();
    engine::Scene& scene = GetScene();

    // An empty slot: a rect and nothing else.
    SceneObject* slotTemplate = scene.CreateObject("cell_template");
    LayoutRect::Ensure(*slotTemplate);
    slotTemplate->SetParent(&Object(), false);
    slotTemplate->SetActive(false);

    SceneObject* container = ObjectPool::CreatePoolContainer(Object(), "pool_container");
    cellPlacementPool = std::make_unique<ObjectPool>(*slotTemplate, 9, *container);
    // Checked before the template is dereferenced for the pool, so a scene set up without one
    // stops with a clear message.
    if (!cellTemplate) throw std::logic_error("[WordBoardGrid] no tile template is set");
    wordBoardCellPool = std::make_unique<ObjectPool>(*cellTemplate, 9, *container);

    SceneObject* board = scene.CreateObject("board_container");
    LayoutRect::Ensure(*board);
    board->AddComponent<engine::GridLayout>();
    board->SetParent(&Object(), false);
    board->AddComponent<engine::ContentSizeFitter>()->SetFit(engine::FitMode::PreferredSize,
                                                             engine::FitMode::PreferredSize);
    boardContainer = board;
}

// The order matters. Clear hands back the last level's objects, SizeBoard sets the cell size that
// tiles are scaled by, the slots must exist before tiles are put in them, and progress is restored
// last because looking up a word with a missing tile throws.
void WordBoardGrid::Setup(ActiveLevel& level) {
    Clear();
    SizeBoard(*level.levelData);
    CreateCellPlacements(*level.levelData);
    CreateWordGridCells(level);
    ShowFoundWords(level);
}

void WordBoardGrid::SizeBoard(const LevelData& levelData) {
    const int rows = levelData.BoardRows();
    const int cols = levelData.BoardCols();
    LayoutRect& own = LayoutRect::Ensure(Object());
    gridCellSize = BoardLayoutMath::GridCellSize(rows, cols, own.Width(), own.Height(), maxCellSize, cellSpacing);

    auto* grid = boardContainer->GetComponent<engine::GridLayout>();
    grid->SetConstraint(engine::GridLayout::Constraint::FixedColumnCount);
    // At least one column is set even for a level without any.
    grid->SetConstraintCount(std::max(cols, 1));
    grid->SetSpacing({cellSpacing, cellSpacing});
    grid->SetCellSize({gridCellSize, gridCellSize});
}

// Slots are taken row by row to match the fixed column count of the grid: with four columns, row
// 1, column 2 is the seventh slot.
void WordBoardGrid::CreateCellPlacements(const LevelData& levelData) {
    for (int r = 0; r < levelData.BoardRows(); ++r) {
        std::vector<engine::Ref<SceneObject>> row;
        for (int c = 0; c < levelData.BoardCols(); ++c) {
            SceneObject* slot = cellPlacementPool->GetObject(*boardContainer);
            slot->SetName("cell_" + std::to_string(r) + "_" + std::to_string(c));
            row.emplace_back(slot);
        }
        cellPlacements.push_back(std::move(row));
    }
}

void WordBoardGrid::CreateEmptyWordGridCellsList(const LevelData& levelData) {
    for (int r = 0; r < levelData.BoardRows(); ++r) {
        // Each row starts as empty Refs. A negative column count is raised to 0, since the cast
        // would turn it into an enormous size.
        wordBoardCells.emplace_back(static_cast<std::size_t>(std::max(levelData.BoardCols(), 0)));
    }
}

void WordBoardGrid::CreateWordGridCells(ActiveLevel& level) {
    CreateEmptyWordGridCellsList(*level.levelData);
    for (const WordData& word : level.levelData->Words()) CreateWordGridCells(level, word);
}

void WordBoardGrid::CreateWordGridCells(ActiveLevel& level, const WordData& wordData) {
    const BoardHost* game = host.Get();
    // A level completed before gets no coins on its tiles. Without a host the level counts as not
    // completed.
    const bool completed = game && game->IsLevelCompleted(*level.levelData);
    const engine::Color packColor = level.packInfo ? level.packInfo->color : engine::Color{};
    const bool darkTiles = level.categoryInfo && level.categoryInfo->darkTiles;
    const std::string& text = wordData.Word();

    // Counts letters across both loops, so it is the letter index for horizontal and vertical
    // words alike. A word in row 2 from column 3 to 6 reaches column 5 with counter 2, its third
    // letter.
    int counter = 0;
    for (int r = wordData.BoardRowStartIndex(); r <= wordData.BoardRowEndIndex(); ++r) {
        for (int c = wordData.BoardColStartIndex(); c <= wordData.BoardColEndIndex(); ++c, ++counter) {
            // At a crossing this returns the tile an earlier word made, and the lines below set it
            // up again; the letter left on it is the later word's.
            WordBoardCell* cell = CreateWordGridCell(r, c);
            if (cell->letterText && counter < static_cast<int>(text.size())) {
                cell->letterText->SetText(std::string(1, text[static_cast<std::size_t>(counter)]));
            }
            if (cell->letterBackground) cell->letterBackground->SetColor(packColor);
            if (cell->blackBG) cell->blackBG->SetActive(darkTiles);
            if (cell->whiteBG) cell->whiteBG->SetActive(!darkTiles);
            // A coin placed by one word stays when a crossing word has none at that square, while
            // a crossing word can still add one to a tile without.
            if (!cell->HasCoin()) {
                const auto& coins = wordData.CoinIndices();
                const bool onCoin = coins && std::find(coins->begin(), coins->end(), counter) != coins->end();
                cell->SetHasCoin(onCoin && !completed);
                if (cell->coinObject) cell->coinObject->SetActive(cell->HasCoin());
            }
        }
    }
}

// Creates the tile the first time a square is asked for and returns the same one afterwards. A
// position outside the board throws through at().
WordBoardCell* WordBoardGrid::CreateWordGridCell(int row, int col) {
    engine::Ref<WordBoardCell>& entry =
        wordBoardCells.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(col));
    if (!entry) {
        SceneObject& slot = *cellPlacements.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(col));
        WordBoardCell* cell = wordBoardCellPool->GetObject<WordBoardCell>(slot);
        cell->SetRow(row);
        cell->SetCol(col);
        // A pooled tile may still carry a coin from its last use, and CreateWordGridCells would
        // then skip it and leave the old coin in place.
        cell->SetHasCoin(false);
        cell->SetOnCellClicked(CellClickForwarder());
        // Without this a reused tile could still be Found, which SetWordBoardState treats as
        // final, so it would ignore every reveal in the new level.
        cell->SetState(State::Blank);

        // The tile keeps its own size and is scaled so that its larger side fills the slot.
        LayoutRect& rt = LayoutRect::Ensure(cell->Object());
        const float s = BoardLayoutMath::TileScale(gridCellSize, rt.Width(), rt.Height());
        cell->Object().localScale = engine::Vec3{s, s, 1.0f};
        RemoveTileAnimations(*cell);
        entry = cell;
    }
    return entry.Get();
}

void WordBoardGrid::Clear() {
    // The pools do not exist until Initialize has run, so calling Clear before that just empties
    // the tables.
    if (cellPlacementPool) cellPlacementPool->ReturnAllObjectsToPool();
    if (wordBoardCellPool) wordBoardCellPool->ReturnAllObjectsToPool();
    cellPlacements.clear();
    wordBoardCells.clear();
}

// Walks rows and then columns, which gives letter order for words in either direction. A missing
// tile throws, so callers may dereference the results without a check.
std::vector<WordBoardCell*> WordBoardGrid::GetWordGridCells(const WordData& wordData) {
    std::vector<WordBoardCell*> cells;
    for (int r = wordData.BoardRowStartIndex(); r <= wordData.BoardRowEndIndex(); ++r) {
        for (int c = wordData.BoardColStartIndex(); c <= wordData.BoardColEndIndex(); ++c) {
            WordBoardCell* cell = CellAt(r, c);
            if (!cell) throw std::logic_error("[WordBoardGrid] the word " + wordData.Word() + " is not on the board");
            cells.push_back(cell);
        }
    }
    return cells;
}

// Gives null outside the board instead of throwing, and for every position once Clear has emptied
// the table.
SceneObject* WordBoardGrid::CellPlacement(int row, int col) const {
    if (row < 0 || col < 0 || row >= static_cast<int>(cellPlacements.size())) return nullptr;
    const auto& r = cellPlacements[static_cast<std::size_t>(row)];
    return col < static_cast<int>(r.size()) ? r[static_cast<std::size_t>(col)].Get() : nullptr;
}

// Null means either a position outside the board or a square that no word covers.
WordBoardCell* WordBoardGrid::CellAt(int row, int col) const {
    if (row < 0 || col < 0 || row >= static_cast<int>(wordBoardCells.size())) return nullptr;
    const auto& r = wordBoardCells[static_cast<std::size_t>(row)];
    return col < static_cast<int>(r.size()) ? r[static_cast<std::size_t>(col)].Get() : nullptr;
}

}  // namespace Lexiweave
