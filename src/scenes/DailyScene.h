#pragma once
// The daily puzzle in "Main_Grid": the "daily" screen (a day's card) and the "calendar" screen, the
// home screen's Daily button with the streak, the popup of a solved day, the game screen's short
// wait for a puzzle still being made, and the daily puzzles themselves, made last so that their
// record comes after every other record of the save.

#include <optional>
#include <string>

#include "engine/core/Forward.h"
#include "framework/ui/Screen.h"

namespace Tallowcraft {
class Popup;
class PopupManager;
}  // namespace Tallowcraft

namespace Lexiweave {

class CalendarScreen;
class DailyPuzzles;
class DailyScreen;
class GameController;

namespace DailyScene {

inline constexpr const char* kPopupId = "daily_complete";

struct Screens {
    Tallowcraft::Screen* daily = nullptr;
    Tallowcraft::Screen* calendar = nullptr;
    DailyScreen* card = nullptr;
    CalendarScreen* month = nullptr;
};
// The two screens, for the screen manager's list; the Daily button goes on the home screen.
Screens BuildScreens(engine::Scene& scene, engine::SceneObject* screens, engine::SceneObject* home);

// Call before the popup manager starts (its popups are initialised then).
Tallowcraft::Popup* BuildCompletePopup(engine::Scene& scene, engine::SceneObject* popupsParent);

// The game screen's short wait, over the board and the wheel (hidden until a level waits).
engine::SceneObject* BuildPuzzleWait(engine::Scene& scene, engine::SceneObject* gameScreen);

// The daily puzzles, after everything else of the scene. With `openDay` ("" for today) the game
// opens that day's puzzle once the screens are up.
DailyPuzzles* AddDailyPuzzles(engine::Scene& scene, GameController& game, const Screens& screens,
                              const std::optional<std::string>& openDay);

}  // namespace DailyScene
}  // namespace Lexiweave
