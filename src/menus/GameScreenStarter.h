#pragma once
// Opens the game screen on the level asked for on the command line (--level), once the screens
// have shown the home screen; without a request the game starts on the home screen.

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Lexiweave {

class GameScreenStarter : public engine::Component {
public:
    // The level asked for; none to start on the home screen.
    std::optional<int> requestedLevel;

    // The level to start: the request when it names a level of the game, otherwise (with a
    // warning for a bad request) the level after the last completed one, or the last level
    // once every level is done.
    static int ChooseLevel(std::optional<int> requested, int lastCompleted, int levelCount);

    void OnStart() override;

private:
    engine::Routine OpenRequestedLevel();
};

}  // namespace Lexiweave
