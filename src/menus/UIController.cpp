/*
 * Keeps the widgets of the home, pack, level and game screens in step with the game controller,
 * which calls in when a level starts or ends, and with the screen manager, whose events drive the
 * fades. The selected pack and category are the shared state: the level list, the top bar captions
 * and the particle overlay are built from them, so they have to be set before any of those is
 * refreshed. Button handlers start or select a level first and show the next screen after, so the
 * switch finds the new state in place. Lists are not patched but emptied and rebuilt from pooled
 * rows.
 */
#include "menus/UIController.h"

#include <filesystem>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/core/Scene.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "framework/audio/SoundManagerTav.h"
#include "framework/ui/ScreenManager.h"
#include "framework/ui/TextField.h"
#include "framework/ui/UIAnimation.h"
#include "game/puzzle/GameController.h"
#include "menus/CategoryItemUI.h"
#include "menus/LevelItemUI.h"
#include "menus/PackItemUI.h"
#include "menus/ParticleCategoryOverlay.h"

namespace Lexiweave {

using engine::SceneObject;

namespace {
// Compared with the ids the screen events carry and passed to Show. The home screen has no
// constant here because its id is asked of the screen manager.
constexpr const char* kPackScreen = "pack";
constexpr const char* kLevelScreen = "level";
constexpr const char* kGameScreen = "game";

// Switches the effects found under the object together. Null is accepted, so callers can pass a
// ref's Get() without testing it.
void PlayParticles(SceneObject* obj, bool play) {
    if (!obj) return;
    for (auto* fx : obj->GetComponentsInChildren<engine::ParticleEffect>(true)) {
        if (play) {
            fx->Play();
        } else {
            fx->Stop();
        }
    }
}
}  // namespace

void UIController::VisitRefs(engine::RefVisitor& v) {
    v(gamePointsText)(playButton)(
        playButtonText)(backgroundImage)(particleEffectCategory)(packItemUITemplate)(categoryItemUI)(packListContainer)(levelItemUITemplate)(levelListContainer)(coinsPerHintText)(coinsPerMultiHintText)(coinsPerTargetHintText)(hintSelectIcon)(hintSelectOverlay)(topBarBackButton)(topBarPackText)(topBarCategoryText)(topBarLevelText)(mainRadials)(planeParticles)(circleDotEmissionParticles)(cheatButton)(backgroundCopy);
    v(ClawMachine)(mainScreen)(rewardAdButton)(scoreText);
    // The templates are pairs of effect name and ref, and only the ref is visited. A ref added to
    // this component has to be added to this method too, or visitors will not see it.
    for (auto& [name, ref] : particleEffectTemplates) v(ref);
}

// Can be called repeatedly: each pool is made once, as soon as its template is set. If a template
// is missing the pool stays null and the next call tries again, which is why the list updates call
// this first and then still test the pools.
void UIController::EnsurePools() {
    if (!packItemUIPool && packItemUITemplate) {
        SceneObject* container = ObjectPool::CreatePoolContainer(Object(), "pack_item_pool_container");
        packItemUIPool = std::make_unique<ObjectPool>(packItemUITemplate->Object(), 1, *container);
    }
    if (!categoryItemUIPool && categoryItemUI) {
        SceneObject* container = ObjectPool::CreatePoolContainer(Object(), "category_item_pool_container");
        categoryItemUIPool = std::make_unique<ObjectPool>(categoryItemUI->Object(), 1, *container);
    }
    if (!levelItemUIPool && levelItemUITemplate) {
        SceneObject* container = ObjectPool::CreatePoolContainer(Object(), "level_item_pool_container");
        levelItemUIPool = std::make_unique<ObjectPool>(levelItemUITemplate->Object(), 1, *container);
    }
}

void UIController::OnStart() {
    EnsurePools();
    GameController* game = GameController::Instance();
    // The selection comes before UpdateUI below, since the level list is left empty while nothing
    // is selected. With no active level it stays empty until a category is picked.
    if (game && game->CurrentActiveLevel()) {
        SelectCategory(game->CurrentActiveLevel()->packInfo, game->CurrentActiveLevel()->categoryInfo);
    }
    if (game) {
        if (gamePointsText) gamePointsText->SetText(std::to_string(game->GamePoints()));
        if (coinsPerHintText) coinsPerHintText->SetText(std::to_string(game->CoinCostPerHint()));
        if (coinsPerMultiHintText) coinsPerMultiHintText->SetText(std::to_string(game->CoinCostPerMultiHint()));
        if (coinsPerTargetHintText) coinsPerTargetHintText->SetText(std::to_string(game->CoinCostPerTargetHint()));
    }
    UpdateUI();
    if (playButton && game) playButton->SetActive(!game->IsLastLevelInGameCompleted());
    if (ScreenManager* screens = ScreenManager::Instance()) {
        // The handlers hold a Ref and test it on every event, so one that outlives this component
        // does nothing. The ids are kept for OnDestroy to unsubscribe with.
        engine::Ref<UIController> self(this);
        showingListener = screens->OnShowingScreen.AddListener([self](std::string id) {
            if (self) self->OnScreenShowing(id);
        });
        switchingListener = screens->OnSwitchingScreens.AddListener([self](std::string from, std::string to) {
            if (self) self->OnSwitchingScreens(from, to);
        });
    }
}

void UIController::OnDestroy() {
    // Exists is asked before Instance because the manager may already be gone at teardown. An id
    // of zero means the listener was never added, as when OnStart found no manager.
    ScreenManager* screens = ScreenManager::Exists() ? ScreenManager::Instance() : nullptr;
    if (!screens) return;
    if (showingListener) screens->OnShowingScreen.RemoveListener(showingListener);
    if (switchingListener) screens->OnSwitchingScreens.RemoveListener(switchingListener);
}

// Stores the pointers and redraws nothing; callers follow it with the updates they need. The
// objects have to stay alive while they are selected, because later list rebuilds and captions
// read through these pointers.
void UIController::SelectCategory(PackInfo* pack, CategoryInfo* category) {
    selectedPackInfo = pack;
    selectedCategoryInfo = category;
}

// ------------------------------------------------------------------ what the game controller calls

void UIController::SetPlayButtonCaption() {
    // Names the level after the last one completed: with 0 completed it reads "Play Level 1", with
    // 41 "Play Level 42". Once the last level is done there is no next number, so the caption is
    // left alone and the callers hide the button instead.
    const GameController* game = GameController::Instance();
    if (!game || game->IsLastLevelInGameCompleted() || !playButtonText) return;
    playButtonText->SetText("Play Level " + std::to_string(game->LastCompletedLevelNumber() + 1));
}

// Leaves out the points and whether the play button shows; OnStart, OnLevelCompleted and
// RefreshHomeScreen set those themselves.
void UIController::UpdateUI() {
    SetPlayButtonCaption();
    UpdatePackListItems();
    UpdateLevelListItems();
}

void UIController::OnNewLevelStarted() {
    GameController* game = GameController::Instance();
    if (!game || !game->CurrentActiveLevel()) return;
    const ActiveLevel& level = *game->CurrentActiveLevel();
    // The controller's active level must be set before this method is called. Its pack and
    // category become the selection first, because the captions, the overlay and the rebuilt level
    // list below are taken from it.
    SelectCategory(level.packInfo, level.categoryInfo);
    if (topBarLevelText) topBarLevelText->SetText(game->LevelCaption(level));
    // Playing on from a pack's last level starts the next one on the game screen itself, with no
    // screen switch to bring the captions up to date: the new pack and category are named here.
    UpdateTopBarText();
    if (level.packInfo && level.categoryInfo) {
        SetBackground(CategoryBackground(*level.packInfo, *level.categoryInfo));
        // Called even when the category has no effect: the template is then null, and the call
        // just clears what the previous level left.
        SetParticleOverlay(ParticleTemplate(level.categoryInfo->particleEffect));
    }
    UpdateUI();
}

void UIController::OnLevelCompleted() {
    // The play button's caption, the lists' locks and ticks, the points and, after the last level,
    // the play button itself: the home, pack and level screens are up to date before the card closes.
    UpdateUI();
    const GameController* game = GameController::Instance();
    if (!game) return;
    if (gamePointsText) gamePointsText->SetText(std::to_string(game->GamePoints()));
    if (playButton) playButton->SetActive(!game->IsLastLevelInGameCompleted());
}

// The stored "remove_ads" value hides the ad button only when it is exactly 1; a missing key reads
// as 0 and shows it.
void UIController::OnGameStarted(int score) {
    if (SceneObject* button = rewardAdButton.Get())
        button->SetActive(engine::Preferences::GetInt("remove_ads", 0) != 1);
    // The mini-game sets "ClawMachine" once it has been played; until then it is what the player
    // sees first.
    if (engine::Preferences::GetInt("ClawMachine", 0) != 0) {
        if (SceneObject* claw = ClawMachine.Get()) claw->SetActive(false);
    } else {
        if (SceneObject* claw = ClawMachine.Get()) claw->SetActive(true);
        // The main screen stays under the machine for half a second before it is hidden, and
        // HideMainScreen checks at that moment whether the machine is still open.
        ScheduleCall(
            "HideMainScreen", [this] { HideMainScreen(); }, 0.5f);
    }
    ShowScore(score);
}

void UIController::HideMainScreen() {
    // A machine closed within the half second leaves the main screen showing.
    if (SceneObject* claw = ClawMachine.Get(); claw && !claw->ActiveSelf()) return;
    if (SceneObject* screen = mainScreen.Get()) screen->SetActive(false);
}

void UIController::ShowScore(int score) {
    if (TextField* text = scoreText.Get()) text->SetText(std::to_string(score));
}

// Takes both figures as arguments instead of asking the game controller. The selection is kept, so
// the level list is rebuilt for the same category, and the play button is switched on again in
// case finishing the last level had hidden it.
void UIController::OnGameReset(int gamePoints, int lastCompletedLevelNumber) {
    if (gamePointsText) gamePointsText->SetText(std::to_string(gamePoints));
    if (playButtonText) playButtonText->SetText("Play Level " + std::to_string(lastCompletedLevelNumber + 1));
    UpdatePackListItems();
    UpdateLevelListItems();
    if (SceneObject* button = playButton.Get(); button && !button->ActiveSelf()) button->SetActive(true);
}

void UIController::OnLevelsMade(const CategoryInfo& category) {
    // Compared by address, so the caller must pass the very object that was selected, not a copy.
    // Levels made for another category need no redraw now: its list is built when it is selected.
    if (selectedCategoryInfo == &category) UpdateLevelListItems();
}

void UIController::UpdatePlayerSelectingHint() {
    const GameController* game = GameController::Instance();
    // With no game controller this counts as not selecting. The icon's colour and the overlay both
    // follow this one flag, so they cannot disagree.
    hintSelectOverlayShown = game && game->PlayerSelectingHint();
    if (hintSelectIcon) {
        hintSelectIcon->SetColor(hintSelectOverlayShown ? hintSelectIconActiveColor : hintSelectIconNormalColor);
    }
    if (hintSelectOverlay) hintSelectOverlay->SetActive(hintSelectOverlayShown);
}

void UIController::UpdatePackListItems() {
    EnsurePools();
    // Rows of both pools go back before any is taken out, because each pack row draws its category
    // rows from the second pool during Setup. This happens ahead of the guard below, so a missing
    // controller leaves the list empty, not stale.
    if (packItemUIPool) packItemUIPool->ReturnAllObjectsToPool();
    if (categoryItemUIPool) categoryItemUIPool->ReturnAllObjectsToPool();
    GameController* game = GameController::Instance();
    if (!game || !packItemUIPool || !categoryItemUIPool || !packListContainer) return;
    engine::Ref<UIController> self(this);
    for (PackInfo* pack : game->PacksShown()) {
        auto* row = packItemUIPool->GetObject<PackItemUI>(*packListContainer);
        if (!row) continue;
        row->Setup(*pack, *categoryItemUIPool);
        // Set on each rebuild because pooled rows are reused; the assignment replaces the callback
        // the row had in its previous use.
        row->OnCategorySelected = [self](PackInfo* p, int index) {
            if (self) self->OnCategorySelected(p, index);
        };
    }
}

void UIController::UpdateLevelListItems() {
    EnsurePools();
    // Done before the selection is tested, so with nothing selected the old category's rows still
    // go away.
    if (levelItemUIPool) levelItemUIPool->ReturnAllObjectsToPool();
    if (!selectedPackInfo || !selectedCategoryInfo || !levelItemUIPool || !levelListContainer) return;
    engine::Ref<UIController> self(this);
    const auto& levels = selectedCategoryInfo->LevelDatas();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        auto* row = levelItemUIPool->GetObject<LevelItemUI>(*levelListContainer);
        if (!row) continue;
        row->Setup(levels[i], selectedPackInfo->color);
        // The position within the category, counted from 0: the third level gets 2. It counts
        // levels and not rows, so a row the pool could not supply does not shift the ones after
        // it. OnLevelSelected passes it on to StartLevel.
        row->SetIndex(static_cast<int>(i));
        row->SetOnListItemClicked([self](int index, const std::any& data) {
            if (self) self->OnLevelSelected(index, data);
        });
    }
}

