#pragma once
// The hand of the first level's lesson: it traces a word over the letter wheel, letter by letter,
// leaving a faint line behind it as a swipe would, again and again until it is stopped (the
// player's first swipe). Each round starts from where the letters stand then, so a shuffle does
// not lead it astray. With reduced motion it steps from letter to letter instead of gliding.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Forward.h"
#include "framework/ui/UIComponentBase.h"
#include "game/board/Forward.h"

namespace Lexiweave {

class TutorialHand : public UIComponentBase {
public:
    engine::Ref<LetterWheel> wheel;
    // The picture that moves: its rect's pivot is the fingertip, placed on the letters. A sibling of
    // the trail, in one space with it.
    engine::Ref<engine::LayoutRect> hand;
    // The line the hand leaves (a faint copy of the selection line); optional.
    engine::Ref<UILine> trail;
    float appearSeconds = 0.35f;
    float secondsPerLetter = 0.5f;
    float holdSeconds = 0.45f;
    float fadeSeconds = 0.35f;
    float restSeconds = 0.6f;

    // Starts tracing the word (its letters as the wheel shows them, any case).
    void Trace(const std::string& word);
    void Stop();
    bool Tracing() const { return tracing; }
    const std::string& Word() const { return word; }

    // Where the word's letters stand now, in the hand's parent's space: for each letter of the
    // word the first wheel letter of it not taken by an earlier one. Empty when the wheel lacks one.
    std::vector<engine::Vec2> LetterPath() const;
    // The seconds of one round, and where the round is.
    float RoundSeconds() const;
    float RoundTime() const { return time; }

    void OnUpdate() override;
    void VisitRefs(engine::RefVisitor& v) override { v(wheel)(hand)(trail); }

private:
    void Show(bool shown);
    void Place(float t);

    std::string word;
    std::vector<engine::Vec2> path;
    float time = 0.0f;
    bool tracing = false;
};

}  // namespace Lexiweave
