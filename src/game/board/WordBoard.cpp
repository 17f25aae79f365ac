/*
 * Reveals letters on a board whose tiles are supplied by the layout through GetWordGridCells. Live
 * reveals and restored progress share one path: ShowWord or ShowLetterForHint picks the tiles,
 * SetWordBoardState gives each its final look at once, and AnimateCell then plays the way there.
 * Coins are judged before the state changes, because a tile's state is the record of whether it
 * was revealed before. Shaking and flashing a word stand apart from this and change no state.
 */
#include "game/board/WordBoard.h"

#include <utility>

#include "engine/anim/Motion.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "framework/ui/UIAnimation.h"

namespace Lexiweave {

using engine::LayoutRect;

std::function<void(int, int)> WordBoard::CellClickForwarder() {
    // Tiles keep this callback, so it holds a Ref and a click that comes after the board is gone
    // does nothing.
    engine::Ref<WordBoard> self(this);
    return [self](int row, int col) {
        if (self) self->OnWordBoardCellClicked.Invoke(row, col);
    };
}

// In each step the animations go first and the rest value is written after, so no running
// animation can overwrite it.
void WordBoard::RemoveTileAnimations(WordBoardCell& cell) {
    // A shake cut short by the end of a level would otherwise leave the tile off its rest place.
    UIAnimation::DestroyAllAnimations(cell.Object());
    if (LayoutRect* rt = cell.RectT()) rt->SetAnchoredPosition({0.0f, 0.0f});
    if (cell.letterText) {
        UIAnimation::DestroyAllAnimations(cell.letterText->Object());
        // A reveal cut short would leave the letter shrunk; a restore without animation would
        // then show it that way.
        cell.letterText->Object().localScale = engine::Vec3{1.0f, 1.0f, 1.0f};
    }
    if (cell.letterBackground) UIAnimation::DestroyAllAnimations(cell.letterBackground->Object());
}

void WordBoard::ShakeWord(const WordData& levelWordData) {
    FlashWord(levelWordData);
    StartRoutine(ShakeWordOnBoard(levelWordData));
}

void WordBoard::FlashWord(const WordData& levelWordData) {
    for (WordBoardCell* cell : GetWordGridCells(levelWordData)) {
        engine::Image* plate = cell ? cell->letterBackground.Get() : nullptr;
        // SetState turns the plate on for found tiles alone, so blank and hinted tiles of the word
        // are passed over.
        if (!plate || !plate->Object().ActiveInHierarchy()) continue;
        // Back to the colour it rests at: a flash still running leaves its start behind, so the
        // rest is what the running one goes to.
        engine::Color rest = plate->GetColor();
        if (UIAnimation* running = UIAnimation::GetAnimation(plate->Object(), UIAnimation::Type::Color);
            running && running->IsPlaying()) {
            rest = running->toColor;
        }
        // The flash colour takes the plate's own alpha, so the opacity does not jump. With the
        // default amount 0.6, a red of 0.2 flashing towards 1 starts at 0.2 + 0.6 * 0.8 = 0.68 and
        // runs back to 0.2.
        const engine::Color lit = engine::Color::Lerp(rest, flashColor.WithAlpha(rest.a), flashAmount);
        UIAnimation* flash = UIAnimation::Color(*plate, lit, rest, flashDuration);
        flash->style = UIAnimation::Style::EaseOut;
        flash->startDelay = 0.0f;
        flash->startOnFirstFrame = true;
        flash->Play();
    }
}

// Reveals the word's tiles in letter order, each a little later than the one before: with the
// default delay of 0.01 the fifth letter waits 0.04 seconds. A tile shared with a word found
// earlier keeps its state, but still counts in the delay.
void WordBoard::ShowWord(const WordData& levelWordData, bool animate, bool awardCoins) {
    const std::vector<WordBoardCell*> cells = GetWordGridCells(levelWordData);
    std::vector<LayoutRect*> coinsToAward;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        WordBoardCell& cell = *cells[i];
        // Tested before the state changes: only a tile's first reveal pays its coin.
        if (awardCoins && cell.HasCoin() && cell.CurrentState() == State::Blank && cell.coinObject) {
            coinsToAward.push_back(&LayoutRect::Ensure(*cell.coinObject));
        }
        // The delay follows the letter's position even for tiles that are already found.
        SetWordBoardState(cell, State::Found, animate, static_cast<float>(i) * delayBetweenCells);
    }
    // One credit covers the whole word, so three coin tiles give a single payment of 3 with three
    // starting places.
    if (!coinsToAward.empty()) AwardCoins(coinsToAward);
}

