#pragma once
// What "Main_Grid" has beyond the puzzle itself: the definition card (a found word tapped on the
// board, or a word of the bonus-word book), the bonus-word book opened from the extra-words
// widget, keyboard play and the focus ring that walks the menus, swipe-back, and the comfort
// settings (text size, high contrast, colour-blind-safe palette, reduced motion) with their rows
// in the settings popup.

#include <functional>
#include <string>

#include "engine/core/Forward.h"
#include "framework/definitions/WordDefinition.h"

namespace Tallowcraft {
class PopupManager;
class ScreenManager;
class SettingsPopup;
}  // namespace Tallowcraft

namespace Lexiweave {

class ExtraWords;
class GameController;
class LetterWheel;
class SelectedLetters;
class WordBoardGrid;
class WordBoardList;

struct PlayExtrasParts {
    engine::SceneObject* root = nullptr;    // the canvas
    engine::SceneObject* popups = nullptr;  // the popup manager's object
    Tallowcraft::PopupManager* popupManager = nullptr;
    Tallowcraft::ScreenManager* screens = nullptr;
    // Not started yet: the extras hook in before it does, so their tile handler runs first.
    GameController* game = nullptr;
    WordBoardGrid* grid = nullptr;
    WordBoardList* list = nullptr;
    LetterWheel* wheel = nullptr;
    SelectedLetters* bubble = nullptr;
    ExtraWords* extraWords = nullptr;
    Tallowcraft::SettingsPopup* settings = nullptr;
};

// Builds and wires them. The game controller must not have started yet.
void AddPlayExtras(engine::Scene& scene, const PlayExtrasParts& parts);

// The definition file the card reads: the content's own, else the bundled one.
std::string DefinitionsPath();

// What the definition card looks a word up with: the file is opened on the first lookup and kept
// as long as the lookup is. The definition carries the word as it was asked.
std::function<WordDefinition(const std::string&)> DefinitionLookup();

}  // namespace Lexiweave
