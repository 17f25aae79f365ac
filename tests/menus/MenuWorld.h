/*
 * Builds a small menu scene in code and connects it to the UIController that the game world
 * supplies. Start has a fixed order: the game world first, then the row templates, the containers
 * and pictures, the handover to the controller, and last a step of no length in which the
 * controller fills its lists. Tests then find rows with Rows, click them, step time and read the
 * result. The raw pointers refer to objects in the scene and are null until Start has run.
 */
#pragma once
// The game world of the kit with the menu side around it: row templates with every part the
// scene's have, the list containers, the background, the top-bar captions and a category
// particle overlay, all handed to the menu controller before its first frame.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ParticleEffect.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "framework/ui/UIAnimation.h"
#include "kit/GameWorld.h"
#include "menus/CategoryItemUI.h"
#include "menus/LevelItemUI.h"
#include "menus/LevelPreviewText.h"
#include "menus/PackItemUI.h"
#include "menus/ParticleCategoryOverlay.h"
#include "menus/UIController.h"

namespace menutest {

using namespace lexitest;
using engine::LayoutRect;
using engine::SceneObject;

// Every object gets a LayoutRect here, so LayoutRect::Of can be used on the result without a
// check. A null parent puts the object at the top of the scene.
inline SceneObject* Obj(engine::Scene& scene, const std::string& name, SceneObject* parent) {
    SceneObject* o = scene.CreateObject(name, parent);
    LayoutRect::Ensure(*o).SetSizeDelta({100, 100});
    return o;
}

inline engine::TextLabel* Text(engine::Scene& scene, const std::string& name, SceneObject* parent) {
    return Obj(scene, name, parent)->AddComponent<engine::TextLabel>();
}

struct MenuWorld {
    GameWorld w;
    UIController* ui = nullptr;
    SceneObject* packList = nullptr;
    SceneObject* levelList = nullptr;
    engine::Image* background = nullptr;
    SceneObject* overlay = nullptr;
    // Kept as a member so that tests can compare pointers to tell the home picture from a
    // category's.
    std::shared_ptr<const engine::Picture> mainPicture = engine::Picture::FromTexture("main", 0, {0, 0, 1, 1});

