/*
 * Fills one card of the level list from a level's data: number, lock and completed marks, letter
 * preview, tint and the "current level" animation. Setup may run again on the same card with
 * another level, so it writes each state both ways, on and off. The first run saves the preview's
 * own radius, font size and height, and later runs fall back on them.
 */
#include "menus/LevelItemUI.h"

#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "framework/ui/UIAnimation.h"
#include "game/puzzle/GameController.h"
#include "menus/ListTint.h"

namespace Lexiweave {

void LevelItemUI::VisitRefs(engine::RefVisitor& v) {
    ClickableListItem::VisitRefs(v);
    v(displayNameText)(lockedIndicator)(completedIndicator)(levelPreview);
    for (auto& g : coloredGraphics) v(g);
}

void LevelItemUI::Setup(const LevelData& levelData, engine::Color packColor) {
    LevelPreviewText* preview = levelPreview.Get();
    engine::LayoutRect* previewRect = preview ? engine::LayoutRect::Of(preview->Object()) : nullptr;
    // This has to come before the preview is changed below; taken later, the defaults would be the
    // values of whichever level the card showed before.
    if (!initialized) {
        // The preview's own values serve every letter count without a setting of its own.
        initialized = true;
        if (preview) {
            defaultRadius = preview->Radius();
            defaultFontSize = preview->FontSize();
        }
        if (previewRect) defaultYPos = previewRect->AnchoredPosition().y;
    }

    const GameController* game = GameController::Instance();
    // Without a controller the level counts as neither locked nor completed, so the card is
    // clickable and plays the current-level animation.
    const bool locked = game && game->IsLevelLocked(levelData);
    const bool completed = game && game->IsLevelCompleted(levelData);
    if (lockedIndicator) lockedIndicator->SetActive(locked);
    if (completedIndicator) completedIndicator->SetActive(completed && !locked);
    if (preview) preview->Object().SetActive(!locked);
    if (engine::Button* button = UIButton()) button->interactable = !locked;

    if (displayNameText) displayNameText->SetText("Level " + std::to_string(levelData.GameLevelNumber));

    // A level whose puzzle is still being made shows its number alone until it is in.
    static const std::string kNoLetters;
    const std::string& letters = levelData.AwaitsContents() ? kNoLetters : levelData.Letters();
    float radius = defaultRadius, yPos = defaultYPos;
    int fontSize = defaultFontSize;
    // The first setting with the right letter count wins; with no match the saved defaults stay.
    for (const LevelPreviewSetting& s : letterPreviewSettings) {
        if (s.letterCount == static_cast<int>(letters.size())) {
            radius = s.radius;
            fontSize = s.fontSize;
            yPos = s.yPos;
            break;
        }
    }
    if (preview) {
        preview->SetText(letters);
        preview->SetRadius(radius);
        preview->SetFontSize(fontSize);
    }
    if (previewRect) previewRect->SetAnchoredPosition({previewRect->AnchoredPosition().x, yPos});

    TintWithPackColor(coloredGraphics, packColor);

    // With locking disabled for debugging, no card is marked as current.
    const bool current = !locked && !completed && !(game && game->DebugDisableLocking());
    if (current) {
        UIAnimation::PlayAllById(Object(), currentLevelAnimationId);
    } else {
        UIAnimation::StopAllById(Object(), currentLevelAnimationId);
        // A card that was current before could otherwise keep the scale its animation had reached.
        Object().localScale = engine::Vec3{1.0f, 1.0f, 1.0f};
    }
}

}  // namespace Lexiweave