// A caption whose half of the selection is null keeps its old text. The level caption is not set
// here, since it comes from the active level and not from the selection.
void UIController::UpdateTopBarText() {
    if (topBarPackText && selectedPackInfo) topBarPackText->SetText(selectedPackInfo->packName);
    if (topBarCategoryText && selectedCategoryInfo) topBarCategoryText->SetText(selectedCategoryInfo->displayName);
}

// Not an exact mirror of PlayParticleAnimations: the emitters are only stopped and can be played
// again, but the overlay effect is destroyed and comes back when SetParticleOverlay next creates
// it.
void UIController::StopParticleAnimations() {
    PlayParticles(circleDotEmissionParticles.Get(), false);
    KillOverlayParticle();
}

void UIController::PlayParticleAnimations() { PlayParticles(circleDotEmissionParticles.Get(), true); }

// ------------------------------------------------------------------ buttons and rows

void UIController::OnMainScreenPlayClicked() {
    if (onGameStart) onGameStart();
    // The same sum as in the caption, so the button starts the level it names. It runs before Show
    // because OnSwitchingScreens reads the active level for the game screen's caption.
    if (GameController* game = GameController::Instance()) game->StartLevel(game->LastCompletedLevelNumber() + 1);
    if (ScreenManager* screens = ScreenManager::Instance()) screens->Show(kGameScreen);
    SoundManagerTav::PlaySound("button-low");
}

