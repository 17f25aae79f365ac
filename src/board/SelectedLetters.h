#pragma once
// The display of the letters being spelled and of the verdict on the spelled word. It keeps the
// text, its colour and the last verdict; the animations come with the play-surface issue.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Lexiweave {

class SelectedLetters : public engine::Component {
public:
    enum class Verdict { None, AlreadyFound, Correct, ExtraWord, Wrong };

    void SetAlreadyFound() { verdict = Verdict::AlreadyFound; }
    void SetCorrect() { verdict = Verdict::Correct; }
    // The letters fly to the extra-words widget.
    void SetExtraWord(engine::Ref<engine::SceneObject> animateTo) {
        verdict = Verdict::ExtraWord;
        flyTarget = animateTo;
    }
    void SetWrong() { verdict = Verdict::Wrong; }
    void SetSelectedLetters(const std::string& value, const engine::Color& colour) {
        letters = value;
        color = colour;
        verdict = Verdict::None;
    }

    Verdict LastVerdict() const { return verdict; }
    const std::string& Letters() const { return letters; }
    const engine::Color& LettersColor() const { return color; }
    engine::SceneObject* FlyTarget() const { return flyTarget.Get(); }

private:
    Verdict verdict = Verdict::None;
    std::string letters;
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Ref<engine::SceneObject> flyTarget;
};

}  // namespace Lexiweave
