#include "scenes/LessonPart.h"

#include <string>

#include "engine/core/Scene.h"
#include "framework/ui/Tooltip.h"
#include "framework/ui/TooltipView.h"
#include "game/board/LetterWheel.h"
#include "game/board/TutorialHand.h"
#include "game/board/UILine.h"
#include "game/puzzle/GameController.h"
#include "menus/FirstLevelLesson.h"
#include "scenes/SceneKit.h"

namespace Lexiweave::LessonPart {

using namespace engine;
using namespace SceneKit;

FirstLevelLesson* Build(Scene& scene, SceneObject* wheelArea, LetterWheel& wheel,
                        const std::array<Tallowcraft::Tooltip*, 3>& hintNames, Tallowcraft::TooltipView* tooltips,
                        GameController& game) {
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
    // A picture drawn with a glyph: the player's text size leaves it as it is.
    Label(glow, "\u261D", 176, Color{1, 1, 1, 0.9f})->scalesWithTextSize = false;
    Label(Fill(scene, "Glyph", picture), "\u261D", 170, kPanelText)->scalesWithTextSize = false;
    fingertip->SetActive(false);
    hand->hand = LayoutRect::Of(*fingertip);

    auto* lesson = scene.CreateObject("FirstLevelLesson", wheelArea)->AddComponent<FirstLevelLesson>();
    lesson->game = &game;
    lesson->wheel = &wheel;
    lesson->hand = hand;
    for (std::size_t i = 0; i < hintNames.size(); ++i) lesson->hintNames[i] = hintNames[i];
    lesson->tooltips = tooltips;
    return lesson;
}

}  // namespace Lexiweave::LessonPart
