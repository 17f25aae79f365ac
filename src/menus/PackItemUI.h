#pragma once
// A pack's block in the pack list: the pack's name over the rows of its categories, tinted with
// the pack's colour. A click on a category row reaches OnCategorySelected with the pack and the
// category's index.

#include <any>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"
#include "framework/foundation/ObjectPool.h"
#include "game/content/PackInfo.h"

namespace Lexiweave {

class PackItemUI : public engine::Component {
public:
    engine::Ref<engine::TextLabel> displayNameText;
    engine::Ref<engine::SceneObject> categoryListContainer;
    std::vector<engine::Ref<engine::Graphic>> coloredGraphics;
    std::function<void(PackInfo*, int)> OnCategorySelected;

    // Fills the block with one row per category, taken from the category-row pool.
    void Setup(PackInfo& packInfo, ObjectPool& categoryItemUIPool);

    void VisitRefs(engine::RefVisitor& v) override;

private:
    void OnCategoryItemClicked(int index, const std::any& data);
};

}  // namespace Lexiweave
