#include "menus/UIController.h"

#include "game/GameController.h"

namespace Lexiweave {

void UIController::OnNewLevelStarted() {
    GameController* game = GameController::Instance();
    if (game == nullptr || game->CurrentActiveLevel() == nullptr) return;
    const ActiveLevel& level = *game->CurrentActiveLevel();
    selectedPack = level.packInfo;
    selectedCategory = level.categoryInfo;
    if (levelText) levelText->SetText("Level " + std::to_string(level.levelData->GameLevelNumber));
    UpdateUI();
}

void UIController::UpdateUI() {
    GameController* game = GameController::Instance();
    if (game == nullptr) return;
    if (!game->IsLastLevelInGameCompleted() && playButtonText) {
        playButtonText->SetText("Play Level " + std::to_string(game->LastCompletedLevelNumber() + 1));
    }
    UpdatePackListItems();
    UpdateLevelListItems();
}

void UIController::UpdatePackListItems() {
    packRows.clear();
    GameController* game = GameController::Instance();
    if (game == nullptr) return;
    for (const PackInfo& pack : game->PackInfos()) {
        packRows.push_back({pack.packName, game->IsPackLocked(pack), game->IsPackCompleted(pack)});
        for (const CategoryInfo& category : pack.categoryInfos) {
            packRows.push_back(
                {category.displayName, game->IsCategoryLocked(category), game->IsCategoryCompleted(category)});
        }
    }
}

void UIController::UpdateLevelListItems() {
    levelRows.clear();
    GameController* game = GameController::Instance();
    if (game == nullptr || selectedPack == nullptr || selectedCategory == nullptr) return;
    for (const LevelData& level : selectedCategory->LevelDatas()) {
        levelRows.push_back(
            {std::to_string(level.CategoryLevelNumber), game->IsLevelLocked(level), game->IsLevelCompleted(level)});
    }
}

void UIController::OnGameReset(int gamePoints, int lastCompletedLevelNumber) {
    if (gamePointsText) gamePointsText->SetText(std::to_string(gamePoints));
    if (playButtonText) playButtonText->SetText("Play Level " + std::to_string(lastCompletedLevelNumber + 1));
    UpdatePackListItems();
    UpdateLevelListItems();
    if (engine::SceneObject* button = playButton.Get(); button != nullptr && !button->ActiveSelf()) {
        button->SetActive(true);
    }
}

void UIController::UpdatePlayerSelectingHint() {
    GameController* game = GameController::Instance();
    hintSelectOverlayShown = game != nullptr && game->PlayerSelectingHint();
    if (hintSelectOverlay) hintSelectOverlay->SetActive(hintSelectOverlayShown);
}

}  // namespace Lexiweave
