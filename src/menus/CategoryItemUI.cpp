/*
 * Fills a category's row from its data and from the game controller's view of its progress. Setup
 * writes the name and level range, picks the marks, blocks clicks on a locked category and tints
 * the graphics with the pack's color.
 */
#include "menus/CategoryItemUI.h"

#include "engine/ui/TextLabel.h"
#include "game/puzzle/GameController.h"
#include "menus/ListTint.h"

namespace Lexiweave {

void CategoryItemUI::VisitRefs(engine::RefVisitor& v) {
    ClickableListItem::VisitRefs(v);
    v(categoryNameText)(numberOfLevelsText)(playIcon)(lockedIcon)(completedIcon);
    for (auto& g : coloredGraphics) v(g);
}

std::string CategoryItemUI::LevelRangeText(const CategoryInfo& categoryInfo) {
    const auto& levels = categoryInfo.LevelDatas();
    // Must come first: front() and back() are undefined on an empty list.
    if (levels.empty()) return "THERE ARE NO LEVELS IN THIS CATEGORY!";
    return "Levels " + std::to_string(levels.front().GameLevelNumber) + " - " +
           std::to_string(levels.back().GameLevelNumber);
}

void CategoryItemUI::Setup(const PackInfo& packInfo, const CategoryInfo& categoryInfo) {
    if (categoryNameText) categoryNameText->SetText(categoryInfo.displayName);
    if (numberOfLevelsText) numberOfLevelsText->SetText(LevelRangeText(categoryInfo));
    const GameController* game = GameController::Instance();
    // Without a game controller both flags are false, so the row shows the play mark and stays
    // clickable.
    const bool locked = game && game->IsCategoryLocked(categoryInfo);
    const bool completed = game && game->IsCategoryCompleted(categoryInfo);
    if (playIcon) playIcon->SetActive(!locked && !completed);
    if (lockedIcon) lockedIcon->SetActive(locked);
    if (completedIcon) completedIcon->SetActive(completed);
    if (engine::Button* button = UIButton()) button->interactable = !locked;
    TintWithPackColor(coloredGraphics, packInfo.color);
}

}  // namespace Lexiweave
