#pragma once
// A pack: a named, coloured group of categories in play order.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/content/CategoryInfo.h"

namespace Lexiweave {

struct PackInfo {
    std::string packName;
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<CategoryInfo> categoryInfos;
};

}  // namespace Lexiweave
