#pragma once
// Base of the two board layouts: everything that does not depend on the layout. It reveals
// found words and hinted letters with their animations, restores saved progress without them,
// pays the coins lying on coin tiles (once per tile, on its first live reveal) and shakes and
// flashes a word spelled a second time, so the player sees where it is.

#include <vector>

#include "engine/anim/Easing.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Forward.h"
#include "framework/foundation/CallbackList.h"
#include "framework/foundation/Wallet.h"
#include "framework/ui/UIComponentBase.h"
#include "game/board/BoardHost.h"
#include "game/board/WordBoardCell.h"
#include "game/content/ActiveLevel.h"
#include "game/content/WordData.h"

namespace Tallowcraft {
class UIAnimation;
}

namespace Lexiweave {

class WordBoard : public UIComponentBase {
public:
    using State = WordBoardCellState;

    // Master switch of the reveal animations.
    bool animateInCells = true;
    float animationDuration = 0.5f;
    // Extra start delay per letter position when a whole word is revealed.
    float delayBetweenCells = 0.01f;
    // Easing of every reveal animation (a straight line until the scene sets one).
    engine::Curve animationCurve = engine::Curve::Linear();
    // A word spelled again lights up: its plates start this far towards flashColor and come back
    // over flashDuration.
    engine::Color flashColor{1, 1, 1, 1};
    float flashAmount = 0.6f;
    float flashDuration = 0.45f;

    // The game this board answers to and the wallet its coin tiles pay into; the game controller
    // sets both when it initialises the board. Without a wallet coin tiles pay nothing.
    engine::Ref<BoardHost> host;
    engine::Ref<Tallowcraft::Wallet> wallet;

    // Tile clicks: (row, col) on the grid, (word index, letter index) on the list.
    CallbackList<void(int, int)> OnWordBoardCellClicked;

    virtual void Initialize() = 0;
    virtual void Setup(ActiveLevel& level) = 0;
    virtual void Clear() = 0;

    // Live reveals: animated, and coin tiles pay their coin.
    void ShowWord(const WordData& levelWordData) { ShowWord(levelWordData, true, true); }
    void ShowLetterForHint(const WordData& levelWordData, int index) {
        ShowLetterForHint(levelWordData, index, true, true);
    }
    // Starts the shake and the flash of the word's tiles and returns at once.
    void ShakeWord(const WordData& levelWordData);

    // The word's tiles in letter order. The word must be on the board.
    std::vector<WordBoardCell*> WordCells(const WordData& wordData) { return GetWordGridCells(wordData); }

protected:
    virtual std::vector<WordBoardCell*> GetWordGridCells(const WordData& wordData) = 0;

    // Restores saved progress: found words and hinted letters, without animation or coins.
    void ShowFoundWords(ActiveLevel& level);
    void ShowWord(const WordData& levelWordData, bool animate, bool awardCoins);
    void ShowLetterForHint(const WordData& levelWordData, int index, bool animate, bool awardCoins);
    engine::Routine ShakeWordOnBoard(WordData levelWordData);
    void FlashWord(const WordData& levelWordData);
    void SetWordBoardState(WordBoardCell& wordBoardCell, State state, bool animate, float startDelay);
    void AnimateCell(WordBoardCell& wordBoardCell, State fromState, State toState, float startDelay);
    void FadeInLetterText(WordBoardCell& wordBoardCell, float startDelay);
    void FadeInLetterBackground(WordBoardCell& wordBoardCell, float startDelay);
    void ScaleLetterText(WordBoardCell& wordBoardCell, float startDelay);
    void FadeLetterTextColor(WordBoardCell& wordBoardCell, engine::Color fromColor, engine::Color toColor,
                             float startDelay);
    void SetupAndPlay(Tallowcraft::UIAnimation& anim, float startDelay);
    void AwardCoins(const std::vector<engine::LayoutRect*>& coinsToAward);

    // The click callback a layout gives each tile it sets up.
    std::function<void(int, int)> CellClickForwarder();
    // Removes the animations an earlier use of a pooled tile may have left on it.
    static void RemoveTileAnimations(WordBoardCell& cell);
};

}  // namespace Lexiweave
