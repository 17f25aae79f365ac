#pragma once
// Minimal but complete play-surface objects for tests: tile and letter templates with every
// part the game's templates have, the two boards, the wheel with its line, the selected-letters
// bubble and the extra-words widget, laid out on a 1080 x 1920 canvas.

#include <string>

#include "engine/core/Forward.h"
#include "engine/core/Math.h"

namespace Lexiweave {
class WordBoardGrid;
class WordBoardList;
class LetterWheel;
class UILine;
class SelectedLetters;
class ExtraWords;
}  // namespace Lexiweave

namespace boardkit {

using engine::SceneObject;
using engine::Vec2;

SceneObject* UiChild(engine::Scene& scene, const std::string& name, SceneObject* parent, Vec2 size, Vec2 pos = {0, 0});
SceneObject* Stretched(engine::Scene& scene, const std::string& name, SceneObject* parent);
SceneObject* MakeTileTemplate(engine::Scene& scene, SceneObject* parent, Vec2 size = {120, 120});
SceneObject* MakeLetterTemplate(engine::Scene& scene, SceneObject* parent);

struct PlaySurface {
    SceneObject* templates = nullptr;
    Lexiweave::WordBoardGrid* grid = nullptr;
    Lexiweave::WordBoardList* list = nullptr;
    Lexiweave::LetterWheel* wheel = nullptr;
    Lexiweave::UILine* line = nullptr;
    Lexiweave::SelectedLetters* selected = nullptr;
    Lexiweave::ExtraWords* extra = nullptr;
};

// Builds everything under parent (a canvas). Boards are 1000 x 800 above the wheel's area;
// the wheel is 400 wide at (0, -500) with a 60-unit hit radius.
PlaySurface BuildPlaySurface(engine::Scene& scene, SceneObject* parent);

}  // namespace boardkit
