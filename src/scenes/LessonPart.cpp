#include "scenes/LessonPart.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/GroupAlpha.h"
#include "framework/ui/Tooltip.h"
#include "game/board/LetterWheel.h"
#include "game/board/TutorialHand.h"
#include "game/board/UILine.h"
#include "game/puzzle/GameController.h"
#include "menus/FirstLevelLesson.h"
#include "scenes/SceneKit.h"

namespace Lexiweave::LessonPart {

using namespace engine;
using namespace SceneKit;

namespace {

// A dark bubble with the hint's name over what it does, on the wheel's side of its button.
Tallowcraft::Tooltip* NameBubble(Scene& scene, SceneObject* button, const std::string& name, const std::string& what,
                                 float side) {
    SceneObject* bubble = Ui(scene, "NameBubble", button, {300, 104}, {side * 235, 0});
    bubble->AddComponent<GroupAlpha>()->alpha = 0.0f;
    Plate(bubble, 30, kPillDark.WithAlpha(1.0f));
    Bold(FittedLabel(Ui(scene, "Name", bubble, {270, 44}, {0, 20}), name, 34, Color::White()));
    FittedLabel(Ui(scene, "What", bubble, {270, 34}, {0, -22}), what, 26, Color{1, 1, 1, 0.85f});
    bubble->SetActive(false);
    auto* tooltip = button->AddComponent<Tallowcraft::Tooltip>();
    tooltip->bubble = bubble;
    return tooltip;
}

}  // namespace

FirstLevelLesson* Build(Scene& scene, SceneObject* wheelArea, LetterWheel& wheel,
                        const std::array<SceneObject*, 3>& hints, GameController& game, int multiHintLetters) {
    // Over the letters: the wheel's own line stays the player's.
    SceneObject* lessonObj = Fill(scene, "Lesson", wheelArea);
    auto* hand = lessonObj->AddComponent<TutorialHand>();
    hand->wheel = &wheel;

    auto* trail = Fill(scene, "LessonLine", lessonObj)->AddComponent<UILine>();
    trail->raycastTarget = false;
    trail->thickness = 16;
    trail->lineRoundness = 10;
    trail->SetColor(Color::FromHex(0x7B5EA7, 0.55f));
    trail->Object().SetActive(false);
    hand->trail = trail;

    // The hand's rect is a point at the fingertip; the picture hangs from it.
    SceneObject* fingertip = Ui(scene, "Hand", lessonObj, {0, 0});
    SceneObject* ring = Ui(scene, "Touch", fingertip, {84, 84});
    Round(ring, RoundedPlate::Shape::Ring, Color::FromHex(0x7B5EA7, 0.8f), false, 7);
    // A line-drawn hand, dark on the light wheel, with a soft white edge where it crosses a letter.
    SceneObject* picture = Ui(scene, "Picture", fingertip, {220, 220}, {-18, -64});
    SceneObject* glow = Fill(scene, "Glow", picture);
    LayoutRect::Of(*glow)->SetAnchoredPosition({3, -3});
    Label(glow, "\u261D", 176, Color{1, 1, 1, 0.9f});
    Label(Fill(scene, "Glyph", picture), "\u261D", 170, kPanelText);
    fingertip->SetActive(false);
    hand->hand = LayoutRect::Of(*fingertip);

    auto* lesson = scene.CreateObject("FirstLevelLesson", wheelArea)->AddComponent<FirstLevelLesson>();
    lesson->game = &game;
    lesson->wheel = &wheel;
    lesson->hand = hand;
    lesson->hintNames = {
        NameBubble(scene, hints[0], "Hint", "shows one letter", -1),
        NameBubble(scene, hints[1], "Multi hint", "shows " + std::to_string(multiHintLetters) + " letters", -1),
        NameBubble(scene, hints[2], "Target hint", "shows the tile you tap", 1),
    };
    return lesson;
}

}  // namespace Lexiweave::LessonPart
