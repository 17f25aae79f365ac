#pragma once
// A category of a pack: its look, its prize and its level files in play order.

#include <string>
#include <vector>

#include "framework/foundation/TextAsset.h"
#include "game/content/LevelData.h"

namespace Lexiweave {

struct CategoryInfo {
    // Picture name (no extension) relative to the content folder; "" for none.
    std::string background;
    // Name of the particle template laid over the game screen; "" for none.
    std::string particleEffect;
    bool darkTiles = false;
    std::string displayName;
    int coinsAwarded = 0;
    std::vector<TextAsset> levelFiles;

    // Built from levelFiles at start-up, same order and count.
    std::vector<LevelData>& LevelDatas() { return levelDatas; }
    const std::vector<LevelData>& LevelDatas() const { return levelDatas; }
    void SetLevelDatas(std::vector<LevelData> datas) { levelDatas = std::move(datas); }

private:
    std::vector<LevelData> levelDatas;
};

}  // namespace Lexiweave
