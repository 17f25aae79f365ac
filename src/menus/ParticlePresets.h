#pragma once
// The categories' weather: ready-made ambient effects for a full-screen overlay, by the names the
// content gives them: "snow", "bubbles", "leaves", "petals", "rain" and "sparkles". A preset sets every emission and over-life value of an effect
// and gives it a small sprite of its own, drawn in code; the effect's rect is the area the
// particles fill, its pivot in the middle.

#include <string>
#include <vector>

#include "engine/anim/ParticleEffect.h"

namespace Lexiweave {

class ParticlePresets {
public:
    static const std::vector<std::string>& Names();
    static bool Has(const std::string& name);
    // Sets up fx for an area of this size (layout units); false, leaving fx alone, for an
    // unknown name.
    static bool Apply(engine::ParticleEffect& fx, const std::string& name, engine::Vec2 area);
};

}  // namespace Lexiweave