    // Starts the world; the menu controller's first frame runs in the first Step.
    void Start() {
        // Must come first: the scene and the menu controller used below exist only after it.
        w.Start();
        ui = w.ui;
        engine::Scene& scene = w.eng->ActiveScene();
        SceneObject* templates = Obj(scene, "Templates", nullptr);
        // Only the parent is switched off. The templates stay out of sight under it but keep their
        // own active flags.
        templates->SetActive(false);

        SceneObject* pack = Obj(scene, "PackItem", templates);
        auto* packUi = pack->AddComponent<PackItemUI>();
        packUi->displayNameText = Text(scene, "Name", pack);
        // The pack row is itself the container for its categories, so category rows end up as its
        // children, two levels below packList. Rows looks that deep for this reason.
        packUi->categoryListContainer = pack;
        packUi->coloredGraphics = {
            engine::Ref<engine::Graphic>(Obj(scene, "Badge", pack)->AddComponent<engine::Image>())};

        SceneObject* row = Obj(scene, "CategoryItem", templates);
        row->AddComponent<engine::Image>();
        // A row needs a Button on its own object; one without it logs a complaint in its first
        // frame.
        row->AddComponent<engine::Button>();
        auto* rowUi = row->AddComponent<CategoryItemUI>();
        rowUi->categoryNameText = Text(scene, "Name", row);
        rowUi->numberOfLevelsText = Text(scene, "Levels", row);
        rowUi->playIcon = Obj(scene, "Play", row);
        rowUi->lockedIcon = Obj(scene, "Locked", row);
        rowUi->completedIcon = Obj(scene, "Completed", row);

        SceneObject* card = Obj(scene, "LevelItem", templates);
        card->AddComponent<engine::Image>();
        card->AddComponent<engine::Button>();
        auto* cardUi = card->AddComponent<LevelItemUI>();
        cardUi->displayNameText = Text(scene, "Caption", card);
        cardUi->lockedIndicator = Obj(scene, "Locked", card);
        cardUi->completedIndicator = Obj(scene, "Completed", card);
        SceneObject* previewObj = Obj(scene, "Preview", card);
        // The preview's own place, size and radius. They hold for any letter count that has no
        // setting below.
        LayoutRect::Of(*previewObj)->SetAnchoredPosition({5, -20});
        auto* preview = previewObj->AddComponent<LevelPreviewText>();
        preview->SetFontSize(40);
        preview->SetRadius(70);
        cardUi->levelPreview = preview;
        // For 3 letters: radius 50, font size 52 and a height of -10. The x of 5 set above is
        // kept, as a setting has no x.
        cardUi->letterPreviewSettings = {{3, 50, 52, -10}};
        cardUi->currentLevelAnimationId = "current";
        // One animation for each axis under the same id, so that both are found together and the
        // card grows evenly from 1 to 1.1 and back.
        for (auto type : {Tallowcraft::UIAnimation::Type::ScaleX, Tallowcraft::UIAnimation::Type::ScaleY}) {
            auto* pulse = card->AddComponent<Tallowcraft::UIAnimation>();
            pulse->id = "current";
            pulse->type = type;
            pulse->fromValue = 1.0f;
            pulse->toValue = 1.1f;
            pulse->duration = 0.5f;
            pulse->loopType = Tallowcraft::UIAnimation::LoopType::Reverse;
        }

        packList = Obj(scene, "PackList", nullptr);
        levelList = Obj(scene, "LevelList", nullptr);
        background = Obj(scene, "Background", nullptr)->AddComponent<engine::Image>();
        background->SetPicture(mainPicture);
        overlay = Obj(scene, "CategoryParticles", nullptr);
        overlay->AddComponent<ParticleCategoryOverlay>()->prewarmSeconds = 0.0f;
        SceneObject* snow = Obj(scene, "Snow", templates);
        snow->AddComponent<engine::ParticleEffect>();

        ui->packItemUITemplate = packUi;
        ui->categoryItemUI = rowUi;
        ui->levelItemUITemplate = cardUi;
        ui->packListContainer = packList;
        ui->levelListContainer = levelList;
        ui->backgroundImage = background;
        ui->mainBackgroundSprite = mainPicture;
        // Tests step 0.05 s to look into the middle of a fade and 0.3 s to be past its end.
        ui->backgroundFadeDuration = 0.2f;
        ui->particleEffectCategory = overlay;
        // The key must equal the particleEffect name given to a category.
        ui->particleEffectTemplates = {{"snow", snow}};
        // One picture per category, made once, as the scene's drawn skies are.
        ui->fallbackBackground =
            [made = std::make_shared<std::map<std::string, std::shared_ptr<const engine::Picture>>>()](
                const PackInfo& p, const CategoryInfo& c) {
                // The first request for a key puts in a null pointer, which the next line fills;
                // later requests return the same picture, so pointers can be compared. The map
                // sits behind a shared_ptr because a lambda's captures are const when it is
                // called, and so that copies of the function share one cache.
                auto& picture = (*made)[p.packName + "/" + c.displayName];
                if (!picture) picture = engine::Picture::FromTexture(p.packName + "/" + c.displayName, 0, {0, 0, 1, 1});
                return picture;
            };
        for (const char* name : {"TopPack", "TopCategory", "TopLevel"}) {
            engine::TextLabel* label = Text(scene, name, nullptr);
            // Captions start invisible, so a test that finds one at 1 knows that it was faded in.
            label->Object().AddComponent<engine::GroupAlpha>()->alpha = 0.0f;
            // The name is made a std::string because comparing two char pointers would compare
            // addresses, not text.
            if (std::string(name) == "TopPack") ui->topBarPackText = label;
            if (std::string(name) == "TopCategory") ui->topBarCategoryText = label;
            if (std::string(name) == "TopLevel") ui->topBarLevelText = label;
        }
        ui->hintSelectOverlay = Obj(scene, "HintOverlay", nullptr);
        ui->hintSelectIcon = Obj(scene, "HintIcon", nullptr)->AddComponent<engine::Image>();
        ui->hintSelectIconActiveColor = engine::Color{1, 0.8f, 0, 1};
        // Runs the controller's first frame without moving time, so the lists are there when Start
        // returns and no animation has advanced.
        w.Step(0.0);
    }

    template <class Row>
    std::vector<Row*> Rows(SceneObject* container) const {
        // Collects the active rows of one type among the container's children and their children,
        // in scene order. An inactive child is skipped with everything under it. Call it again
        // after a list has been rebuilt, rather than keeping the old pointers.
        std::vector<Row*> rows;
        for (SceneObject* child : container->Children()) {
            if (!child->ActiveSelf()) continue;
            if (auto* r = child->GetComponent<Row>()) rows.push_back(r);
            for (SceneObject* grand : child->Children()) {
                if (auto* r = grand->GetComponent<Row>(); r && grand->ActiveSelf()) rows.push_back(r);
            }
        }
        return rows;
    }
    std::vector<CategoryItemUI*> CategoryRows() const { return Rows<CategoryItemUI>(packList); }
    std::vector<LevelItemUI*> LevelRows() const { return Rows<LevelItemUI>(levelList); }
    // Only for labels that have a GroupAlpha, as the three top-bar captions do; on another label
    // the pointer would be null.
    static float Alpha(const engine::TextLabel* label) {
        return label->Object().GetComponent<engine::GroupAlpha>()->alpha;
    }
};

}  // namespace menutest
