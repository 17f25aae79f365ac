#pragma once
// The menus' controller. This holds what the game controller calls: the play-button caption,
// the selected pack and category, the rows of the pack and level lists built from the game
// controller's state (caption, locked, completed) and the target-hint overlay switch.

#include <string>
#include <vector>

#include "content/PackInfo.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "foundation/SingletonComponent.h"
#include "game/GameMenus.h"
#include "ui/TextField.h"

namespace Lexiweave {

class UIController : public SingletonComponent<UIController>, public GameMenus {
public:
    engine::Ref<TextField> gamePointsText;
    engine::Ref<TextField> playButtonText;
    engine::Ref<engine::SceneObject> playButton;
    engine::Ref<TextField> levelText;
    engine::Ref<engine::SceneObject> hintSelectOverlay;

    struct ListRow {
        std::string caption;
        bool locked = false;
        bool completed = false;
    };

    void OnNewLevelStarted() override;
    void UpdateUI() override;
    void UpdatePackListItems();
    void UpdateLevelListItems();
    void UpdatePlayerSelectingHint() override;
    void OnGameReset(int gamePoints, int lastCompletedLevelNumber) override;

    const PackInfo* SelectedPack() const { return selectedPack; }
    const CategoryInfo* SelectedCategory() const { return selectedCategory; }
    const std::vector<ListRow>& PackRows() const { return packRows; }
    const std::vector<ListRow>& LevelRows() const { return levelRows; }
    bool HintSelectOverlayShown() const { return hintSelectOverlayShown; }

    void VisitRefs(engine::RefVisitor& v) override {
        v(gamePointsText)(playButtonText)(playButton)(levelText)(hintSelectOverlay);
    }

private:
    const PackInfo* selectedPack = nullptr;
    const CategoryInfo* selectedCategory = nullptr;
    std::vector<ListRow> packRows;
    std::vector<ListRow> levelRows;
    bool hintSelectOverlayShown = false;
};

}  // namespace Lexiweave
