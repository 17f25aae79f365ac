#pragma once
// The bubble above the wheel: the letters spelled so far on a plate of the pack colour, and the
// verdict when the finger is lifted. A board word floats up, an extra word flies into the
// extra-words widget, a wrong word turns the plate red and shakes, and an already-found word fades.

#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Forward.h"
#include "framework/ui/UIComponentBase.h"

namespace Lexiweave {

class SelectedLetters : public UIComponentBase {
public:
    enum class Verdict { None, AlreadyFound, Correct, ExtraWord, Wrong };

    static constexpr float ShakeAmount = 10.0f;
    static constexpr float ShakeAnimDuration = 0.05f;
    static constexpr float FadeAnimDuration = 0.25f;

    // Holds the bubble; its group alpha fades the whole bubble.
    engine::Ref<engine::SceneObject> container;
    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::TextLabel> selectedLettersText;

    // A palette that tells the verdicts apart by colour as well (colour-blind safe): the plate
    // takes the verdict's colour as the verdict starts. Off, the plate keeps the pack colour.
    struct VerdictColors {
        bool enabled = false;
        engine::Color correct, extraWord, wrong, alreadyFound;
    };
    VerdictColors verdictColors;
    // The plate's colour while a wrong word shakes (the verdict palette's, when it is on): a
    // shake alone is easy to miss. White letters stay readable on it.
    engine::Color wrongColor = engine::Color::FromHex(0xD7263D);
    // The plate's colour while letters are selected, in place of the pack colour; none keeps it.
    std::optional<engine::Color> plateColorOverride;

    // After every letter added to the swipe: resets the bubble from whatever verdict was playing.
    void SetSelectedLetters(const std::string& selectedLetters, const engine::Color& packColor);
    void SetCorrect();
    void SetWrong();
    void SetAlreadyFound();
    // animateTo is the extra-words widget the letters fly into.
    void SetExtraWord(engine::Ref<engine::SceneObject> animateTo);

    // The selection ended without a word (cancelled): the bubble fades away with no verdict.
    void Dismiss();

    // The verdict shown last (None after a new letter).
    Verdict LastVerdict() const { return verdict; }

    void VisitRefs(engine::RefVisitor& v) override { v(container)(backgroundImage)(selectedLettersText); }

private:
    engine::Routine Shake();
    void ShakeLeft(float animDuration);
    void ShakeRight(float animDuration);
    void FadeOutContainer();
    void FadeOutBackground();
    void FadeUpText();
    void FadeTextTo(engine::SceneObject* animateTo);
    engine::TextLabel* CopyTextComponent();
    void HideOwnText();
    void TintForVerdict(Verdict v);

    Verdict verdict = Verdict::None;
};

}  // namespace Lexiweave