void UIController::OnCategorySelected(PackInfo* packInfo, int categoryIndex) {
    GameController* game = GameController::Instance();
    if (!packInfo || !game) return;
    // The rows the pack's block shows, in the order it shows them.
    const std::vector<CategoryInfo*> shown = game->CategoriesShown(*packInfo);
    // With three categories shown, 0 to 2 are valid; any other index leaves the selection and the
    // screen as they were.
    if (categoryIndex < 0 || categoryIndex >= static_cast<int>(shown.size())) return;
    CategoryInfo& category = *shown[static_cast<std::size_t>(categoryIndex)];
    // Selected before it is prepared, so that an OnLevelsMade call for this category already
    // matches the selection and refreshes the list.
    SelectCategory(packInfo, &category);
    game->PrepareCategory(category);
    SetBackground(CategoryBackground(*packInfo, category));
    UpdateLevelListItems();
    if (ScreenManager* screens = ScreenManager::Instance()) screens->Show(kLevelScreen);
    SoundManagerTav::PlaySound("button-low");
}

// The row's data is ignored: the index with the selected pack and category is enough to identify
// the level.
void UIController::OnLevelSelected(int index, const std::any&) {
    GameController* game = GameController::Instance();
    if (game && selectedPackInfo && selectedCategoryInfo)
        game->StartLevel(*selectedPackInfo, *selectedCategoryInfo, index);
    if (ScreenManager* screens = ScreenManager::Instance()) screens->Show(kGameScreen);
    SoundManagerTav::PlaySound("button-low");
}