void WordBoard::ShowLetterForHint(const WordData& levelWordData, int index, bool animate, bool awardCoins) {
    const std::vector<WordBoardCell*> cells = GetWordGridCells(levelWordData);
    // An index outside the word throws here; a negative one becomes a huge unsigned value and
    // throws too.
    WordBoardCell& cell = *cells.at(static_cast<std::size_t>(index));
    // Has to come before SetWordBoardState, which moves the tile out of Blank and would make this
    // test fail.
    if (awardCoins && cell.HasCoin() && cell.CurrentState() == State::Blank && cell.coinObject) {
        AwardCoins({&LayoutRect::Ensure(*cell.coinObject)});
    }
    SetWordBoardState(cell, State::Hint, animate, 0.0f);
}

void WordBoard::SetWordBoardState(WordBoardCell& cell, State state, bool animate, float startDelay) {
    const State fromState = cell.CurrentState();
    // A found tile never changes again and is never animated again.
    if (fromState == State::Found) return;
    // The final look is set even when an animation follows, so a tile is already right if
    // animations are switched off; AnimateCell then starts again from the hidden values.
    cell.SetState(state);
    if (animateInCells && animate) AnimateCell(cell, fromState, state, startDelay);
}

// A hinted letter is already visible, so when its word is found just the plate fades in and the
// letter changes colour. Other pairs, such as a second hint on the same tile, match no branch and
// play nothing.
void WordBoard::AnimateCell(WordBoardCell& cell, State fromState, State toState, float startDelay) {
    if (fromState == State::Blank && toState == State::Hint) {
        FadeInLetterText(cell, startDelay);
        ScaleLetterText(cell, startDelay);
    } else if (fromState == State::Blank && toState == State::Found) {
        FadeInLetterText(cell, startDelay);
        FadeInLetterBackground(cell, startDelay);
        ScaleLetterText(cell, startDelay);
    } else if (fromState == State::Hint && toState == State::Found) {
        FadeInLetterBackground(cell, startDelay);
        FadeLetterTextColor(cell, cell.normalTextColor, cell.foundTextColor, startDelay);
    }
}

void WordBoard::FadeInLetterText(WordBoardCell& cell, float startDelay) {
    if (!cell.letterText) return;
    // SetState has already given the label its final colour, so the fade reuses that colour and
    // varies the alpha alone.
    const engine::Color c = cell.letterText->GetColor();
    SetupAndPlay(*UIAnimation::Color(*cell.letterText, c.WithAlpha(0), c.WithAlpha(1), animationDuration), startDelay);
}

void WordBoard::FadeInLetterBackground(WordBoardCell& cell, float startDelay) {
    if (!cell.letterBackground) return;
    const engine::Color c = cell.letterBackground->GetColor();
    SetupAndPlay(*UIAnimation::Color(*cell.letterBackground, c.WithAlpha(0), c.WithAlpha(1), animationDuration),
                 startDelay);
}

// Takes its start colour as an argument because the label itself already shows the found colour by
// the time this runs.
void WordBoard::FadeLetterTextColor(WordBoardCell& cell, engine::Color fromColor, engine::Color toColor,
                                    float startDelay) {
    if (!cell.letterText) return;
    SetupAndPlay(*UIAnimation::Color(*cell.letterText, fromColor, toColor, animationDuration), startDelay);
}

