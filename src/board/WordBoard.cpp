/*
 * Keeps the state of the board tiles and turns revealed words and hints into state changes and
 * coin payouts. A layout subclass maps a word to its cells through GetWordGridCells, and the
 * reveal methods then work on the tiles at those keys. ShowFoundWords replays saved progress
 * through the same methods, but with payment switched off.
 */
#include "board/WordBoard.h"

#include <algorithm>

#include "game/GameController.h"
#include "ui/CoinController.h"

namespace Lexiweave {

const WordBoard::Tile* WordBoard::FindTile(int row, int col) const {
    auto it = tiles.find({row, col});
    return it == tiles.end() ? nullptr : &it->second;
}

void WordBoard::ResetTiles() {
    tiles.clear();
    shownWords.clear();
    shakenWords.clear();
}

void WordBoard::ShakeWord(const WordData& levelWordData) { shakenWords.push_back(levelWordData.Word()); }

void WordBoard::SetWordBoardState(Tile& tile, State state) {
    // A found tile never changes again.
    if (tile.state == State::Found) return;
    tile.state = state;
}

void WordBoard::ShowWord(const WordData& levelWordData, bool /*animate*/, bool awardCoins) {
    int coins = 0;
    for (const CellKey& key : GetWordGridCells(levelWordData)) {
        // Indexing adds a blank, coinless tile when the key is not on the board yet.
        Tile& tile = tiles[key];
        // Counted before the state changes, since only a Blank tile pays; one already opened by a
        // hint adds nothing here.
        if (awardCoins && tile.hasCoin && tile.state == State::Blank) ++coins;
        SetWordBoardState(tile, State::Found);
    }
    shownWords.push_back(levelWordData.Word());
    if (coins > 0) AwardCoins(coins);
}

void WordBoard::ShowLetterForHint(const WordData& levelWordData, int index, bool /*animate*/, bool awardCoins) {
    std::vector<CellKey> cells = GetWordGridCells(levelWordData);
    // The checked access throws std::out_of_range for an index past the word, and for a negative
    // one, which the cast turns into a huge value.
    Tile& tile = tiles[cells.at(static_cast<std::size_t>(index))];
    if (awardCoins && tile.hasCoin && tile.state == State::Blank && CoinController::Exists()) AwardCoins(1);
    SetWordBoardState(tile, State::Hint);
}

void WordBoard::AwardCoins(int coinTileCount) {
    GameController* game = GameController::Instance();
    if (game == nullptr) return;
    // Read before the coins are given, because the counter animation needs both the old and the
    // new total.
    int before = game->Coins();
    game->GiveCoins(coinTileCount, true);
    if (CoinController* counter = CoinController::Instance()) {
        counter->AnimateCoinsBoardCoins(before, game->Coins(), coinTileCount);
    }
}

void WordBoard::ShowFoundWords(ActiveLevel& level) {
    const LevelSaveData& save = *level.levelSaveData;
    for (const WordData& word : level.levelData->Words()) {
        if (save.IsFound(word.Word())) {
            ShowWord(word, false, false);
            continue;
        }
        // Reached only for words not yet found, as a found word has already opened all its tiles.
        if (const auto* flags = save.FindHintFlags(word.Word())) {
            for (std::size_t i = 0; i < flags->size(); ++i) {
                if ((*flags)[i]) ShowLetterForHint(word, static_cast<int>(i), false, false);
            }
        }
    }
}

}  // namespace Lexiweave