// ------------------------------------------------------------------ background and overlay

std::shared_ptr<const engine::Picture> UIController::CategoryBackground(const PackInfo& pack,
                                                                        const CategoryInfo& category) const {
    // Tries the category's own picture, then the fallback callback, then the main background. A
    // picture that exists but fails to load also falls through to the next choice.
    if (!category.background.empty()) {
        // The existence check needs a full file name, so "forest" is looked up as "forest.png"
        // while "forest.jpg" is used unchanged. Load is still given the name as the category has
        // it.
        const std::string file = std::filesystem::path(category.background).extension().empty()
                                     ? category.background + ".png"
                                     : category.background;
        if (engine::Resources::Exists(file)) {
            if (auto picture = engine::Picture::Load(category.background)) return picture;
        }
    }
    if (fallbackBackground) {
        if (auto picture = fallbackBackground(pack, category)) return picture;
    }
    return mainBackgroundSprite;
}

void UIController::SetBackground(const std::shared_ptr<const engine::Picture>& picture) {
    // The top layer holds the picture now on show: the copy once there is one, the original image
    // until then. Asking for the picture already there returns at once, so no fade is replayed.
    engine::Image* top = backgroundCopy ? backgroundCopy.Get() : backgroundImage.Get();
    if (!top || top->PictureHandle() == picture) return;
    // With no copy yet, the top layer came from backgroundImage, so it is known to be set and can
    // be used unchecked in this branch.
    if (!backgroundCopy) {
        // A second layer over the first, so the new picture can fade in over the old one.
        SceneObject* copy = GetScene().Copy(backgroundImage->Object(), &backgroundImage->Object(), false);
        copy->SetName("BackgroundCopy");
        engine::LayoutRect::Ensure(*copy).Stretch();
        backgroundCopy = copy->GetComponent<engine::Image>();
    } else if (backgroundImage) {
        // On later changes the current picture moves down a layer. Going from A to B to C, the
        // third call puts B underneath and fades C in over it.
        backgroundImage->SetPicture(backgroundCopy->PictureHandle());
    }
    backgroundCopy->SetPicture(picture);
    // The end of the previous fade switched this layer off; without this the new picture would
    // fade in over nothing.
    if (backgroundImage) backgroundImage->SetEnabled(true);
    UIAnimation* fade = UIAnimation::Color(*backgroundCopy, engine::Color{1, 1, 1, 0}, engine::Color{1, 1, 1, 1},
                                           backgroundFadeDuration);
    fade->startOnFirstFrame = true;
    // Once the new picture covers the old one, the old one is not drawn at all: a full-screen
    // picture fewer for every frame.
    // Nor is it held: a background is a few megabytes. (Unless a later change put another
    // picture under the next fade.)
    engine::Ref<engine::Image> under(backgroundImage.Get());
    // Kept only to be compared, never dereferenced, so the callback does not itself hold the
    // picture in memory.
    const engine::Picture* covered = backgroundImage ? backgroundImage->PictureHandle().get() : nullptr;
    fade->SetOnAnimationFinished([under, covered](SceneObject&) {
        if (!under) return;
        under->SetEnabled(false);
        if (under->PictureHandle().get() == covered) under->SetPicture(std::shared_ptr<const engine::Picture>());
    });
    fade->Play();
}

