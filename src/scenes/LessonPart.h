#pragma once
// The look of a new game's lessons on the game screen: the hand (a pointing hand with a touch ring
// at its fingertip) and its faint line over the wheel, and a name bubble beside each hint button.

#include <array>

#include "engine/core/Forward.h"

namespace Lexiweave {

class FirstLevelLesson;
class GameController;
class LetterWheel;

namespace LessonPart {

// `hints` are the single, multi and target hint buttons' objects, in that order; `wheelArea` is the
// wheel's parent, where the hand moves above the letters.
FirstLevelLesson* Build(engine::Scene& scene, engine::SceneObject* wheelArea, LetterWheel& wheel,
                        const std::array<engine::SceneObject*, 3>& hints, GameController& game, int multiHintLetters);

}  // namespace LessonPart
}  // namespace Lexiweave
