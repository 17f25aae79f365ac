/*
 * Turns pointer and key input into an ordered list of selected letters and hands the finished word
 * to its listeners. Initialize builds the letter pool and has to run before Setup, which clears
 * the old letters, sizes the wheel and places new ones. Swiped and typed letters both go through
 * AddSelectedLetter; a release, submit or cancel empties the list again. The state and the finger
 * and animation flags decide which of swiping, typing and shuffling may act at a given moment.
 */
#include "game/board/LetterWheel.h"

#include <algorithm>

#include "engine/anim/Motion.h"
#include "engine/core/Scene.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "framework/audio/SoundManagerTav.h"
#include "framework/foundation/Utilities.h"
#include "framework/services/AnalyticsLogEvent.h"
#include "framework/ui/UIAnimation.h"
#include "game/board/UILine.h"
#include "game/board/internal/LetterWheelMath.h"

namespace Lexiweave {

using engine::LayoutRect;
using engine::SceneObject;
using engine::Vec2;

void LetterWheel::VisitRefs(engine::RefVisitor& v) {
    v(host)(uiLine)(letterTemplate)(alreadyFound)(screenspaceCamera);
    for (auto& l : letterUIs) v(l);
    for (auto& l : selectedLetterUIs) v(l);
}

void LetterWheel::Initialize() {
    SceneObject* container = ObjectPool::CreatePoolContainer(Object(), "pool_container");
    if (!letterTemplate) throw std::logic_error("[LetterWheel] no letter template is set");
    letterUIPool = std::make_unique<ObjectPool>(*letterTemplate, 3, *container);
    letterUIs.clear();
    selectedLetterUIs.clear();
    if (engine::Canvas* canvas = Utilities::GetCanvas(&Object())) {
        if (canvas->renderMode == engine::CanvasRenderMode::ScreenSpaceCamera) screenspaceCamera = canvas->worldCamera;
    }
}

void LetterWheel::Setup(ActiveLevel& level) {
    const std::string letters = level.levelData->Letters();
    const engine::Color packColor = level.packInfo ? level.packInfo->color : engine::Color{};
    const engine::Color selectionColor = selectionColorOverride.value_or(packColor);
    ResetLetterWheel();
    if (uiLine) uiLine->SetColor(selectionColor);
    if (alreadyFound) alreadyFound->SetColor(packColor);
    const ScaleInfo* scaleInfo = GetScaleInfo(static_cast<int>(letters.size()));
    // The size is set before the letters are created because CreateLetters places them at once, on
    // a radius read from the wheel's rect.
    if (scaleInfo) {
        if (LayoutRect* rt = RectT()) rt->SetSizeDelta({scaleInfo->wheelSize, scaleInfo->wheelSize});
    }
    CreateLetters(letters, selectionColor, scaleInfo);
}

// An exact letter count wins; any other count gets the last entry. With entries for 3, 4 and 5
// letters, both 2 and 7 letters use the entry for 5. The result points into scaleInfos, so it must
// not be kept across a change to that vector.
const LetterWheel::ScaleInfo* LetterWheel::GetScaleInfo(int letterCount) const {
    for (const ScaleInfo& info : scaleInfos) {
        if (info.letterCount == letterCount) return &info;
    }
    return scaleInfos.empty() ? nullptr : &scaleInfos.back();
}

void LetterWheel::ResetLetterWheel() {
    // A shuffle still running belongs to the old letters; left alone it would keep the new
    // level's letters from being placed.
    if (shuffleRoutine.Valid()) StopRoutine(shuffleRoutine);
    // A stopped routine never reaches its own closing lines, so the handle and the flag are reset
    // here. A flag left on would block dragging, typing and shuffling.
    shuffleRoutine = {};
    isAnimatingLetters = false;
    // A typed selection belongs to the old letters too.
    if (typing) state = State::Idle;
    typing = false;
    if (letterUIPool) letterUIPool->ReturnAllObjectsToPool();
    letterUIs.clear();
    selectedLetterUIs.clear();
}

// Makes one letter per char, so repeats can be selected separately: "LEVEL" gives five letters.
// The colour handed in is the one Setup picked, override included.
void LetterWheel::CreateLetters(const std::string& characters, engine::Color packColor, const ScaleInfo* scaleInfo) {
    const float scale = scaleInfo ? scaleInfo->letterScale : 1.0f;
    for (char ch : characters) {
        LetterUI* letter = letterUIPool->GetObject<LetterUI>(Object());
        if (letter->letterText) {
            letter->letterText->SetText(std::string(1, ch));
            letter->letterText->SetColor(normalTextColor);
        }
        if (letter->selectedIndicator) {
            letter->selectedIndicator->SetColor(packColor);
            letter->selectedIndicator->Object().SetActive(false);
        }
        // A letter returned in the middle of a shuffle may still have animations that would pull
        // it off its new place.
        UIAnimation::DestroyAllAnimations(letter->Object());
        letter->Object().localScale = engine::Vec3{scale, scale, 1.0f};
        letterUIs.emplace_back(letter);
    }
    // Placed even when a finger is still on the wheel: a refused shuffle would leave the pooled
    // letters wherever their last level had them.
    PlaceLetters(false);
}

std::vector<Vec2> LetterWheel::GetLetterPositions(int letterCount) const {
    const LayoutRect* rt = RectT();
    const float radius = rt ? 0.5f * std::min(rt->Width(), rt->Height()) : 0.0f;
    return LetterWheelMath::LetterPositions(letterCount, radius);
}

std::vector<Vec2> LetterWheel::PickRandomPositionsForLetters() const {
    std::vector<Vec2> positions = GetLetterPositions(static_cast<int>(letterUIs.size()));
    if (positions.size() <= 1) return positions;
    Vec2 firstNow{};
    if (LetterUI* first = letterUIs.front().Get(); first && first->RectT())
        firstNow = first->RectT()->AnchoredPosition();
    LetterWheelMath::ShufflePositions(positions, firstNow);
    return positions;
}

// The click is logged before the shuffle is attempted, so a refused click is logged as well. For
// pack "Animals" and level 12 the detail reads "Animals/level12/shuffle_clicked"; with no host or
// active level it is empty.
void LetterWheel::Scramble() {
    if (AnalyticsLogEvent* analytics = AnalyticsLogEvent::Instance()) {
        std::string detail;
        if (BoardHost* game = host.Get()) {
            if (ActiveLevel* level = game->CurrentActiveLevel()) {
                detail = (level->packInfo ? level->packInfo->packName : std::string()) + "/level" +
                         std::to_string(level->levelData->GameLevelNumber) + "/shuffle_clicked";
            }
        }
        analytics->LogEventWith("shuffle_clicked", "user_action", detail);
    }
    Scramble(true);
}

void LetterWheel::Scramble(bool animate) {
    if (state != State::Idle || isAnimatingLetters) return;
    PlaceLetters(animate);
}

void LetterWheel::PlaceLetters(bool animate) {
    std::vector<Vec2> positions = PickRandomPositionsForLetters();
    if (animate) {
        shuffleRoutine = StartRoutine(AnimateLettersToPositions(std::move(positions)));
        return;
    }
    for (std::size_t i = 0; i < positions.size() && i < letterUIs.size(); ++i) {
        if (LetterUI* l = letterUIs[i].Get(); l && l->RectT()) l->RectT()->SetAnchoredPosition(positions[i]);
    }
}

engine::Routine LetterWheel::AnimateLettersToPositions(std::vector<Vec2> positions) {
    isAnimatingLetters = true;
    for (std::size_t i = 0; i < positions.size() && i < letterUIs.size(); ++i) {
        LetterUI* l = letterUIs[i].Get();
        LayoutRect* rt = l ? l->RectT() : nullptr;
        if (!rt) continue;
        UIAnimation* x = UIAnimation::PositionX(*rt, positions[i].x, 0.35f);
        x->style = UIAnimation::Style::EaseOut;
        x->Play();
        UIAnimation* y = UIAnimation::PositionY(*rt, positions[i].y, 0.35f);
        y->style = UIAnimation::Style::EaseOut;
        y->Play();
    }
    // The wait matches the length of the animations, so input is let in again as the letters
    // arrive.
    co_await engine::Wait(0.35f);
    isAnimatingLetters = false;
    shuffleRoutine = {};
}

// ---------------------------------------------------------------- input

void LetterWheel::OnPointerDown(engine::PointerEventData& e) { PointerDown(e.position); }
void LetterWheel::OnDrag(engine::PointerEventData& e) { Drag(e.position); }
void LetterWheel::OnPointerUp(engine::PointerEventData&) { PointerUp(); }

// Letters typed before the press stay selected and the swipe adds to them. The cancelled flag is
// cleared before UpdateDrag, which would otherwise ignore the press.
void LetterWheel::PointerDown(Vec2 screenPosition) {
    state = State::Selecting;
    fingerDown = true;
    swipeCancelled = false;
    UpdateDrag(screenPosition);
}

void LetterWheel::Drag(Vec2 screenPosition) { UpdateDrag(screenPosition); }

// The state is idle before the word is raised, so a listener may start a shuffle or call Setup,
// after which ClearSelectedLetters finds an empty list. A press that touched no letter, or a
// cancelled swipe, raises nothing.
void LetterWheel::PointerUp() {
    state = State::Idle;
    fingerDown = false;
    swipeCancelled = false;
    typing = false;
    const std::string word = GetSelectedWord();
    // Raised while the letters still show as selected.
    if (!word.empty()) OnWordSelected.Invoke(word);
    ClearSelectedLetters();
}

// A press during a shuffle selects nothing, but the same finger can start selecting when it moves
// after the letters have stopped.
void LetterWheel::UpdateDrag(Vec2 screenPosition) {
    if (isAnimatingLetters || swipeCancelled) return;
    LayoutRect* rt = RectT();
    if (!rt) return;
    Vec2 local;
    if (!rt->ScreenPointToLocalPoint(screenPosition, screenspaceCamera.Get(), local)) return;
    UpdateSelectedLetters(local);
    if (lineFollowsFinger) UpdateLine(local);
}

namespace {
Vec2 PositionOf(const engine::Ref<LetterUI>& ref) {
    const LetterUI* l = ref.Get();
    return l && l->RectT() ? l->RectT()->AnchoredPosition() : Vec2{};
}
}  // namespace

// The hit test includes the edge: at a threshold of 80 a letter 80 away is taken and one 81 away
// is not. A point within reach of several unused letters adds them all, in wheel order and not by
// distance.
void LetterWheel::UpdateSelectedLetters(Vec2 p) {
    if (swipeBack) TrySwipeBack(p);
    // A snapshot: adding a letter raises callbacks that may touch the wheel.
    const auto letters = letterUIs;
    bool added = false;
    for (const auto& ref : letters) {
        LetterUI* letter = ref.Get();
        if (!letter || !letter->RectT()) continue;
        if (std::find(selectedLetterUIs.begin(), selectedLetterUIs.end(), ref) != selectedLetterUIs.end()) continue;
        if (Vec2::Distance(p, letter->RectT()->AnchoredPosition()) <= selectThreshold) {
            AddSelectedLetter(*letter);
            added = true;
        }
    }
    if (added) {
        const std::size_t n = selectedLetterUIs.size();
        // Says whether the finger is already clear of the letter before the new one. With letters
        // 100 apart and a threshold of 80, a finger 40 from the old letter and 60 from the new one
        // is still on both, so this is false; with letters 200 apart it is true at once.
        leftPrevious = n >= 2 && Vec2::Distance(p, PositionOf(selectedLetterUIs[n - 2])) > selectThreshold;
    }
}

void LetterWheel::TrySwipeBack(Vec2 p) {
    const std::size_t n = selectedLetterUIs.size();
    if (n < 2) return;
    // Only a return counts: with touching circles the finger is on both letters at once, and
    // that must not take the new letter straight off again.
    if (Vec2::Distance(p, PositionOf(selectedLetterUIs[n - 2])) > selectThreshold) {
        leftPrevious = true;
        return;
    }
    if (!leftPrevious) return;
    TakeOffLastLetter();
    const std::size_t left = selectedLetterUIs.size();
    // The pair has changed, so the flag is worked out anew. After A, B, C with the finger back on
    // B, only A and B are left; a finger already clear of A takes B off as soon as it reaches A.
    leftPrevious = left >= 2 && Vec2::Distance(p, PositionOf(selectedLetterUIs[left - 2])) > selectThreshold;
    OnSelectedLettersUpdated.Invoke(GetSelectedWord());
}

void LetterWheel::TakeOffLastLetter() {
    if (selectedLetterUIs.empty()) return;
    if (LetterUI* l = selectedLetterUIs.back().Get()) {
        if (l->letterText) l->letterText->SetColor(normalTextColor);
        if (l->selectedIndicator) l->selectedIndicator->Object().SetActive(false);
    }
    selectedLetterUIs.pop_back();
    UpdateLine();
}

// ---------------------------------------------------------------- keyboard

namespace {
char UpperLetter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

// With two E's on the wheel, the first 'e' takes the earlier one, the second takes the other and a
// third is refused.
bool LetterWheel::TypeLetter(char letter) {
    // The letters are moving, or a finger is spelling: the key is not the wheel's to take now.
    if (isAnimatingLetters || fingerDown) return false;
    const char want = UpperLetter(letter);
    for (const auto& ref : letterUIs) {
        LetterUI* l = ref.Get();
        if (!l || !l->letterText || l->letterText->Text().size() != 1) continue;
        if (UpperLetter(l->letterText->Text()[0]) != want) continue;
        if (std::find(selectedLetterUIs.begin(), selectedLetterUIs.end(), ref) != selectedLetterUIs.end()) continue;
        typing = true;
        // A selection is in progress, as with a finger down: a shuffle now is refused.
        state = State::Selecting;
        // Listeners called from here may change letterUIs, so the loop is left right afterwards
        // and nothing from it is used again.
        AddSelectedLetter(*l);
        return true;
    }
    SoundManagerTav::PlaySound("shake");
    // The resting x is read only when no shake is running. Taken in the middle of one, say at -10
    // with a rest of 0, it would make the wheel settle at -10.
    if (refuseShake.Valid()) {
        StopRoutine(refuseShake);
    } else if (LayoutRect* rt = RectT()) {
        shakeRestX = rt->AnchoredPosition().x;
    }
    refuseShake = StartRoutine(ShakeRefused());
    OnLetterRefused.Invoke(letter);
    return false;
}

// Five steps of 0.05 seconds take 0.25 in all. From a rest of 40 the wheel goes to 30, 50, 30, 50
// and back to 40.
engine::Routine LetterWheel::ShakeRefused() {
    // The bubble's shake, on the whole wheel; with reduced motion the same steps in place.
    const float amount = engine::Motion::Reduced() ? 0.0f : 10.0f;
    constexpr float kStep = 0.05f;
    const float offsets[] = {-amount, amount, -amount, amount, 0.0f};
    for (float offset : offsets) {
        if (LayoutRect* rt = RectT()) {
            UIAnimation* a = UIAnimation::PositionX(*rt, shakeRestX + offset, kStep);
            a->style = UIAnimation::Style::Linear;
            a->Play();
        }
        co_await engine::Wait(kStep);
    }
    refuseShake = {};
}

// Removing a letter from "CA" reports "C"; removing that one too reports a cancelled selection
// instead of an empty word, and the wheel is idle again. During a swipe nothing is removed.
bool LetterWheel::RemoveLastLetter() {
    if (selectedLetterUIs.empty() || fingerDown) return false;
    TakeOffLastLetter();
    if (!selectedLetterUIs.empty()) {
        OnSelectedLettersUpdated.Invoke(GetSelectedWord());
        return true;
    }
    typing = false;
    state = State::Idle;
    OnSelectionCancelled.Invoke();
    return true;
}

bool LetterWheel::SubmitSelection() {
    if (selectedLetterUIs.empty() || fingerDown) return false;
    // The same steps as a release.
    state = State::Idle;
    typing = false;
    const std::string word = GetSelectedWord();
    OnWordSelected.Invoke(word);
    ClearSelectedLetters();
    return true;
}

// Works on a swipe too, unlike RemoveLastLetter and SubmitSelection. The state then stays
// Selecting, so shuffling is refused until the finger lifts, and PointerUp finds an empty word and
// raises nothing.
bool LetterWheel::CancelSelection() {
    if (selectedLetterUIs.empty()) return false;
    ClearSelectedLetters();
    if (fingerDown) {
        swipeCancelled = true;
    } else {
        state = State::Idle;
    }
    typing = false;
    OnSelectionCancelled.Invoke();
    return true;
}

// The list grows first because the line and the word are built from it. Listeners are called last,
// so they find the letter marked and the line drawn.
void LetterWheel::AddSelectedLetter(LetterUI& letter) {
    selectedLetterUIs.emplace_back(&letter);
    if (letter.letterText) letter.letterText->SetColor(selectedTextColor);
    if (letter.selectedIndicator) letter.selectedIndicator->Object().SetActive(true);
    SoundManagerTav::PlaySound("button");
    UpdateLine();
    OnSelectedLettersUpdated.Invoke(GetSelectedWord());
}

std::string LetterWheel::GetSelectedWord() const {
    std::string word;
    for (const auto& ref : selectedLetterUIs) {
        if (LetterUI* l = ref.Get(); l && l->letterText) word += l->letterText->Text();
    }
    return word;
}

std::vector<Vec2> LetterWheel::GetSelectedLetterUIPositions() const {
    std::vector<Vec2> points;
    points.reserve(selectedLetterUIs.size() + 1);
    for (const auto& ref : selectedLetterUIs) {
        if (LetterUI* l = ref.Get(); l && l->RectT()) points.push_back(l->RectT()->AnchoredPosition());
    }
    return points;
}

// With a threshold of 80, a finger 50 from the last letter leaves the line ending on that letter,
// and one 120 away adds a stretch to the finger. With nothing selected the line gets no points.
void LetterWheel::UpdateLine(Vec2 finger) {
    std::vector<Vec2> points = GetSelectedLetterUIPositions();
    if (!points.empty() && Vec2::Distance(points.back(), finger) > selectThreshold) points.push_back(finger);
    if (uiLine) uiLine->SetPoints(points);
}

void LetterWheel::UpdateLine() {
    if (uiLine) uiLine->SetPoints(GetSelectedLetterUIPositions());
}

// Raises no callback, so each caller decides whether the end counts as a word or a cancellation.
void LetterWheel::ClearSelectedLetters() {
    for (const auto& ref : selectedLetterUIs) {
        LetterUI* l = ref.Get();
        if (!l) continue;
        if (l->letterText) l->letterText->SetColor(normalTextColor);
        if (l->selectedIndicator) l->selectedIndicator->Object().SetActive(false);
    }
    selectedLetterUIs.clear();
    UpdateLine();
}

}  // namespace Lexiweave
