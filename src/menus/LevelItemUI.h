#pragma once
// A level's card in the level list: "Level N", the level's letters on a circle (hidden while
// locked), a lock or a completed mark, and, for the level to play next, its designer-placed
// "current level" animations.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"
#include "game/content/LevelData.h"
#include "menus/ClickableListItem.h"
#include "menus/LevelPreviewText.h"

namespace Lexiweave {

class LevelItemUI : public ClickableListItem {
public:
    // The preview's radius, font size and height for a number of letters.
    struct LevelPreviewSetting {
        int letterCount = 0;
        float radius = 0.0f;
        int fontSize = 0;
        float yPos = 0.0f;
    };

    bool initialized = false;
    float defaultRadius = 0.0f;
    int defaultFontSize = 0;
    float defaultYPos = 0.0f;
    engine::Ref<engine::TextLabel> displayNameText;
    engine::Ref<engine::SceneObject> lockedIndicator;
    // Shown on a level already completed.
    engine::Ref<engine::SceneObject> completedIndicator;
    engine::Ref<LevelPreviewText> levelPreview;
    std::string currentLevelAnimationId;
    std::vector<LevelPreviewSetting> letterPreviewSettings;
    std::vector<engine::Ref<engine::Graphic>> coloredGraphics;

    void Setup(const LevelData& levelData, engine::Color packColor);

    void VisitRefs(engine::RefVisitor& v) override;
};

}  // namespace Lexiweave
