#include "menus/GameScreenStarter.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "framework/ads/AdControllerMax.h"
#include "framework/ui/ScreenManager.h"
#include "game/puzzle/GameController.h"

namespace Lexiweave {

int GameScreenStarter::ChooseLevel(std::optional<int> requested, int lastCompleted, int levelCount) {
    if (levelCount <= 0) return 0;
    if (requested) {
        if (*requested >= 1 && *requested <= levelCount) return *requested;
        engine::Log::Warning("[GameScreen] There is no level " + std::to_string(*requested) + " (levels 1 to " +
                             std::to_string(levelCount) + "); starting the next level to play instead");
    }
    return std::clamp(lastCompleted + 1, 1, levelCount);
}

void GameScreenStarter::OnStart() {
    if (requestedLevel) StartRoutine(OpenRequestedLevel());
}

engine::Routine GameScreenStarter::OpenRequestedLevel() {
    // The screens show the home screen on their first frame; the game screen goes over it, so the
    // back key returns there.
    auto homeShown = [] {
        const ScreenManager* screens = ScreenManager::Exists() ? ScreenManager::Instance() : nullptr;
        return screens && screens->CurrentScreen() != nullptr;
    };
    co_await engine::WaitUntil(homeShown);
    GameController* game = GameController::Instance();
    if (!game) co_return;
    const int level = ChooseLevel(requestedLevel, game->LastCompletedLevelNumber(), game->LastLevelNumber());
    if (level <= 0) co_return;
    // The game screen opens on a level, which is the player's start of play for the ads.
    if (AdControllerMax* ads = AdControllerMax::Instance()) ads->_GameStart();
    game->StartLevel(level);
    ScreenManager::Instance()->Show("game");
}

}  // namespace Lexiweave