// Needs an exact match and takes the first one. An empty name, an unknown name and an entry whose
// ref is unset all give null, which SetParticleOverlay accepts.
const SceneObject* UIController::ParticleTemplate(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (const auto& [effect, ref] : particleEffectTemplates) {
        if (effect == name) return ref.Get();
    }
    return nullptr;
}

namespace {
// Prefers the overlay on the given object and otherwise looks for an active one in the running
// engine. The result is null when neither exists or no engine is current, so callers test it.
ParticleCategoryOverlay* OverlayOf(SceneObject* category) {
    if (category) {
        if (auto* overlay = category->GetComponent<ParticleCategoryOverlay>()) return overlay;
    }
    return engine::Engine::HasCurrent() ? engine::Engine::Current().FindActive<ParticleCategoryOverlay>() : nullptr;
}
}  // namespace

void UIController::SetParticleOverlay(const SceneObject* effectTemplate) {
    ParticleCategoryOverlay* overlay = OverlayOf(particleEffectCategory.Get());
    if (!overlay) return;
    // The previous level's effect goes even when this category has none, or it would stay.
    overlay->DestroyLevelParticle();
    // The effect's name is read from the selection, not from the argument, so SelectCategory has
    // to run before this method.
    if (selectedCategoryInfo && !selectedCategoryInfo->particleEffect.empty() && effectTemplate) {
        overlay->CreateLevelParticle(*effectTemplate);
    }
}

void UIController::KillOverlayParticle() {
    if (ParticleCategoryOverlay* overlay = OverlayOf(particleEffectCategory.Get())) overlay->DestroyLevelParticle();
}

// ------------------------------------------------------------------ screens

