#pragma once
// The look of a new game's lessons on the game screen: the hand (a pointing hand with a touch ring
// at its fingertip) and its faint line over the wheel; the hint buttons' names are their tooltips,
// shown by the shared tooltip view.

#include <array>

#include "engine/core/Forward.h"

namespace Tallowcraft {
class Tooltip;
class TooltipView;
}  // namespace Tallowcraft

namespace Lexiweave {

class FirstLevelLesson;
class GameController;
class LetterWheel;

namespace LessonPart {

// `hintNames` are the single, multi and target hint buttons' tooltips, in that order; `wheelArea`
// is the wheel's parent, where the hand moves above the letters.
FirstLevelLesson* Build(engine::Scene& scene, engine::SceneObject* wheelArea, LetterWheel& wheel,
                        const std::array<Tallowcraft::Tooltip*, 3>& hintNames, Tallowcraft::TooltipView* tooltips,
                        GameController& game);

}  // namespace LessonPart
}  // namespace Lexiweave
