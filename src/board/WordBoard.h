#pragma once
// Base of the two board layouts. This holds the tiles' states and the coins lying on coin tiles
// (paid once, on a tile's first live reveal), which is what the puzzle rules depend on. The tiles'
// scene objects, the reveal animations and the shake motion come with the play-surface issue; a
// shake is only recorded here.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "board/WordBoardCellState.h"
#include "content/ActiveLevel.h"
#include "engine/core/Component.h"
#include "foundation/CallbackList.h"

namespace Lexiweave {

class WordBoard : public engine::Component {
public:
    using State = WordBoardCellState;
    using CellKey = std::pair<int, int>;

    struct Tile {
        State state = State::Blank;
        bool hasCoin = false;
    };

    bool animateInCells = true;
    float animationDuration = 0.5f;
    float delayBetweenCells = 0.01f;

    // Tile clicks: (row, col) on the grid, (word index, letter index) on the list.
    CallbackList<void(int, int)> OnWordBoardCellClicked;

    virtual void Initialize() = 0;
    virtual void Setup(ActiveLevel& level) = 0;
    virtual void Clear() = 0;

    virtual void ShowWord(const WordData& levelWordData) { ShowWord(levelWordData, true, true); }
    virtual void ShowLetterForHint(const WordData& levelWordData, int index) {
        ShowLetterForHint(levelWordData, index, true, true);
    }
    virtual void ShakeWord(const WordData& levelWordData);

    // A tap on a tile reports its coordinates to the click handlers.
    void ClickCell(int row, int col) const { OnWordBoardCellClicked.Invoke(row, col); }

    const std::map<CellKey, Tile>& Tiles() const { return tiles; }
    const Tile* FindTile(int row, int col) const;
    // Words revealed by ShowWord, in order (restored words included).
    const std::vector<std::string>& ShownWords() const { return shownWords; }
    const std::vector<std::string>& ShakenWords() const { return shakenWords; }

protected:
    virtual std::vector<CellKey> GetWordGridCells(const WordData& wordData) const = 0;

    void ShowFoundWords(ActiveLevel& level);
    void ShowWord(const WordData& levelWordData, bool animate, bool awardCoins);
    void ShowLetterForHint(const WordData& levelWordData, int index, bool animate, bool awardCoins);
    void SetWordBoardState(Tile& tile, State state);
    void AwardCoins(int coinTileCount);
    void ResetTiles();

    std::map<CellKey, Tile> tiles;

private:
    std::vector<std::string> shownWords;
    std::vector<std::string> shakenWords;
};

}  // namespace Lexiweave
