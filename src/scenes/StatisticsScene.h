#pragma once
// The statistics screen of "Main_Grid": a title, the totals and the four plots on cards in a list
// that scrolls (each card a stop for the keyboard's focus ring), the home screen's StatsButton and
// the settings' row that open it.

#include <functional>

#include "engine/core/Forward.h"

namespace Tallowcraft {
class Screen;
class SettingsPopup;
}  // namespace Tallowcraft

namespace Lexiweave {

class GameController;
class StatisticsScreen;

namespace StatisticsScene {

inline constexpr const char* kScreenId = "statistics";

struct Parts {
    Tallowcraft::Screen* screen = nullptr;
    StatisticsScreen* statistics = nullptr;
};
// `packs` captions are made for the time-by-pack plot, one a pack of the content; the title goes
// in `topBar`, where it shows over high contrast's band.
Parts Build(engine::Scene& scene, engine::SceneObject* screens, engine::SceneObject* topBar, GameController& game,
            int packs);

// The home screen's round StatsButton; `open` shows the screen. Returns the button's object.
engine::SceneObject* AddHomeButton(engine::Scene& scene, engine::SceneObject* home, std::function<void()> open);
// A "Statistics" row at the foot of the settings card (under the comfort rows), which closes the
// popup and shows the screen.
void AddSettingsRow(engine::Scene& scene, Tallowcraft::SettingsPopup& settings, std::function<void()> open);

}  // namespace StatisticsScene
}  // namespace Lexiweave
