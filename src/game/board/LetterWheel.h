#pragma once
// The circle of letters the player swipes across. It places the level's letters evenly on a
// circle, turns pointer positions into a sequence of selected letters, draws the selection line
// through them, reports every change and the finished word, and shuffles the letters. It knows
// nothing about which words are valid.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Forward.h"
#include "engine/ui/PointerEvents.h"
#include "framework/foundation/CallbackList.h"
#include "framework/foundation/ObjectPool.h"
#include "framework/ui/UIComponentBase.h"
#include "game/board/BoardHost.h"
#include "game/board/LetterUI.h"
#include "game/content/ActiveLevel.h"

namespace Lexiweave {

class UILine;

class LetterWheel : public UIComponentBase,
                    public engine::IPointerDownHandler,
                    public engine::IDragHandler,
                    public engine::IPointerUpHandler {
public:
    enum class State { Idle = 0, Selecting = 1 };

    struct ScaleInfo {
        int letterCount = 0;
        // Uniform local scale of every letter.
        float letterScale = 1.0f;
        // Side of the wheel's square rect.
        float wheelSize = 0.0f;
    };

    // The game this wheel answers to; the game controller sets it when it initialises the wheel.
    engine::Ref<BoardHost> host;
    // The selection line, drawn in the wheel's local coordinates.
    engine::Ref<UILine> uiLine;
    // The letter the pool copies (carries a LetterUI).
    engine::Ref<engine::SceneObject> letterTemplate;
    // Hit radius around a letter's centre; also how far the finger must be from the last
    // selected letter before the line reaches out to it.
    float selectThreshold = 80.0f;
    bool lineFollowsFinger = true;
    engine::Color normalTextColor{0, 0, 0, 1};
    engine::Color selectedTextColor{1, 1, 1, 1};
    std::vector<ScaleInfo> scaleInfos;
    // A decoration tinted with the pack colour.
    engine::Ref<engine::Image> alreadyFound;

    // Swipe-back: moving back onto the letter before the last selected one takes the last one
    // off again. Off (the default), a selected letter stays selected until release.
    bool swipeBack = false;
    // The colour of the line and of the discs behind selected letters in place of the pack's
    // (a colour-blind-safe palette); none keeps the pack colour. Read at Setup.
    std::optional<engine::Color> selectionColorOverride;

    // The finished word, raised on release; the selection so far, after every added letter (and
    // after a letter is taken off again, while some are left).
    CallbackList<void(const std::string&)> OnWordSelected;
    CallbackList<void(const std::string&)> OnSelectedLettersUpdated;
    // A selection that ended without a word: cancelled, or typed away letter by letter.
    CallbackList<void()> OnSelectionCancelled;
    // A typed letter the wheel has no unused copy of.
    CallbackList<void(char)> OnLetterRefused;

    // --- Keyboard play. ---
    // Selects the first unused letter of that character, in wheel order, as a finger passing over
    // it would; the selection lasts until it is submitted or cancelled. A character the wheel has
    // no unused copy of is refused: the wheel shakes and nothing is selected. False when the key
    // selected nothing (refused, letters moving, or a finger on the wheel).
    bool TypeLetter(char letter);
    // Takes the last selected letter off; false with nothing selected.
    bool RemoveLastLetter();
    // Ends a typed selection as a release ends a swipe: the word goes to OnWordSelected. False
    // with nothing selected or while a finger is on the wheel (the release decides then).
    bool SubmitSelection();
    // Ends the selection, typed or swiped, without a word; a swipe then selects nothing more until
    // the finger is lifted. False with nothing selected.
    bool CancelSelection();
    bool IsTyping() const { return typing; }
    bool IsShaking() const { return refuseShake.Valid(); }

    void Initialize();
    void Setup(ActiveLevel& level);
    // The shuffle button: logs the analytics event, then shuffles with animation.
    void Scramble();
    // Shuffles unless a swipe or a shuffle animation is in progress.
    void Scramble(bool animate);

    State CurrentState() const { return state; }
    bool IsAnimatingLetters() const { return isAnimatingLetters; }
    const std::vector<engine::Ref<LetterUI>>& LetterUIs() const { return letterUIs; }
    const std::vector<engine::Ref<LetterUI>>& SelectedLetterUIs() const { return selectedLetterUIs; }
    std::string GetSelectedWord() const;
    // Evenly spaced places on the circle that touches the wheel rect's sides.
    std::vector<engine::Vec2> GetLetterPositions(int letterCount) const;
    const ScaleInfo* GetScaleInfo(int letterCount) const;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    // The same steps as the pointer handlers, from a screen position (scripts and tests).
    void PointerDown(engine::Vec2 screenPosition);
    void Drag(engine::Vec2 screenPosition);
    void PointerUp();

    void VisitRefs(engine::RefVisitor& v) override;

private:
    void UpdateDrag(engine::Vec2 screenPosition);
    void TrySwipeBack(engine::Vec2 localPosition);
    void TakeOffLastLetter();
    engine::Routine ShakeRefused();
    void UpdateSelectedLetters(engine::Vec2 localPosition);
    void AddSelectedLetter(LetterUI& letter);
    void UpdateLine(engine::Vec2 fingerLocalPosition);
    void UpdateLine();
    std::vector<engine::Vec2> GetSelectedLetterUIPositions() const;
    void ClearSelectedLetters();
    void ResetLetterWheel();
    void CreateLetters(const std::string& characters, engine::Color packColor, const ScaleInfo* scaleInfo);
    std::vector<engine::Vec2> PickRandomPositionsForLetters() const;
    // Shuffles without asking whether a swipe or a shuffle is in progress.
    void PlaceLetters(bool animate);
    engine::Routine AnimateLettersToPositions(std::vector<engine::Vec2> positions);

    std::unique_ptr<ObjectPool> letterUIPool;
    std::vector<engine::Ref<LetterUI>> letterUIs;
    std::vector<engine::Ref<LetterUI>> selectedLetterUIs;
    State state = State::Idle;
    bool isAnimatingLetters = false;
    engine::RoutineHandle shuffleRoutine;
    engine::RoutineHandle refuseShake;
    float shakeRestX = 0.0f;
    bool typing = false;
    bool fingerDown = false;
    bool swipeCancelled = false;
    // The finger has been off the letter before the last one since the last one was added.
    bool leftPrevious = false;
    engine::Ref<engine::Camera> screenspaceCamera;
};

}  // namespace Lexiweave
