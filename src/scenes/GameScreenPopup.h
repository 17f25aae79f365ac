#pragma once
// The two popups the game screen needs until the popup screens arrive: a card over a dimmed
// screen with a title, a line of text and one button. "level_complete" answers "play_next";
// "not_enough_coins" is simply closed.

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Forward.h"
#include "ui/Popup.h"

namespace Lexiweave {

class GameScreenPopup : public Tallowcraft::Popup {
public:
    enum class Kind { LevelComplete, NotEnoughCoins };

    Kind kind = Kind::NotEnoughCoins;
    engine::Ref<engine::TextLabel> title;
    engine::Ref<engine::TextLabel> message;
    engine::Ref<engine::TextLabel> buttonCaption;

    // The card's button.
    void OnButton();

    void OnShowing(const std::optional<Tallowcraft::PopupValues>& inData) override;
    void OnHiding() override;
    void VisitRefs(engine::RefVisitor& v) override { v(title)(message)(buttonCaption); }

private:
    bool lastLevel = false;
};

}  // namespace Lexiweave
