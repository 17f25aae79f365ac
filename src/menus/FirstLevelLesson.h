#pragma once
// The lessons of a new game. On level 1, until the player's first swipe, a hand traces the level's
// first word on the wheel. From then on each hint button, the first time the player can afford it,
// shows its tooltip (what it does) for a few seconds by itself, one at a time and never under a
// popup; on hover and focus the tooltip shows always. What has been given is kept in the record of
// play, so a lesson is given once; a returning player (a save from before the lessons) gets none,
// nor does a game begun past level 1.

#include <array>
#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/ui/Tooltip.h"
#include "framework/ui/TooltipView.h"
#include "game/board/Forward.h"

namespace Lexiweave {

class GameController;
struct ActiveLevel;

class FirstLevelLesson : public engine::Component {
public:
    // The hint buttons' names: single, multi and target hint (the bits of PlayRecord's
    // hintNamesShown, in that order).
    static constexpr int kHints = 3;

    engine::Ref<GameController> game;
    engine::Ref<LetterWheel> wheel;
    engine::Ref<TutorialHand> hand;
    std::array<engine::Ref<Tallowcraft::Tooltip>, kHints> hintNames;
    // The view that shows them (the one the mouse and the focus ring use).
    engine::Ref<Tallowcraft::TooltipView> tooltips;
    // Seconds a hint's name shows by itself, and between one and the next.
    float nameSeconds = 3.0f;
    float nameGap = 0.4f;
    // The screen the lessons are given on.
    std::string gameScreenId = "game";

    // The hint names waiting their turn.
    const std::deque<int>& PendingNames() const { return pending; }

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void VisitRefs(engine::RefVisitor& v) override;

private:
    void OnLevel(const ActiveLevel* level);
    void OnFirstSwipe();
    void QueueAffordableNames();
    bool OnGameScreen() const;

    const ActiveLevel* lastLevel = nullptr;
    std::deque<int> pending;
    float nextNameIn = 0.0f;
    int wheelListener = 0;
    int walletListener = 0;
};

}  // namespace Lexiweave
