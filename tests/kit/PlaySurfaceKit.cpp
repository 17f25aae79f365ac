/*
 * Builds the board widgets by hand, in code, as a tree of scene objects under one parent. Two
 * small helpers create positioned or stretched children, the template functions use them to make a
 * tile and a wheel letter, and BuildPlaySurface() combines these into boards, wheel, bubble and
 * extra-words widget. Each component gets its parts through pointers set here, so a new part has
 * to be both created and assigned. The result is a struct of plain pointers into the scene;
 * nothing here deletes the objects.
 */
#include "kit/PlaySurfaceKit.h"

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "game/board/ExtraWords.h"
#include "game/board/LetterUI.h"
#include "game/board/LetterWheel.h"
#include "game/board/SelectedLetters.h"
#include "game/board/UILine.h"
#include "game/board/WordBoardCell.h"
#include "game/board/WordBoardGrid.h"
#include "game/board/WordBoardList.h"

namespace boardkit {

using engine::Color;
using engine::Image;
using engine::LayoutRect;
using engine::SceneObject;
using engine::TextLabel;
using engine::Vec2;

// The layout rectangle is ensured before use, so size and position can be set on a freshly created
// object. The position is relative to the anchor in the parent, not to the canvas.
SceneObject* UiChild(engine::Scene& scene, const std::string& name, SceneObject* parent, Vec2 size, Vec2 pos) {
    SceneObject* o = scene.CreateObject(name, parent);
    LayoutRect& r = LayoutRect::Ensure(*o);
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(pos);
    return o;
}

// Starts from zero size and zero offset before stretching, so the child follows its parent's
// rectangle. The same layer code therefore serves tiles of 120 x 120 and of 90 x 100.
SceneObject* Stretched(engine::Scene& scene, const std::string& name, SceneObject* parent) {
    SceneObject* o = UiChild(scene, name, parent, {0, 0});
    LayoutRect::Of(*o)->Stretch();
    return o;
}

// A tile of the given size; kept inactive as templates are.
SceneObject* MakeTileTemplate(engine::Scene& scene, SceneObject* parent, Vec2 size) {
    SceneObject* tile = UiChild(scene, "tile_template", parent, size);
    auto* cell = tile->AddComponent<Lexiweave::WordBoardCell>();
    SceneObject* white = Stretched(scene, "white_bg", tile);
    white->AddComponent<Image>()->SetColor(Color{1, 1, 1, 1});
    SceneObject* black = Stretched(scene, "black_bg", tile);
    black->AddComponent<Image>()->SetColor(Color{0.1f, 0.1f, 0.1f, 1});
    auto* shadow = Stretched(scene, "letter_shadow", tile)->AddComponent<Image>();
    shadow->SetColor(Color{0, 0, 0, 0.3f});
    auto* plate = Stretched(scene, "letter_background", tile)->AddComponent<Image>();
    auto* letter = Stretched(scene, "letter", tile)->AddComponent<TextLabel>();
    letter->SetFontSize(60);
    // The label covers the whole tile; without this it could catch pointer hits meant for the tile
    // beneath it.
    letter->raycastTarget = false;
    SceneObject* coin = UiChild(scene, "coin", tile, {30, 30}, {40, 40});
    coin->AddComponent<Image>()->SetColor(Color::FromHex(0xFFC83D));
    // The cell receives its parts as pointers. Renaming a child above changes nothing here, but a
    // part left unassigned would be missing from the cell.
    cell->whiteBG = white;
    cell->blackBG = black;
    cell->letterShadow = shadow;
    cell->letterBackground = plate;
    cell->letterText = letter;
    cell->coinObject = coin;
    cell->normalTextColor = Color{0.2f, 0.2f, 0.2f, 1};
    cell->foundTextColor = Color{1, 1, 1, 1};
    tile->SetActive(false);
    return tile;
}

// Made like the tile: build the parts, hand them to the component, then deactivate. The 120-unit
// size goes together with the wheel's selectThreshold, so change the two together.
SceneObject* MakeLetterTemplate(engine::Scene& scene, SceneObject* parent) {
    SceneObject* obj = UiChild(scene, "letter_template", parent, {120, 120});
    auto* letter = obj->AddComponent<Lexiweave::LetterUI>();
    auto* disc = Stretched(scene, "selected", obj)->AddComponent<Image>();
    auto* text = Stretched(scene, "text", obj)->AddComponent<TextLabel>();
    text->SetFontSize(80);
    text->raycastTarget = false;
    letter->selectedIndicator = disc;
    letter->letterText = text;
    obj->SetActive(false);
    return obj;
}

// The templates object comes first because both boards and the wheel need a template parented to
// it. The two boards take the same rectangle, 1000 x 800 at (0, 300), so they lie on top of each
// other.
PlaySurface BuildPlaySurface(engine::Scene& scene, SceneObject* parent) {
    PlaySurface s;
    s.templates = scene.CreateObject("templates", parent);
    // With the parent inactive as well, a template stays out of the running scene even if its own
    // active flag is turned on.
    s.templates->SetActive(false);

    s.grid = UiChild(scene, "WordBoardGrid", parent, {1000, 800}, {0, 300})->AddComponent<Lexiweave::WordBoardGrid>();
    s.grid->cellTemplate = MakeTileTemplate(scene, s.templates);
    s.list = UiChild(scene, "WordBoardList", parent, {1000, 800}, {0, 300})->AddComponent<Lexiweave::WordBoardList>();
    // The list gets a template of its own with narrower tiles, so changes to one board's template
    // do not reach the other.
    s.list->cellTemplate = MakeTileTemplate(scene, s.templates, {90, 100});

    SceneObject* wheelObj = UiChild(scene, "LetterWheel", parent, {400, 400}, {0, -500});
    auto* plate = UiChild(scene, "plate", wheelObj, {560, 560})->AddComponent<Image>();
    plate->SetColor(Color{1, 1, 1, 0.5f});
    s.line = Stretched(scene, "line", wheelObj)->AddComponent<Lexiweave::UILine>();
    // The line's rectangle covers the whole wheel, so it must not take the pointer hits that the
    // wheel needs.
    s.line->raycastTarget = false;
    s.line->thickness = 12;
    s.line->lineRoundness = 6;
    s.wheel = wheelObj->AddComponent<Lexiweave::LetterWheel>();
    s.wheel->uiLine = s.line;
    s.wheel->letterTemplate = MakeLetterTemplate(scene, s.templates);
    // Half of the letter template's 120 units, so the hit circle around a letter's centre just
    // reaches the edges of its square.
    s.wheel->selectThreshold = 60;
    s.wheel->lineFollowsFinger = true;
    // Here alreadyFound is the plate's Image, while the member of the same name on the extra-words
    // widget is a scene object with an animator.
    s.wheel->alreadyFound = plate;

    SceneObject* bubble = UiChild(scene, "SelectedLetters", parent, {600, 120}, {0, -150});
    SceneObject* container = Stretched(scene, "container", bubble);
    // The group sits on the container, above both background and text, so one alpha value can fade
    // them together.
    container->AddComponent<engine::GroupAlpha>();
    auto* bg = Stretched(scene, "background", container)->AddComponent<Image>();
    auto* text = Stretched(scene, "text", container)->AddComponent<TextLabel>();
    text->SetFontSize(70);
    // The component goes on the outer object, not the container. GameWorld::LettersFlyTo()
    // searches the direct children of this object for flying letters.
    s.selected = bubble->AddComponent<Lexiweave::SelectedLetters>();
    s.selected->container = container;
    s.selected->backgroundImage = bg;
    s.selected->selectedLettersText = text;

    SceneObject* extraObj = UiChild(scene, "ExtraWords", parent, {120, 120}, {-400, -350});
    s.extra = extraObj->AddComponent<Lexiweave::ExtraWords>();
    // GameWorld::ExtraShown() reads the widget's count back from this label.
    s.extra->extraWordsText = UiChild(scene, "count", extraObj, {120, 120})->AddComponent<TextLabel>();
    SceneObject* pulse = UiChild(scene, "pulse", extraObj, {120, 120});
    auto* pulseAnimator = pulse->AddComponent<engine::Animator>();
    // An empty path addresses the animator's own object, and the last two numbers are time and
    // value. Idle therefore holds scale 1.
    pulseAnimator->AddState("Idle", engine::AnimationClip("idle").Key("", engine::AnimProperty::Scale, 0, 1));
    pulseAnimator->SetDefaultState("Idle");
    // Scale goes from 1 to 1.2 at 0.2 s and back to 1 at 0.4 s. It ends on Idle's value, so
    // returning to Idle causes no jump.
    pulseAnimator->AddState("ExtraWordsAnim", engine::AnimationClip("pulse")
                                                  .Key("", engine::AnimProperty::Scale, 0, 1)
                                                  .Key("", engine::AnimProperty::Scale, 0.2f, 1.2f)
                                                  .Key("", engine::AnimProperty::Scale, 0.4f, 1));
    SceneObject* already = UiChild(scene, "already", extraObj, {120, 120});
    auto* alreadyAnimator = already->AddComponent<engine::Animator>();
    // Idle keeps alpha at 0, so the already-found mark is invisible until its flash is played.
    alreadyAnimator->AddState("Idle", engine::AnimationClip("idle").Key("", engine::AnimProperty::Alpha, 0, 0));
    alreadyAnimator->SetDefaultState("Idle");
    // The flash starts at full alpha and reaches 0 at 0.3 s, again Idle's value.
    // GameWorld::ExtraFlashing() looks for this state by name, so a rename must be made in both
    // places.
    alreadyAnimator->AddState("AlreadyFoundAnim", engine::AnimationClip("flash")
                                                      .Key("", engine::AnimProperty::Alpha, 0, 1)
                                                      .Key("", engine::AnimProperty::Alpha, 0.3f, 0));
    // The widget is given the objects, not their animators, so each animator must stay on the very
    // object assigned here to be found through it.
    s.extra->extraWordsContainer = pulse;
    s.extra->alreadyFound = already;
    return s;
}

}  // namespace boardkit