void UIController::RefreshHomeScreen() {
    const GameController* game = GameController::Instance();
    // Comes before the controller is tested, so the background is restored even without one. When
    // the main picture is already on top, SetBackground does nothing.
    SetBackground(mainBackgroundSprite);
    if (!game) return;
    if (gamePointsText) gamePointsText->SetText(std::to_string(game->GamePoints()));
    if (playButton) playButton->SetActive(!game->IsLastLevelInGameCompleted());
}

void UIController::OnScreenShowing(const std::string& screenId) {
    const ScreenManager* screens = ScreenManager::Instance();
    if (!screens) return;
    // The pack screen shares the home screen's background and points. The level and game screens
    // are left out so they keep the picture of their category.
    if (screenId == screens->HomeScreenId() || screenId == kPackScreen) RefreshHomeScreen();
}

// Starts at the given alpha, not at the object's current one, so callers must state both ends.
void UIController::Fade(SceneObject* obj, float from, float to) {
    if (!obj) return;
    // A group of the object's own: one the animation added would leave with the animation, and
    // the faded-out object would show again.
    if (!obj->GetComponent<engine::GroupAlpha>()) obj->AddComponent<engine::GroupAlpha>();
    UIAnimation* fade = UIAnimation::Alpha(*obj, from, to, topBarAnimDuration);
    fade->style = UIAnimation::Style::EaseOut;
    fade->startOnFirstFrame = true;
    fade->Play();
}

void UIController::Fade(const engine::Ref<engine::TextLabel>& label, float from, float to) {
    if (label) Fade(&label->Object(), from, to);
}

// Three independent checks, for the home, level and game screens, and one switch can pass several.
// From home to game, the first brings in the back button and fades the radials, and the third
// brings in the captions. From pack to level, only the second applies.
void UIController::OnSwitchingScreens(const std::string& from, const std::string& to) {
    const ScreenManager* screens = ScreenManager::Instance();
    const std::string home = screens ? screens->HomeScreenId() : std::string("main");
    auto* radials = mainRadials ? mainRadials->GetComponent<engine::Animator>() : nullptr;
    if (to == home) {
        Fade(topBarBackButton.Get(), 1.0f, 0.0f);
        Fade(mainRadials.Get(), 0.0f, 1.0f);
        if (radials) radials->speed = 1.0f;
        PlayParticles(planeParticles.Get(), true);
    } else if (from == home) {
        Fade(topBarBackButton.Get(), 0.0f, 1.0f);
        Fade(mainRadials.Get(), 1.0f, 0.0f);
        // The radials' animator is held at speed 0 while they are faded out; the branch above sets
        // it back to 1 on the way home.
        if (radials) radials->speed = 0.0f;
        PlayParticles(planeParticles.Get(), false);
        if (cheatButton) cheatButton->SetActive(false);
    }

    if (to == kLevelScreen) {
        // The texts are set before the fade begins, so the captions do not come in with the
        // previous category's names.
        UpdateTopBarText();
        Fade(topBarPackText, 0.0f, 1.0f);
        Fade(topBarCategoryText, 0.0f, 1.0f);
    } else if (from == kLevelScreen) {
        Fade(topBarPackText, 1.0f, 0.0f);
        Fade(topBarCategoryText, 1.0f, 0.0f);
    }

    if (to == kGameScreen) {
        UpdateTopBarText();
        Fade(topBarPackText, 0.0f, 1.0f);
        Fade(topBarCategoryText, 0.0f, 1.0f);
        const GameController* game = GameController::Instance();
        // Without an active level the caption keeps its old text, which is why the button handlers
        // start the level before showing the screen.
        if (topBarLevelText && game && game->CurrentActiveLevel()) {
            topBarLevelText->SetText(game->LevelCaption(*game->CurrentActiveLevel()));
        }
        Fade(topBarLevelText, 0.0f, 1.0f);
        PlayParticles(circleDotEmissionParticles.Get(), true);
    } else if (from == kGameScreen) {
        Fade(topBarLevelText, 1.0f, 0.0f);
        // Back on the level list the pack and category captions stay: they name that list.
        if (to != kLevelScreen) {
            Fade(topBarPackText, 1.0f, 0.0f);
            Fade(topBarCategoryText, 1.0f, 0.0f);
        }
        PlayParticles(circleDotEmissionParticles.Get(), false);
        // The overlay effect belongs to the level being played, so it goes whichever screen comes
        // next; OnNewLevelStarted sets it up again.
        KillOverlayParticle();
    }
}

}  // namespace Lexiweave