void WordBoard::ScaleLetterText(WordBoardCell& cell, float startDelay) {
    if (!cell.letterText) return;
    LayoutRect& rt = LayoutRect::Ensure(cell.letterText->Object());
    // Width and height are two separate animations; the same delay, duration and curve keep the
    // letter in proportion as it grows.
    SetupAndPlay(*UIAnimation::ScaleX(rt, 0, 1, animationDuration), startDelay);
    SetupAndPlay(*UIAnimation::ScaleY(rt, 0, 1, animationDuration), startDelay);
}

void WordBoard::SetupAndPlay(UIAnimation& anim, float startDelay) {
    anim.style = UIAnimation::Style::Custom;
    anim.startDelay = startDelay;
    anim.animationCurve = animationCurve;
    // The start value shows at once, so a tile waiting out its delay already looks hidden.
    anim.startOnFirstFrame = true;
    anim.Play();
}

// Pays one coin for each rect passed in. Without a wallet it returns early, and the tiles are
// still revealed by the callers.
void WordBoard::AwardCoins(const std::vector<LayoutRect*>& coinsToAward) {
    Tallowcraft::Wallet* coins = wallet.Get();
    if (!coins) return;
    // The coins fly from their tiles to the counter, which listens to the wallet.
    CoinSources from(coinsToAward.begin(), coinsToAward.end());
    // The amount is counted on coinsToAward and not on the list being moved, since the order in
    // which arguments are evaluated is not fixed.
    coins->Credit(static_cast<long long>(coinsToAward.size()), CoinReason::BoardCoins, std::move(from));
}

// Expects the layout to have placed its tiles already. Where a found word crosses a hinted one the
// order of the words does not matter: a hint cannot undo Found, and Found replaces a hint.
void WordBoard::ShowFoundWords(ActiveLevel& level) {
    const LevelSaveData& save = *level.levelSaveData;
    for (const WordData& word : level.levelData->Words()) {
        if (save.IsFound(word.Word())) {
            ShowWord(word, false, false);
        } else if (const auto* flags = save.FindHintFlags(word.Word())) {
            for (std::size_t i = 0; i < flags->size(); ++i) {
                if ((*flags)[i]) ShowLetterForHint(word, static_cast<int>(i), false, false);
            }
        }
    }
}

// The word is taken by value because the routine goes on after ShakeWord has returned, when the
// caller's reference may no longer be valid.
engine::Routine WordBoard::ShakeWordOnBoard(WordData levelWordData) {
    // Reduced motion: the same steps in place.
    const float shakeAmount = engine::Motion::Reduced() ? 0.0f : 10.0f;
    const float shakeSpeed = 0.05f;
    const int numShakes = 5;
    float shakeDir = 1.0f;
    // Held as Refs and looked up again at every step, since a tile may be destroyed during a wait.
    std::vector<engine::Ref<WordBoardCell>> cells;
    for (WordBoardCell* c : GetWordGridCells(levelWordData)) cells.emplace_back(c);
    const bool vertical = levelWordData.IsVerticalOnBoard();

    for (int i = 0; i < numShakes; ++i) {
        for (std::size_t k = 0; k < cells.size(); ++k) {
            WordBoardCell* cell = cells[k].Get();
            LayoutRect* rt = cell ? cell->RectT() : nullptr;
            if (!rt) continue;
            float target = 0.0f;
            // Neighbouring tiles move in opposite directions and the last step goes home: the
            // first tile's targets are 10, -10, 10, -10, 0 and the second's -10, 10, -10, 10, 0.
            // The movement is across the word, sideways for a vertical one.
            if (i != numShakes - 1) target = shakeAmount * shakeDir * (k % 2 == 1 ? -1.0f : 1.0f);
            UIAnimation* anim = vertical ? UIAnimation::PositionX(*rt, target, shakeSpeed)
                                         : UIAnimation::PositionY(*rt, target, shakeSpeed);
            anim->Play();
        }
        shakeDir = -shakeDir;
        // Waits as long as one move lasts, so the next starts where it ended; five steps make 0.25
        // seconds.
        co_await engine::Wait(shakeSpeed);
    }
}

}  // namespace Lexiweave
