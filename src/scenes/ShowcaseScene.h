#pragma once
// "EngineShowcase": a small screen of the engine's widgets (text, pictures, a nine-sliced panel,
// a layout, a clipped scroll list, a button with a sound and a particle burst), so the back end
// can be seen and tested before the game's own screens exist. The back key (Escape) quits.

#include "engine/core/Forward.h"

namespace Lexiweave {

inline constexpr const char* kShowcaseSceneName = "EngineShowcase";

void BuildShowcaseScene(engine::Scene& scene);

}  // namespace Lexiweave
