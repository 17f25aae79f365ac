/*
 * Builds a pack's block by taking one pooled row per category and handing each row its pack, its
 * index and a click callback. A click comes back through OnCategoryItemClicked, which unpacks the
 * pack and passes it on with the index.
 */
#include "menus/PackItemUI.h"

#include "engine/ui/TextLabel.h"
#include "game/puzzle/GameController.h"
#include "menus/CategoryItemUI.h"
#include "menus/ListTint.h"

namespace Lexiweave {

void PackItemUI::VisitRefs(engine::RefVisitor& v) {
    v(displayNameText)(categoryListContainer);
    for (auto& g : coloredGraphics) v(g);
}

void PackItemUI::Setup(PackInfo& packInfo, ObjectPool& categoryItemUIPool) {
    if (displayNameText) displayNameText->SetText(packInfo.packName);
    engine::SceneObject* container = categoryListContainer ? categoryListContainer.Get() : &Object();
    engine::Ref<PackItemUI> self(this);
    // Every category of a shipped pack; a window of the blocks past the shipped levels.
    GameController* game = GameController::Instance();
    std::vector<CategoryInfo*> categories;
    if (game) {
        categories = game->CategoriesShown(packInfo);
    } else {
        for (CategoryInfo& category : packInfo.categoryInfos) categories.push_back(&category);
    }
    for (std::size_t i = 0; i < categories.size(); ++i) {
        auto* row = categoryItemUIPool.GetObject<CategoryItemUI>(*container);
        if (!row) continue;
        row->Setup(packInfo, *categories[i]);
        // The index is the category's place in the list built above, and it keeps that value even
        // if an earlier row could not be had from the pool.
        row->SetIndex(static_cast<int>(i));
        row->SetData(&packInfo);
        row->SetOnListItemClicked([self](int index, const std::any& data) {
            if (self) self->OnCategoryItemClicked(index, data);
        });
    }
    TintWithPackColor(coloredGraphics, packInfo.color);
}

void PackItemUI::OnCategoryItemClicked(int index, const std::any& data) {
    // The type must match the PackInfo* stored by Setup; on a mismatch this form of any_cast gives
    // null instead of throwing, and the listener gets a null pack.
    PackInfo* const* pack = std::any_cast<PackInfo*>(&data);
    if (OnCategorySelected) OnCategorySelected(pack ? *pack : nullptr, index);
}

}  // namespace Lexiweave
