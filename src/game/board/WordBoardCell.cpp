/*
 * Paints a tile from its state and passes its clicks on with the tile's grid position.
 */
#include "game/board/WordBoardCell.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace Lexiweave {

void WordBoardCell::OnClick() {
    if (onCellClicked) onCellClicked(row, col);
}

void WordBoardCell::SetState(State state) {
    currentState = state;
    const bool found = state == State::Found;
    if (letterBackground) letterBackground->Object().SetActive(found);
    if (letterShadow) letterShadow->Object().SetActive(found);
    if (letterText) {
        const engine::Color& rgb = found ? foundTextColor : normalTextColor;
        letterText->SetColor(rgb.WithAlpha(state == State::Blank ? 0.0f : 1.0f));
    }
    // A reveal hides the coin marker, but going back to Blank does not show it again; whoever sets
    // the tile up must do that.
    if ((state == State::Hint || found) && hasCoin && coinObject) coinObject->SetActive(false);
}

}  // namespace Lexiweave
