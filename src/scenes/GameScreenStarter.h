#pragma once
// Starts the level the game screen opens with: the one asked for on the command line, or the
// one after the last completed level.

#include <optional>

#include "engine/core/Component.h"

namespace Lexiweave {

class GameScreenStarter : public engine::Component {
public:
    // The level asked for; none for the next unplayed one.
    std::optional<int> requestedLevel;

    // The level to start: the request when it names a level of the game, otherwise (with a
    // warning for a bad request) the level after the last completed one, or the last level
    // once every level is done.
    static int ChooseLevel(std::optional<int> requested, int lastCompleted, int levelCount);

    void OnStart() override;
};

}  // namespace Lexiweave
