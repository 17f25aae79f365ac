#pragma once
// Tints a row's graphics with its pack's colour, keeping each graphic's own alpha.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace Lexiweave {

inline void TintWithPackColor(const std::vector<engine::Ref<engine::Graphic>>& graphics, engine::Color color) {
    for (const auto& ref : graphics) {
        if (engine::Graphic* g = ref.Get()) g->SetColor(color.WithAlpha(g->GetColor().a));
    }
}

}  // namespace Lexiweave
