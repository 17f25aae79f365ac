#pragma once
// The main scene "Main_Grid": the game screen with its board, wheel and feedback, the game
// controller and the components it works with.

#include <optional>
#include <string>

#include "engine/core/Forward.h"

namespace Lexiweave {

inline constexpr const char* kMainGridSceneName = "Main_Grid";

struct MainGridOptions {
    // The content folder (content.json, levels/, words.txt).
    std::string contentDir;
    // The level to open; none for the one after the last completed level.
    std::optional<int> level;
    // The day whose daily puzzle to open ("" for today's); none for none.
    std::optional<std::string> daily;
};

void BuildMainGridScene(engine::Scene& scene, const MainGridOptions& options);
// With the options of this run (AppOptions).
void BuildMainGridScene(engine::Scene& scene);

}  // namespace Lexiweave
