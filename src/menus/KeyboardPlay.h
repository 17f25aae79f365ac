#pragma once
// Play with the keyboard on the game screen: letters select on the wheel (the next unused one of
// a repeated letter), Backspace takes the last one off, Enter submits, Escape cancels the letters
// (and is the back key when none are selected), Space shuffles, 1, 2 and 3 are the single, multi
// and target hints. While a target hint waits for its tile, the arrow keys move a ring over the
// tiles it can reveal and Enter picks the one under the ring. Keys it has no use for go on to the
// menus' focus ring.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputRouter.h"
#include "framework/ui/FocusNavigator.h"

namespace Lexiweave {

class GameController;
class LetterWheel;
class WordBoard;
class WordBoardCell;

class KeyboardPlay : public engine::Component {
public:
    engine::Ref<GameController> game;
    engine::Ref<LetterWheel> wheel;
    engine::Ref<WordBoard> grid;
    engine::Ref<WordBoard> list;
    // Lends its ring to the target-hint cursor.
    engine::Ref<FocusNavigator> focus;
    std::string gameScreenId = "game";
    // Above the focus ring's keys.
    int keyPriority = 10;

    // The game screen is up with nothing over it.
    bool Active() const;
    bool HandleKey(const engine::KeyEvent& key);
    // The tile the target-hint cursor is on (none while no target hint waits).
    WordBoardCell* Cursor() const { return cursor.Get(); }
    // The tiles a target hint can reveal now, in reading order.
    std::vector<WordBoardCell*> HintableCells() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;
    void VisitRefs(engine::RefVisitor& v) override { v(game)(wheel)(grid)(list)(focus)(cursor); }

private:
    void MoveCursor(engine::Vec2 direction);
    void ShowCursor();

    engine::Ref<WordBoardCell> cursor;
    bool cursorShown = false;
    int keyHandler = 0;
};

}  // namespace Lexiweave
