#pragma once
// The level being played: the content it comes from and its progress record. The content is
// owned by the game controller's pack list and the record is shared with the controller's map,
// which may drop it (on completion) while the level is still shown.

#include <memory>

#include "game/content/LevelSaveData.h"
#include "game/content/PackInfo.h"

namespace Lexiweave {

struct ActiveLevel {
    PackInfo* packInfo = nullptr;
    CategoryInfo* categoryInfo = nullptr;
    LevelData* levelData = nullptr;
    std::shared_ptr<LevelSaveData> levelSaveData;

    ActiveLevel() = default;
    ActiveLevel(PackInfo* pack, CategoryInfo* category, LevelData* level)
        : packInfo(pack), categoryInfo(category), levelData(level) {}
};

}  // namespace Lexiweave
