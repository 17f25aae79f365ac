#include "menus/FirstLevelLesson.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "framework/ui/PopupManager.h"
#include "framework/ui/ScreenManager.h"
#include "game/board/LetterWheel.h"
#include "game/board/TutorialHand.h"
#include "game/puzzle/GameController.h"

namespace Lexiweave {

void FirstLevelLesson::VisitRefs(engine::RefVisitor& v) {
    v(game)(wheel)(hand)(tooltips);
    for (auto& name : hintNames) v(name);
}

void FirstLevelLesson::OnStart() {
    engine::Ref<FirstLevelLesson> self(this);
    // The first letter of the first swipe (or a typed one) is the player's try: the hand has done
    // its work.
    if (LetterWheel* w = wheel.Get()) {
        w->OnSelectedLettersUpdated.Add([self](const std::string&) {
            if (self) self->OnFirstSwipe();
        });
    }
    if (GameController* gc = game.Get()) {
        walletListener = gc->Economy().Listen([self](const CoinChange&) {
            if (self) self->QueueAffordableNames();
        });
    }
}

void FirstLevelLesson::OnDestroy() {
    if (GameController* gc = game.Get(); gc && walletListener) gc->Economy().Unlisten(walletListener);
    walletListener = 0;
}

bool FirstLevelLesson::OnGameScreen() const {
    const ScreenManager* screens = ScreenManager::Exists() ? ScreenManager::Instance() : nullptr;
    return screens != nullptr && screens->CurrentScreenId() == gameScreenId;
}

void FirstLevelLesson::OnLevel(const ActiveLevel* level) {
    lastLevel = level;
    QueueAffordableNames();
}

void FirstLevelLesson::OnFirstSwipe() {
    GameController* gc = game.Get();
    if (gc == nullptr || gc->Play().handLessonDone) return;
    const ActiveLevel* level = gc->CurrentActiveLevel();
    if (level == nullptr || level->levelData->GameLevelNumber != 1) return;
    gc->Play().handLessonDone = true;
    gc->RequestSave();
    if (TutorialHand* h = hand.Get()) h->Stop();
    QueueAffordableNames();
}

void FirstLevelLesson::QueueAffordableNames() {
    GameController* gc = game.Get();
    // The names follow the hand: a game that began past level 1 has had no lesson to follow.
    if (gc == nullptr || !gc->Play().handLessonDone) return;
    const int prices[kHints] = {gc->CoinCostPerHint(), gc->CoinCostPerMultiHint(), gc->CoinCostPerTargetHint()};
    // A name is given once it is in line: what the record says then depends on the coins alone,
    // not on how long the player has stayed (the names still show in turn).
    bool queued = false;
    for (int i = 0; i < kHints; ++i) {
        if ((gc->Play().hintNamesShown & (1 << i)) != 0 || gc->Coins() < prices[i]) continue;
        pending.push_back(i);
        gc->Play().hintNamesShown |= 1 << i;
        queued = true;
    }
    if (queued) gc->RequestSave();
}

void FirstLevelLesson::OnUpdate() {
    GameController* gc = game.Get();
    if (gc == nullptr) return;
    const ActiveLevel* level = gc->CurrentActiveLevel();
    if (level != lastLevel) OnLevel(level);

    // The hand: on level 1 of a new game, on the game screen, until the first swipe.
    TutorialHand* h = hand.Get();
    const bool handDue = level != nullptr && level->levelData->GameLevelNumber == 1 && !gc->Play().handLessonDone &&
                         level->levelSaveData && level->levelSaveData->foundWords.empty() &&
                         !level->levelData->Words().empty() && OnGameScreen();
    if (h != nullptr && handDue != h->Tracing()) {
        if (handDue) h->Trace(level->levelData->Words().front().Word());
        else h->Stop();
    }

    // The hint names, one at a time, once the hand has gone and while a level is played.
    nextNameIn = std::max(0.0f, nextNameIn - engine::Time::UnscaledDelta());
    if (pending.empty() || handDue || level == nullptr || !OnGameScreen() || nextNameIn > 0.0f) return;
    // Not under a popup (the level's card, a message): the name waits to be seen.
    if (const PopupManager* popups = PopupManager::Exists() ? PopupManager::Instance() : nullptr;
        popups != nullptr && !popups->ActivePopups().empty())
        return;
    const int hint = pending.front();
    pending.pop_front();
    Tallowcraft::Tooltip* name = hintNames[static_cast<std::size_t>(hint)].Get();
    if (Tallowcraft::TooltipView* view = tooltips.Get(); view && name) view->ShowFor(*name, nameSeconds);
    nextNameIn = nameSeconds + nameGap;
}

}  // namespace Lexiweave
