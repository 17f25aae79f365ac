#pragma once
// One letter tile of a word board: hidden, shown by a hint, or part of a found word.

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"
#include "engine/ui/PointerEvents.h"
#include "framework/ui/UIComponentBase.h"
#include "game/board/WordBoardCellState.h"

namespace Lexiweave {

class WordBoardCell : public UIComponentBase, public engine::IPointerClickHandler {
public:
    using State = WordBoardCellState;

    // Light background, shown for light categories; dark background for dark ones.
    engine::Ref<engine::SceneObject> whiteBG;
    engine::Ref<engine::SceneObject> blackBG;
    engine::Ref<engine::TextLabel> letterText;
    // The plate behind the letter, tinted with the pack colour; shown only when found.
    engine::Ref<engine::Image> letterBackground;
    engine::Ref<engine::Image> letterShadow;
    // The coin marker; coin flights start from its rect.
    engine::Ref<engine::SceneObject> coinObject;
    engine::Color normalTextColor{1, 1, 1, 1};
    engine::Color foundTextColor{1, 1, 1, 1};

    int Row() const { return row; }
    void SetRow(int value) { row = value; }
    int Col() const { return col; }
    void SetCol(int value) { col = value; }
    bool HasCoin() const { return hasCoin; }
    void SetHasCoin(bool value) { hasCoin = value; }
    State CurrentState() const { return currentState; }
    const std::function<void(int, int)>& OnCellClicked() const { return onCellClicked; }
    void SetOnCellClicked(std::function<void(int, int)> cb) { onCellClicked = std::move(cb); }

    // Applies the look of a state at once.
    void SetState(State state);
    // The tile's button: reports (Row, Col) when a click callback is set.
    void OnClick();
    // The tile is its own button (a click is a release over the tile it was pressed on), so
    // every copy of the template reports its own clicks.
    void OnPointerClick(engine::PointerEventData&) override { OnClick(); }
    void VisitRefs(engine::RefVisitor& v) override {
        v(whiteBG)(blackBG)(letterText)(letterBackground)(letterShadow)(coinObject);
    }

private:
    int row = 0;
    int col = 0;
    bool hasCoin = false;
    State currentState = State::Blank;
    std::function<void(int, int)> onCellClicked;
};

}  // namespace Lexiweave
