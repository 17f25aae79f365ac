#pragma once
// The three hints the player buys with coins, each revealing letters of the level being played:
// the single hint (the earliest unrevealed letter over all words, the shorter word first), the
// multi hint (several letters at random) and the target hint (armed first, then the letter of the
// tile the player taps). A revealed letter is recorded, shown by the board, and completes words
// and the level as a spelled word does.

#include "game/content/ActiveLevel.h"
#include "game/content/WordData.h"

namespace Lexiweave {

class GameController;

class HintShop {
public:
    explicit HintShop(GameController& game) : game(game) {}
    HintShop(const HintShop&) = delete;
    HintShop& operator=(const HintShop&) = delete;

    void ShowHint();
    void ShowMultiHint();
    void TogglePlayerSelectingHint();
    void EndPlayerSelectingHint();
    bool PlayerSelectingHint() const { return playerSelectingHint; }

    // A tap on a board tile (for the list board: the word's index and the letter's).
    void OnWordGridCellClicked(int row, int col);

    // The next letter position to reveal in the word, or -1.
    int GetHintIndex(const ActiveLevel& level, const WordData& levelWordData) const;

private:
    void ShowHint(ActiveLevel& level);
    void ShowMultiHint(ActiveLevel& level, int numberOfHints);
    void ShowMultiHintForGrid(ActiveLevel& level, int numberOfHints);
    void ShowMultiHintForList(ActiveLevel& level, int numberOfHints);
    void ShowLetterForHint(ActiveLevel& level, const WordData& levelWordData, int letterIndex);
    void ShowLetterForTargetHint(const WordData& wordData, int letterIndex);
    // Pays the price; false (with the not-enough-coins popup) when the balance is short.
    bool BuyHint(int price, const char* analyticsSuffix);
    // One more hint paid for in the level being played (its history line counts them).
    void CountHint();
    void LogHintEvent(const ActiveLevel& level, const char* analyticsSuffix);

    GameController& game;
    bool playerSelectingHint = false;
};

}  // namespace Lexiweave
