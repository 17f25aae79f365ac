/*
 * Turns one card into either of two messages and turns its button into the matching answer.
 * OnShowing picks the texts by kind, reads the level's results by position from the optional value
 * list and starts the pop-in. It also stores lastLevel, which OnButton later uses to choose
 * between asking for the next level and just closing.
 */
#include "scenes/GameScreenPopup.h"

#include <any>

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "ui/UIAnimation.h"

namespace Lexiweave {

namespace {
template <class T>
T ValueAt(const std::optional<Tallowcraft::PopupValues>& values, std::size_t i, T fallback) {
    if (!values || i >= values->size()) return fallback;
    // The stored type must be exactly T: a long where an int is asked for gives the fallback, not
    // a conversion or an exception.
    if (const T* v = std::any_cast<T>(&(*values)[i])) return *v;
    return fallback;
}
}  // namespace

void GameScreenPopup::OnShowing(const std::optional<Tallowcraft::PopupValues>& inData) {
    Object().SetActive(true);
    if (kind == Kind::LevelComplete) {
        // In data: level, replay, points before, points awarded, category coins, ..., extra-word
        // coins at 7, last level at 10.
        const int awarded = ValueAt<int>(inData, 3, 0);
        const int categoryCoins = ValueAt<int>(inData, 4, 0);
        const int extraCoins = ValueAt<int>(inData, 7, 0);
        lastLevel = ValueAt<bool>(inData, 10, false);
        std::string line = awarded > 0 ? "+" + std::to_string(awarded) + " points" : "Well played!";
        // With 5 points, 10 category coins and 2 extra-word coins the line reads "+5 points   +12
        // coins"; with no coins this part is left off.
        if (categoryCoins + extraCoins > 0) line += "   +" + std::to_string(categoryCoins + extraCoins) + " coins";
        if (title) title->SetText(lastLevel ? "All levels done!" : "Level complete!");
        if (message) message->SetText(line);
        if (buttonCaption) buttonCaption->SetText(lastLevel ? "OK" : "NEXT LEVEL");
    } else {
        if (title) title->SetText("Not enough coins");
        if (message) message->SetText("Find extra words to earn more.");
        if (buttonCaption) buttonCaption->SetText("OK");
    }
    // The card pops in.
    if (engine::SceneObject* card = Object().FindChild("Card")) {
        // Both animations start from this scale, so the card is already small before their first
        // step.
        card->localScale = engine::Vec3{0.85f, 0.85f, 1.0f};
        if (auto* rt = engine::LayoutRect::Of(*card)) {
            auto* sx = Tallowcraft::UIAnimation::ScaleX(*rt, 0.85f, 1.0f, 0.25f);
            sx->style = Tallowcraft::UIAnimation::Style::EaseOut;
            sx->Play();
            auto* sy = Tallowcraft::UIAnimation::ScaleY(*rt, 0.85f, 1.0f, 0.25f);
            sy->style = Tallowcraft::UIAnimation::Style::EaseOut;
            sy->Play();
        }
    }
}

void GameScreenPopup::OnButton() {
    if (!IsShowing()) return;
    // After the last level there is nothing to play next, so the same button only closes the card.
    if (kind == Kind::LevelComplete && !lastLevel) {
        HideWithAction("play_next");
    } else {
        Hide(true);
    }
}

void GameScreenPopup::OnHiding() {
    Object().SetActive(false);
    Tallowcraft::Popup::OnHiding();
}

}  // namespace Lexiweave
