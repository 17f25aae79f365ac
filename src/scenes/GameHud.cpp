/*
 * Polls the game and the coin counter on each update and rewrites labels when what they show has
 * changed. The coin text and the hint banner follow their own state, while captions, hint prices
 * and accent colours are refreshed together when the active level's pointer changes. The coin text
 * and the pack caption are refitted to their rects after each new text.
 */
#include "scenes/GameHud.h"

#include <algorithm>
#include <cctype>

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "game/GameController.h"
#include "ui/CoinController.h"

namespace Lexiweave {

namespace {
// The unsigned char parameter keeps bytes above 127 from reaching toupper as negative values,
// which would be undefined behaviour.
std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

constexpr int kMinCaptionFontSize = 20;

// Long pack and category names shrink to stay on one line inside the caption, clear of the coins.
void FitOnOneLine(engine::TextLabel& label, int fullSize) {
    const engine::LayoutRect* rect = engine::LayoutRect::Of(label.Object());
    if (!rect) return;
    // Starts from the full size each time, so a short text grows back after a longer one had
    // shrunk the label.
    int size = fullSize;
    label.SetFontSize(size);
    while (size > kMinCaptionFontSize && label.PreferredWidth() > rect->Width()) label.SetFontSize(--size);
}
}  // namespace

void GameHud::VisitRefs(engine::RefVisitor& v) {
    v(levelCaption)(levelCaptionShadow)(packCaption)(coinsText)(hintPrice)(multiHintPrice)(targetHintPrice)(targetHintBanner);
    for (auto& a : accents) v(a);
}

void GameHud::OnUpdate() {
    GameController* game = GameController::Instance();
    if (!game) return;

    if (CoinController* counter = CoinController::Instance(); counter && coinsText && counter->CoinsText() != shownCoins) {
        shownCoins = counter->CoinsText();
        coinsText->SetText(shownCoins);
        FitOnOneLine(*coinsText, coinsFontSize);
    }
    if (targetHintBanner && targetHintBanner->ActiveSelf() != game->PlayerSelectingHint()) {
        targetHintBanner->SetActive(game->PlayerSelectingHint());
    }

    const ActiveLevel* level = game->CurrentActiveLevel();
    // Everything below runs once per level change, so work needed on each update has to stay above
    // this return.
    if (!level || level == shownLevel) return;
    shownLevel = level;
    const std::string caption = "LEVEL " + std::to_string(level->levelData->GameLevelNumber);
    if (levelCaption) levelCaption->SetText(caption);
    if (levelCaptionShadow) levelCaptionShadow->SetText(caption);
    if (packCaption && level->packInfo && level->categoryInfo) {
        packCaption->SetText(Upper(level->packInfo->packName) + "  \u2022  " + level->categoryInfo->displayName);
        FitOnOneLine(*packCaption, packCaptionFontSize);
    }
    if (hintPrice) hintPrice->SetText(std::to_string(game->CoinCostPerHint()));
    if (multiHintPrice) multiHintPrice->SetText(std::to_string(game->CoinCostPerMultiHint()));
    if (targetHintPrice) targetHintPrice->SetText(std::to_string(game->CoinCostPerTargetHint()));
    if (level->packInfo) {
        for (auto& ref : accents) {
            // Takes the pack's colour but keeps the graphic's own alpha, so a translucent accent
            // stays translucent.
            if (engine::Graphic* g = ref.Get()) g->SetColor(level->packInfo->color.WithAlpha(g->GetColor().a));
        }
    }
}

}  // namespace Lexiweave
