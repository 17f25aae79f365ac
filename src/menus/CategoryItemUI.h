#pragma once
// A category's row in the pack list: its name, its range of level numbers and one of three
// marks (play, locked, completed). A locked category cannot be clicked.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"
#include "game/content/PackInfo.h"
#include "menus/ClickableListItem.h"

namespace Lexiweave {

class CategoryItemUI : public ClickableListItem {
public:
    engine::Ref<engine::TextLabel> categoryNameText;
    engine::Ref<engine::TextLabel> numberOfLevelsText;
    engine::Ref<engine::SceneObject> playIcon;
    engine::Ref<engine::SceneObject> lockedIcon;
    engine::Ref<engine::SceneObject> completedIcon;
    std::vector<engine::Ref<engine::Graphic>> coloredGraphics;

    void Setup(const PackInfo& packInfo, const CategoryInfo& categoryInfo);

    // "Levels a - b", or the empty-category caption.
    static std::string LevelRangeText(const CategoryInfo& categoryInfo);

    void VisitRefs(engine::RefVisitor& v) override;
};

}  // namespace Lexiweave
