#pragma once
// The game screen's top bar and accents: the level caption, the pack and category line, the
// coin counter's number, the hint prices, and the pack colour on the screen's accent graphics.
// It reads the game controller and the coin counter each frame and writes only on a change.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

namespace Lexiweave {

class GameHud : public engine::Component {
public:
    engine::Ref<engine::TextLabel> levelCaption;
    // The caption's drop shadow, a second label with the same text.
    engine::Ref<engine::TextLabel> levelCaptionShadow;
    engine::Ref<engine::TextLabel> packCaption;
    int packCaptionFontSize = 32;  // shrinks for long names
    engine::Ref<engine::TextLabel> coinsText;
    int coinsFontSize = 46;  // shrinks so that any balance fits the counter
    engine::Ref<engine::TextLabel> hintPrice;
    engine::Ref<engine::TextLabel> multiHintPrice;
    engine::Ref<engine::TextLabel> targetHintPrice;
    // Tinted with the pack colour of each level; their alpha is kept.
    std::vector<engine::Ref<engine::Graphic>> accents;
    // Shown while the player picks a tile for the target hint.
    engine::Ref<engine::SceneObject> targetHintBanner;

    void OnUpdate() override;
    void VisitRefs(engine::RefVisitor& v) override;

private:
    const void* shownLevel = nullptr;
    std::string shownCoins;
};

}  // namespace Lexiweave
