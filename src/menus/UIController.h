#pragma once
// The menu side of the game: the home screen's play button and points, the pack list with the
// categories of every pack, the level list of the chosen category, the background and the
// category's particle overlay, the top bar's back button and captions, the hint prices and the
// overlay shown while the player picks a tile for a target hint. It turns the player's choices
// in the lists into level starts and fades the top bar as the screens change.

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Picture.h"
#include "engine/ui/TextLabel.h"
#include "framework/foundation/ObjectPool.h"
#include "framework/foundation/SingletonComponent.h"
#include "framework/ui/TextField.h"
#include "game/content/PackInfo.h"
#include "game/puzzle/GameMenus.h"

namespace Lexiweave {

class CategoryItemUI;
class LevelItemUI;
class PackItemUI;

class UIController : public SingletonComponent<UIController>, public GameMenus {
public:
    engine::Ref<engine::TextLabel> gamePointsText;
    engine::Ref<engine::SceneObject> playButton;
    engine::Ref<engine::TextLabel> playButtonText;
    engine::Ref<engine::Image> backgroundImage;
    std::shared_ptr<const engine::Picture> mainBackgroundSprite;
    float backgroundFadeDuration = 0.35f;
    engine::Ref<engine::SceneObject> particleEffectCategory;
    engine::Ref<PackItemUI> packItemUITemplate;
    engine::Ref<CategoryItemUI> categoryItemUI;
    engine::Ref<engine::SceneObject> packListContainer;
    engine::Ref<LevelItemUI> levelItemUITemplate;
    engine::Ref<engine::SceneObject> levelListContainer;
    engine::Ref<engine::TextLabel> coinsPerHintText;
    engine::Ref<engine::TextLabel> coinsPerMultiHintText;
    engine::Ref<engine::TextLabel> coinsPerTargetHintText;
    engine::Color hintSelectIconNormalColor{1, 1, 1, 1};
    engine::Color hintSelectIconActiveColor{1, 1, 1, 1};
    engine::Ref<engine::Graphic> hintSelectIcon;
    engine::Ref<engine::SceneObject> hintSelectOverlay;
    engine::Ref<engine::SceneObject> topBarBackButton;
    engine::Ref<engine::TextLabel> topBarPackText;
    engine::Ref<engine::TextLabel> topBarCategoryText;
    engine::Ref<engine::TextLabel> topBarLevelText;
    float topBarAnimDuration = 0.35f;
    engine::Ref<engine::SceneObject> mainRadials;
    engine::Ref<engine::SceneObject> planeParticles;
    engine::Ref<engine::SceneObject> circleDotEmissionParticles;
    engine::Ref<engine::SceneObject> cheatButton;
    // The claw machine's screen, shown over the home screen at start-up until it has been
    // played; the home screen under it is hidden half a second later.
    engine::Ref<engine::SceneObject> ClawMachine;
    engine::Ref<engine::SceneObject> mainScreen;
    // The game screen's button that offers a rewarded ad: hidden once ads are removed.
    engine::Ref<engine::SceneObject> rewardAdButton;
    // Shows the stored score.
    engine::Ref<TextField> scoreText;

    // The particle templates the categories name ("snow", "rain", ...), by name.
    std::vector<std::pair<std::string, engine::Ref<engine::SceneObject>>> particleEffectTemplates;
    // The picture shown for a category whose background picture is missing; none keeps the
    // main background.
    std::function<std::shared_ptr<const engine::Picture>(const PackInfo&, const CategoryInfo&)> fallbackBackground;
    // Tells the ad controller that a game starts; the scene wires it.
    std::function<void()> onGameStart;

    // --- What the game controller calls (GameMenus). ---
    void OnGameStarted(int score) override;
    void ShowScore(int score) override;
    void OnNewLevelStarted() override;
    void OnLevelCompleted() override;
    void UpdateUI() override;
    void UpdatePlayerSelectingHint() override;
    void OnGameReset(int gamePoints, int lastCompletedLevelNumber) override;
    void OnLevelsMade(const CategoryInfo& category) override;

    void UpdatePackListItems();
    void UpdateLevelListItems();
    void UpdateTopBarText();
    void StopParticleAnimations();
    void PlayParticleAnimations();

    // --- Buttons and rows. ---
    void OnMainScreenPlayClicked();
    void OnCategorySelected(PackInfo* packInfo, int categoryIndex);
    void OnLevelSelected(int index, const std::any& data);

    void SetBackground(const std::shared_ptr<const engine::Picture>& picture);
    void SetParticleOverlay(const engine::SceneObject* effectTemplate);
    void KillOverlayParticle();
    // The category's own picture, or the fallback for it.
    std::shared_ptr<const engine::Picture> CategoryBackground(const PackInfo& pack, const CategoryInfo& category) const;
    const engine::SceneObject* ParticleTemplate(const std::string& name) const;

    PackInfo* SelectedPack() const { return selectedPackInfo; }
    const CategoryInfo* SelectedCategory() const { return selectedCategoryInfo; }
    bool HintSelectOverlayShown() const { return hintSelectOverlayShown; }
    engine::Image* BackgroundCopy() const { return backgroundCopy.Get(); }
    ObjectPool* PackItemUIPool() const { return packItemUIPool.get(); }
    ObjectPool* CategoryItemUIPool() const { return categoryItemUIPool.get(); }
    ObjectPool* LevelItemUIPool() const { return levelItemUIPool.get(); }

    void OnStart() override;
    void OnDestroy() override;
    void VisitRefs(engine::RefVisitor& v) override;

private:
    void EnsurePools();
    void OnScreenShowing(const std::string& screenId);
    void OnSwitchingScreens(const std::string& from, const std::string& to);
    void SelectCategory(PackInfo* pack, CategoryInfo* category);
    void RefreshHomeScreen();
    void Fade(engine::SceneObject* obj, float from, float to);
    void Fade(const engine::Ref<engine::TextLabel>& label, float from, float to);
    void SetPlayButtonCaption();
    void HideMainScreen();

    std::unique_ptr<ObjectPool> packItemUIPool;
    std::unique_ptr<ObjectPool> categoryItemUIPool;
    std::unique_ptr<ObjectPool> levelItemUIPool;
    PackInfo* selectedPackInfo = nullptr;
    CategoryInfo* selectedCategoryInfo = nullptr;
    engine::Ref<engine::Image> backgroundCopy;
    bool hintSelectOverlayShown = false;
    int showingListener = 0;
    int switchingListener = 0;
};

}  // namespace Lexiweave
