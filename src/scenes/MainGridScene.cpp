#include "scenes/MainGridScene.h"

#include <memory>
#include <string>
#include <vector>

#include "ads/AdControllerMax.h"
#include "audio/SoundManagerTav.h"
#include "board/ExtraWords.h"
#include "board/FlairTextContainer.h"
#include "board/LetterUI.h"
#include "board/LetterWheel.h"
#include "board/SelectedLetters.h"
#include "board/UILine.h"
#include "board/WordBoardCell.h"
#include "board/WordBoardGrid.h"
#include "board/WordBoardList.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "foundation/SaveManager.h"
#include "game/GameController.h"
#include "scenes/AppOptions.h"
#include "scenes/ClawScene.h"
#include "scenes/DragSink.h"
#include "scenes/FlairTextBridge.h"
#include "game/GameControllerSetup.h"
#include "scenes/GameHud.h"
#include "scenes/GameScreenPopup.h"
#include "scenes/GameScreenStarter.h"
#include "scenes/ProceduralArt.h"
#include "scenes/RoundedPlate.h"
#include "services/ALManager.h"
#include "services/AnalyticsLogEvent.h"
#include "services/RemoteConfigFetcher.h"
#include "ui/CoinController.h"
#include "ui/PopupManager.h"
#include "ui/ScreenManager.h"
#include "ui/StateAnimator.h"
#include "menus/UIController.h"

namespace Lexiweave {

using namespace engine;
namespace Art = ProceduralArt;

namespace {

// ------------------------------------------------------------------ designer values
// Layout units of the 1080 x 1920 reference screen.

const Color kSkyTop = Color::FromHex(0x4A3F9C);
const Color kSkyBottom = Color::FromHex(0x1C2657);
const Color kTileLight = Color::FromHex(0xFBF8F2);
const Color kTileDark = Color::FromHex(0x2B3163, 0.92f);
const Color kHintLetter = Color::FromHex(0x6E76A3);
const Color kWheelLetter = Color::FromHex(0x2B2D42);
const Color kPanelText = Color::FromHex(0x2B2D42);
const Color kShadow{0.05f, 0.04f, 0.15f, 0.35f};
const Color kPillDark{0.05f, 0.06f, 0.2f, 0.45f};

constexpr float kTopBarHeight = 170;
constexpr float kWheelCentreFromBottom = 440;
constexpr float kBubbleFromBottom = 850;
constexpr float kBoardBottomFromBottom = 930;
constexpr float kSideButtonX = 410;

const char* const kPraise[] = {"Great!", "Nice!", "Awesome!", "Brilliant!", "Superb!", "Excellent!", "Splendid!"};

// ------------------------------------------------------------------ building blocks

SceneObject* Ui(Scene& scene, const std::string& name, SceneObject* parent, Vec2 size, Vec2 pos = {0, 0},
                Vec2 anchor = {0.5f, 0.5f}) {
    SceneObject* obj = scene.CreateObject(name, parent);
    LayoutRect& rt = LayoutRect::Ensure(*obj);
    rt.SetAnchors(anchor, anchor);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    return obj;
}

// Fills the parent, grown (or shrunk) by `grow` on every side.
SceneObject* Fill(Scene& scene, const std::string& name, SceneObject* parent, float grow = 0) {
    SceneObject* obj = scene.CreateObject(name, parent);
    LayoutRect& rt = LayoutRect::Ensure(*obj);
    rt.Stretch();
    rt.SetSizeDelta({2 * grow, 2 * grow});
    return obj;
}

Image* Picture(SceneObject* obj, std::shared_ptr<const engine::Picture> picture, Color color, bool sliced = false,
               bool hit = false) {
    auto* img = obj->AddComponent<Image>();
    img->SetPicture(std::move(picture));
    if (sliced) img->SetType(ImageType::Sliced);
    img->SetColor(color);
    img->raycastTarget = hit;
    return img;
}

// A rounded plate drawn at its rect's own size (or, with blur, its soft shadow).
Image* Plate(SceneObject* obj, float radius, Color color, bool hit = false, float blur = 0) {
    auto* img = obj->AddComponent<Image>();
    img->SetColor(color);
    img->raycastTarget = hit;
    auto* plate = obj->AddComponent<RoundedPlate>();
    plate->radius = radius;
    plate->blur = blur;
    plate->Refresh();
    return img;
}

// A disc or a ring drawn at the size it shows.
Image* Round(SceneObject* obj, RoundedPlate::Shape shape, Color color, bool hit = false, float lineWidth = 8) {
    auto* img = obj->AddComponent<Image>();
    img->SetColor(color);
    img->raycastTarget = hit;
    img->SetPreserveAspect(true);
    auto* art = obj->AddComponent<RoundedPlate>();
    art->shape = shape;
    art->lineWidth = lineWidth;
    art->Refresh();
    return img;
}

TextLabel* Label(SceneObject* obj, const std::string& text, int size, Color color,
                 TextAnchor align = TextAnchor::MiddleCenter) {
    auto* label = obj->AddComponent<TextLabel>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(align);
    label->SetHorizontalOverflow(HorizontalWrap::Overflow);
    label->raycastTarget = false;
    return label;
}

// A text with a soft dark copy under it, so it reads on any background.
TextLabel* ShadowedLabel(Scene& scene, SceneObject* parent, const std::string& name, const std::string& text, int size,
                         Color color, Vec2 offset = {0, -5}) {
    SceneObject* shadowObj = Fill(scene, name + "Shadow", parent);
    LayoutRect::Of(*shadowObj)->SetAnchoredPosition(offset);
    Label(shadowObj, text, size, kShadow);
    return Label(Fill(scene, name, parent), text, size, color);
}

// ------------------------------------------------------------------ templates

// A board tile: light and dark plates, a soft shadow, the pack-coloured plate shown when found,
// the letter and a coin marker in the corner.
SceneObject* MakeTileTemplate(Scene& scene, SceneObject* parent, const std::string& name, Vec2 size, int fontSize) {
    const int radius = static_cast<int>(size.x * 0.2f);
    SceneObject* tile = Ui(scene, name, parent, size);
    auto* cell = tile->AddComponent<WordBoardCell>();
    // The tile is its own button; a press dims it a little.
    auto* button = tile->AddComponent<Button>();

    SceneObject* shadow = Fill(scene, "Shadow", tile, 6);
    LayoutRect::Of(*shadow)->SetAnchoredPosition({0, -6});
    Plate(shadow, radius, kShadow.WithAlpha(0.3f), false, 10);

    SceneObject* white = Fill(scene, "WhiteBG", tile);
    auto* whiteImg = Plate(white, radius, kTileLight, true);
    SceneObject* black = Fill(scene, "BlackBG", tile);
    Plate(black, radius, kTileDark, true);
    button->targetGraphic = whiteImg;

    SceneObject* plateShadow = Fill(scene, "LetterShadow", tile, 2);
    LayoutRect::Of(*plateShadow)->SetAnchoredPosition({0, -5});
    auto* letterShadow = Plate(plateShadow, radius, Color{0, 0, 0, 0.22f});
    auto* plate = Plate(Fill(scene, "LetterBackground", tile), radius, Color::White());

    SceneObject* letterObj = Fill(scene, "Letter", tile);
    LayoutRect::Of(*letterObj)->SetAnchoredPosition({0, -2});
    auto* letter = Label(letterObj, "A", fontSize, Color::White());

    SceneObject* coin = Ui(scene, "Coin", tile, {size.x * 0.36f, size.x * 0.36f}, {-size.x * 0.12f, -size.x * 0.12f},
                           {1, 1});
    Picture(coin, Art::Coin(64), Color::White());

    cell->whiteBG = white;
    cell->blackBG = black;
    cell->letterShadow = letterShadow;
    cell->letterBackground = plate;
    cell->letterText = letter;
    cell->coinObject = coin;
    cell->normalTextColor = kHintLetter;
    cell->foundTextColor = Color::White();
    return tile;
}

// A wheel letter: the pack-coloured disc behind a selected letter, and the letter.
SceneObject* MakeLetterTemplate(Scene& scene, SceneObject* parent) {
    SceneObject* obj = Ui(scene, "LetterTemplate", parent, {150, 150});
    auto* letter = obj->AddComponent<LetterUI>();
    auto* disc = Round(Fill(scene, "Selected", obj), RoundedPlate::Shape::Disc, Color::White());
    SceneObject* textObj = Fill(scene, "Text", obj);
    LayoutRect::Of(*textObj)->SetAnchoredPosition({0, -3});
    letter->selectedIndicator = disc;
    letter->letterText = Label(textObj, "A", 100, kWheelLetter);
    return obj;
}

// A round button with a glyph and, for hints, a price tag with a coin.
struct RoundButton {
    SceneObject* root = nullptr;
    Button* button = nullptr;
    Image* icon = nullptr;
    TextLabel* price = nullptr;
};

RoundButton MakeRoundButton(Scene& scene, SceneObject* parent, const std::string& name, Vec2 pos, float diameter,
                            const std::string& glyph, bool withPrice) {
    RoundButton b;
    b.root = Ui(scene, name, parent, {diameter, diameter}, pos);
    SceneObject* shadow = Fill(scene, "Shadow", b.root, 14);
    LayoutRect::Of(*shadow)->SetAnchoredPosition({0, -8});
    Picture(shadow, Art::Glow(128), kShadow.WithAlpha(0.5f));
    auto* face = Round(Fill(scene, "Face", b.root), RoundedPlate::Shape::Disc, Color::White(), true);
    b.button = b.root->AddComponent<Button>();
    b.button->targetGraphic = face;
    b.icon = Round(Fill(scene, "Ring", b.root, -8), RoundedPlate::Shape::Ring, Color::White(), false, 5);
    SceneObject* glyphObj = Fill(scene, "Glyph", b.root);
    LayoutRect::Of(*glyphObj)->SetAnchoredPosition({0, -2});
    Label(glyphObj, glyph, static_cast<int>(diameter * 0.46f), kPanelText);
    if (withPrice) {
        SceneObject* tag = Ui(scene, "Price", b.root, {104, 46}, {0, -diameter * 0.5f - 10});
        Plate(tag, 23, kPillDark.WithAlpha(0.75f));
        Picture(Ui(scene, "Coin", tag, {34, 34}, {-28, 0}), Art::Coin(64), Color::White());
        SceneObject* textObj = Ui(scene, "Text", tag, {60, 46}, {16, 0});
        b.price = Label(textObj, "0", 30, Color::White());
    }
    return b;
}

// ------------------------------------------------------------------ parts of the screen

void BuildBackground(Scene& scene, SceneObject* root) {
    Picture(Fill(scene, "Background", root), Art::Backdrop(kSkyTop, kSkyBottom), Color::White());
}

struct TopBar {
    TextLabel* level = nullptr;
    TextLabel* levelShadow = nullptr;
    TextLabel* pack = nullptr;
    TextLabel* coins = nullptr;
    SceneObject* coinIcon = nullptr;
};

TopBar BuildTopBar(Scene& scene, SceneObject* root) {
    TopBar t;
    SceneObject* bar = scene.CreateObject("TopBar", root);
    LayoutRect& rt = LayoutRect::Ensure(*bar);
    rt.SetAnchors({0, 1}, {1, 1});
    rt.SetPivot({0.5f, 1});
    rt.SetSizeDelta({0, kTopBarHeight});
    rt.SetAnchoredPosition({0, 0});

    SceneObject* caption = Ui(scene, "Caption", bar, {560, 150}, {0, -10});
    SceneObject* levelObj = Ui(scene, "Level", caption, {560, 80}, {0, 22});
    t.level = ShadowedLabel(scene, levelObj, "Text", "LEVEL 1", 64, Color::White());
    t.levelShadow = levelObj->FindChild("TextShadow")->GetComponent<TextLabel>();
    // Narrower than the caption so a long name stays clear of the coin counter.
    SceneObject* packObj = Ui(scene, "Pack", caption, {520, 50}, {0, -40});
    t.pack = Label(packObj, "", 32, Color{1, 1, 1, 0.72f});

    SceneObject* pill = Ui(scene, "CoinCounter", bar, {240, 92}, {-150, -10}, {1, 0.5f});
    Plate(pill, 46, kPillDark);
    t.coinIcon = Ui(scene, "CoinIcon", pill, {96, 96}, {-82, 2});
    Picture(t.coinIcon, Art::Coin(128), Color::White());
    t.coins = Label(Ui(scene, "Coins", pill, {150, 80}, {34, 0}), "0", 46, Color::White());
    return t;
}

struct Boards {
    WordBoardGrid* grid = nullptr;
    WordBoardList* list = nullptr;
};

Boards BuildBoards(Scene& scene, SceneObject* root, SceneObject* templates) {
    SceneObject* area = scene.CreateObject("BoardArea", root);
    LayoutRect& rt = LayoutRect::Ensure(*area);
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetOffsetMin({40, kBoardBottomFromBottom});
    rt.SetOffsetMax({-40, -(kTopBarHeight + 20)});

    Boards b;
    Curve pop = Curve::Overshoot(0.6f, 1.12f);
    b.grid = Fill(scene, "WordBoardGrid", area)->AddComponent<WordBoardGrid>();
    b.grid->cellTemplate = MakeTileTemplate(scene, templates, "GridTile", {120, 120}, 78);
    b.grid->maxCellSize = 150;
    b.grid->cellSpacing = 12;
    b.grid->animationCurve = pop;
    b.grid->animationDuration = 0.45f;
    b.grid->delayBetweenCells = 0.06f;

    b.list = Fill(scene, "WordBoardList", area)->AddComponent<WordBoardList>();
    SceneObject* listTile = MakeTileTemplate(scene, templates, "ListTile", {112, 112}, 72);
    // The list layout leaves the plates as the template has them: light ones.
    listTile->FindChild("BlackBG")->SetActive(false);
    b.list->cellTemplate = listTile;
    b.list->spaceBetweenLetters = 8;
    b.list->spaceBetweenRows = 14;
    b.list->spaceBetweenColumns = 48;
    b.list->animationCurve = pop;
    b.list->animationDuration = 0.45f;
    b.list->delayBetweenCells = 0.06f;
    return b;
}

SelectedLetters* BuildBubble(Scene& scene, SceneObject* root) {
    SceneObject* bubble = Ui(scene, "SelectedLetters", root, {900, 120}, {0, kBubbleFromBottom}, {0.5f, 0});
    auto* selected = bubble->AddComponent<SelectedLetters>();

    // The pill hugs the letters: a row with padding, sized to what it holds.
    SceneObject* container = Ui(scene, "Container", bubble, {120, 112});
    container->AddComponent<GroupAlpha>()->alpha = 0.0f;
    auto* row = container->AddComponent<HorizontalLayout>();
    row->SetPadding({48, 48, 0, 0});
    row->SetChildControlSize(true, false);
    row->SetChildForceExpand(false, false);
    row->SetChildAlignment(TextAnchor::MiddleCenter);
    container->AddComponent<ContentSizeFitter>()->SetFit(FitMode::PreferredSize, FitMode::Unconstrained);

    SceneObject* plate = Fill(scene, "Plate", container);
    plate->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    auto* plateImg = Plate(plate, 56, Color::White());

    SceneObject* textObj = Ui(scene, "Letters", container, {10, 112});
    auto* text = Label(textObj, "", 72, Color::White());
    text->SetHorizontalOverflow(HorizontalWrap::Overflow);

    selected->container = container;
    selected->backgroundImage = plateImg;
    selected->selectedLettersText = text;
    return selected;
}

struct Wheel {
    LetterWheel* wheel = nullptr;
    SceneObject* area = nullptr;
    RoundButton shuffle;
};

Wheel BuildWheel(Scene& scene, SceneObject* root, SceneObject* templates) {
    Wheel w;
    w.area = Ui(scene, "WheelArea", root, {1080, 880}, {0, kWheelCentreFromBottom}, {0.5f, 0});

    SceneObject* wheelObj = Ui(scene, "LetterWheel", w.area, {440, 440});
    // The plate grows with the wheel: it is the wheel's own rect plus a margin for the letters,
    // drawn with its shadow as one picture of its own size.
    SceneObject* plateObj = Fill(scene, "Plate", wheelObj, 110 + 40);
    auto* plate = Picture(plateObj, nullptr, Color::White(), false, true);
    auto* plateArt = plateObj->AddComponent<RoundedPlate>();
    plateArt->shape = RoundedPlate::Shape::ShadowedDisc;
    plateArt->blur = 40;
    plateArt->drop = 16;
    plateArt->discColor = Color{0.97f, 0.97f, 0.99f, 1};
    plateArt->shadowColor = kShadow.WithAlpha(0.5f);
    plateArt->Refresh();
    (void)plate;

    // The shuffle button sits in the wheel's middle, under the line. It keeps drags that start
    // on it to itself, so a press there never turns into a swipe.
    w.shuffle = MakeRoundButton(scene, wheelObj, "ShuffleButton", {0, 0}, 120, "\u21C4", false);
    w.shuffle.root->AddComponent<DragSink>();

    auto* line = Fill(scene, "SelectionLine", wheelObj)->AddComponent<UILine>();
    line->raycastTarget = false;
    line->thickness = 17;
    line->lineRoundness = 10;
    line->cubicSpline = false;
    line->cubicSplinePoints = 24;

    w.wheel = wheelObj->AddComponent<LetterWheel>();
    w.wheel->uiLine = line;
    w.wheel->letterTemplate = MakeLetterTemplate(scene, templates);
    w.wheel->selectThreshold = 68;
    w.wheel->lineFollowsFinger = true;
    w.wheel->normalTextColor = kWheelLetter;
    w.wheel->selectedTextColor = Color::White();
    // The pack-coloured decoration: the shuffle button's ring in the wheel's middle.
    w.wheel->alreadyFound = w.shuffle.icon;
    w.wheel->scaleInfos = {{3, 1.15f, 330}, {4, 1.1f, 380}, {5, 1.0f, 420}, {6, 0.95f, 440}, {7, 0.88f, 460}};
    return w;
}

ExtraWords* BuildExtraWords(Scene& scene, SceneObject* wheelArea) {
    SceneObject* obj = Ui(scene, "ExtraWords", wheelArea, {140, 140}, {-kSideButtonX, 150});
    auto* extra = obj->AddComponent<ExtraWords>();

    SceneObject* pulse = Fill(scene, "Pulse", obj);
    SceneObject* shadow = Fill(scene, "Shadow", pulse, 14);
    LayoutRect::Of(*shadow)->SetAnchoredPosition({0, -8});
    Picture(shadow, Art::Glow(128), kShadow.WithAlpha(0.5f));
    Round(Fill(scene, "Face", pulse), RoundedPlate::Shape::Disc, Color::White(), true);
    SceneObject* starObj = Fill(scene, "Star", pulse);
    LayoutRect::Of(*starObj)->SetAnchoredPosition({0, 4});
    Label(starObj, "\u2605", 70, Color::FromHex(0xFFC83D));
    SceneObject* badge = Ui(scene, "Badge", pulse, {70, 54}, {-8, -8}, {1, 1});
    Plate(badge, 27, Color::FromHex(0xED553B));
    extra->extraWordsText = Label(Fill(scene, "Count", badge), "0", 32, Color::White());

    auto* pulseAnim = pulse->AddComponent<Animator>();
    pulseAnim->AddState("Idle", AnimationClip("Idle").Key("", AnimProperty::Scale, 0, 1));
    pulseAnim->SetDefaultState("Idle");
    pulseAnim->AddState("ExtraWordsAnim", AnimationClip("ExtraWordsAnim")
                                              .Key("", AnimProperty::Scale, 0.0f, 1.0f)
                                              .Key("", AnimProperty::Scale, 0.12f, 1.25f, Ease::OutQuad)
                                              .Key("", AnimProperty::Scale, 0.4f, 1.0f, Ease::OutBack)
                                              .Event(0.1f, "PlayExtraWordParticles", [](Animator& a) {
                                                  if (auto* w = a.Object().Parent()->GetComponent<ExtraWords>()) {
                                                      w->PlayExtraWordParticles();
                                                  }
                                              }));

    // A red flash over the widget when an extra word is spelled again.
    SceneObject* already = Fill(scene, "AlreadyFound", obj, -6);
    Round(already, RoundedPlate::Shape::Ring, Color::FromHex(0xFF5A5F), false, 7);
    auto* alreadyAnim = already->AddComponent<Animator>();
    alreadyAnim->AddState("Idle", AnimationClip("Idle").Key("", AnimProperty::Alpha, 0, 0));
    alreadyAnim->SetDefaultState("Idle");
    alreadyAnim->AddState("AlreadyFoundAnim", AnimationClip("AlreadyFoundAnim")
                                                  .Key("", AnimProperty::Alpha, 0.0f, 1.0f)
                                                  .Key("", AnimProperty::Alpha, 0.35f, 1.0f)
                                                  .Key("", AnimProperty::Alpha, 0.6f, 0.0f));

    SceneObject* sparks = Ui(scene, "Particles", obj, {10, 10});
    auto* fx = sparks->AddComponent<ParticleEffect>();
    fx->raycastTarget = false;
    fx->playOnAwake = false;
    fx->looping = false;
    fx->duration = 0.6f;
    fx->emissionRate = 0.0f;
    fx->bursts = {{0.0f, 18}};
    fx->startLifetime = {0.35f, 0.7f};
    fx->startSpeed = {250, 520};
    fx->startSize = {14, 26};
    fx->spread = 360;
    fx->gravity = {0, -600};
    fx->alphaOverLifetime = Curve({{0, 1}, {0.6f, 1}, {1, 0}});
    fx->startColor = Color::FromHex(0xFFD66B);
    fx->picture = Art::Disc(32);
    extra->extraWordsContainer = pulse;
    extra->alreadyFound = already;
    extra->extraWordsParticles = sparks;
    return extra;
}

SceneObject* BuildFlair(Scene& scene, SceneObject* root) {
    SceneObject* flair = Ui(scene, "FlairText", root, {900, 160}, {0, kBubbleFromBottom + 150}, {0.5f, 0});
    flair->AddComponent<FlairTextContainer>()->flairTextContainer = flair;
    SceneObject* body = Fill(scene, "Body", flair);
    body->AddComponent<GroupAlpha>()->alpha = 0.0f;
    TextLabel* text = ShadowedLabel(scene, body, "Praise", "Great!", 100, Color::FromHex(0xFFE27A), {0, -7});
    TextLabel* shadowText = body->FindChild("PraiseShadow")->GetComponent<TextLabel>();

    auto* stateAnimator = flair->AddComponent<StateAnimator>();
    auto* animator = flair->AddComponent<Animator>();
    Ref<TextLabel> textRef(text), shadowRef(shadowText);
    auto& idle = animator->AddState("Flair-Idle", AnimationClip("Flair-Idle").Key("Body", AnimProperty::Alpha, 0, 0)
                                                      .Length(0.02f),
                                    "FlairText");
    (void)idle;
    auto& praise = animator->AddState(
        "FlairText", AnimationClip("FlairText")
                         .Key("Body", AnimProperty::Alpha, 0.0f, 0.0f)
                         .Key("Body", AnimProperty::Alpha, 0.12f, 1.0f)
                         .Key("Body", AnimProperty::Alpha, 0.85f, 1.0f)
                         .Key("Body", AnimProperty::Alpha, 1.15f, 0.0f)
                         .Key("Body", AnimProperty::Scale, 0.0f, 0.4f, Ease::OutBack)
                         .Key("Body", AnimProperty::Scale, 0.3f, 1.0f)
                         .Key("Body", AnimProperty::Scale, 1.15f, 1.08f)
                         .Key("Body", AnimProperty::PositionY, 0.0f, -30.0f, Ease::OutCubic)
                         .Key("Body", AnimProperty::PositionY, 0.4f, 0.0f)
                         .Key("Body", AnimProperty::PositionY, 1.15f, 26.0f)
                         .Event(0.05f, "PlaySFX", [](Animator& a) {
                             if (auto* c = a.Object().GetComponent<FlairTextContainer>()) c->PlaySFX();
                         }));
    praise.onEnter = [textRef, shadowRef](Animator&) {
        const std::string word = kPraise[Random::Range(0, static_cast<int>(std::size(kPraise)))];
        if (textRef) textRef->SetText(word);
        if (shadowRef) shadowRef->SetText(word);
    };
    animator->SetDefaultState("FlairText");
    auto* bridge = flair->AddComponent<FlairTextBridge>();
    bridge->stateAnimator = stateAnimator;
    bridge->animator = animator;
    return flair;
}

GameScreenPopup* BuildPopup(Scene& scene, SceneObject* root, const std::string& name, GameScreenPopup::Kind kind) {
    SceneObject* obj = Fill(scene, name, root);
    auto* popup = obj->AddComponent<GameScreenPopup>();
    popup->kind = kind;
    Picture(Fill(scene, "Dim", obj), nullptr, Color{0.02f, 0.02f, 0.08f, 0.62f}, false, true);

    SceneObject* card = Ui(scene, "Card", obj, {820, 560}, {0, 40});
    SceneObject* shadow = Fill(scene, "Shadow", card, 18);
    LayoutRect::Of(*shadow)->SetAnchoredPosition({0, -14});
    Plate(shadow, 48, Color{0, 0, 0, 0.45f}, false, 24);
    Plate(Fill(scene, "Face", card), 48, kTileLight, true);
    SceneObject* band = Ui(scene, "Band", card, {820, 150}, {0, -75}, {0.5f, 1});
    Plate(band, 48, Color::FromHex(0x5B4BC4));
    // The band's lower edge is straight where it meets the card.
    SceneObject* bandFoot = Ui(scene, "Foot", band, {820, 48}, {0, 24}, {0.5f, 0});
    Picture(bandFoot, nullptr, Color::FromHex(0x5B4BC4));
    popup->title = Label(Fill(scene, "Title", band), "", 60, Color::White());
    popup->message = Label(Ui(scene, "Message", card, {760, 120}, {0, 10}), "", 46, kPanelText);

    SceneObject* buttonObj = Ui(scene, "Button", card, {440, 120}, {0, -180});
    Plate(Fill(scene, "Face", buttonObj), 60, Color::FromHex(0x47AB6C), true);
    auto* button = buttonObj->AddComponent<Button>();
    popup->buttonCaption = Label(Fill(scene, "Caption", buttonObj), "OK", 48, Color::White());
    Ref<GameScreenPopup> popupRef(popup);
    button->onClick.AddListener([popupRef] {
        if (popupRef) popupRef->OnButton();
    });
    obj->SetActive(false);
    return popup;
}

template <class F>
void OnClick(Button* button, F fn) {
    button->onClick.AddListener(std::move(fn));
}

}  // namespace

void BuildMainGridScene(Scene& scene) {
    MainGridOptions options;
    const AppOptions& app = AppOptions::Current();
    options.contentDir = app.contentDir.empty() ? Resources::Root() : app.contentDir;
    options.level = app.level;
    BuildMainGridScene(scene, options);
}

void BuildMainGridScene(Scene& scene, const MainGridOptions& options) {
    // Services and controllers the game controller works with.
    scene.CreateObject("SaveManager")->AddComponent<Tallowcraft::SaveManager>();
    scene.CreateObject("SoundManager")->AddComponent<SoundManagerTav>();
    scene.CreateObject("Analytics")->AddComponent<AnalyticsLogEvent>();
    scene.CreateObject("RemoteConfig")->AddComponent<RemoteConfigFetcher>();
    scene.CreateObject("ALManager")->AddComponent<ALManager>();
    scene.CreateObject("Ads")->AddComponent<AdControllerMax>();
    scene.CreateObject("CoinController")->AddComponent<CoinController>();
    auto* screens = scene.CreateObject("ScreenManager")->AddComponent<ScreenManager>();
    (void)screens;

    SceneObject* root = scene.CreateObject("Canvas");
    LayoutRect::Ensure(*root);
    root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    // The whole reference screen stays visible in any window shape.
    scaler->screenMatchMode = ScreenMatchMode::Expand;

    SceneObject* templates = scene.CreateObject("Templates", root);
    LayoutRect::Ensure(*templates);
    templates->SetActive(false);

    BuildBackground(scene, root);
    SceneObject* screen = Fill(scene, "GameScreen", root);
    TopBar top = BuildTopBar(scene, screen);
    Boards boards = BuildBoards(scene, screen, templates);
    SceneObject* flair = BuildFlair(scene, screen);
    SelectedLetters* bubble = BuildBubble(scene, screen);
    Wheel wheel = BuildWheel(scene, screen, templates);
    ExtraWords* extra = BuildExtraWords(scene, wheel.area);

    // Hint buttons beside the wheel.
    RoundButton hint = MakeRoundButton(scene, wheel.area, "HintButton", {kSideButtonX, 150}, 140, "\u2726", true);
    RoundButton multi = MakeRoundButton(scene, wheel.area, "MultiHintButton", {kSideButtonX, -150}, 140, "\u2738", true);
    RoundButton target =
        MakeRoundButton(scene, wheel.area, "TargetHintButton", {-kSideButtonX, -150}, 140, "\u25CE", true);
    RoundButton& shuffle = wheel.shuffle;

    SceneObject* banner = Ui(scene, "TargetHintBanner", screen, {760, 84}, {0, kBubbleFromBottom + 60}, {0.5f, 0});
    Plate(banner, 42, kPillDark.WithAlpha(0.8f));
    Label(Fill(scene, "Text", banner), "Tap a tile to reveal its letter", 38, Color::White());
    banner->SetActive(false);

    // Popups above everything.
    auto* popups = scene.CreateObject("PopupManager", root)->AddComponent<PopupManager>();
    GameScreenPopup* levelComplete = BuildPopup(scene, root, "LevelCompletePopup", GameScreenPopup::Kind::LevelComplete);
    GameScreenPopup* noCoins = BuildPopup(scene, root, "NotEnoughCoinsPopup", GameScreenPopup::Kind::NotEnoughCoins);
    popups->popupInfos = {{"level_complete", levelComplete}, {"not_enough_coins", noCoins}};

    auto* hud = screen->AddComponent<GameHud>();
    hud->levelCaption = top.level;
    hud->levelCaptionShadow = top.levelShadow;
    hud->packCaption = top.pack;
    hud->coinsText = top.coins;
    hud->hintPrice = hint.price;
    hud->multiHintPrice = multi.price;
    hud->targetHintPrice = target.price;
    hud->targetHintBanner = banner;
    for (RoundButton* b : {&hint, &multi, &target}) hud->accents.emplace_back(b->icon);

    auto* ui = scene.CreateObject("UIController", screen)->AddComponent<UIController>();

    // The controller starts when its object is first active, so its values go in first.
    SceneObject* gcObject = scene.CreateObject("GameController");
    gcObject->SetActive(false);
    auto* game = gcObject->AddComponent<GameController>();
    ApplyGameControllerSceneValues(*game, options.contentDir);
    game->wordBoardGrid = boards.grid;
    game->wordBoardList = boards.list;
    game->letterWheel = wheel.wheel;
    game->selectedLetters = bubble;
    game->extraWords = extra;
    game->flairTextContainer = flair;
    game->menus = ui;
    AddClawScreen(scene, root, *game, screen);

    Ref<GameController> gameRef(game);
    Ref<LetterWheel> wheelRef(wheel.wheel);
    OnClick(hint.button, [gameRef] {
        if (gameRef) gameRef->ShowHint();
    });
    OnClick(multi.button, [gameRef] {
        if (gameRef) gameRef->ShowMultiHint();
    });
    OnClick(target.button, [gameRef] {
        if (gameRef) gameRef->TogglePlayerSelectingHint();
    });
    OnClick(shuffle.button, [wheelRef] {
        if (wheelRef) wheelRef->Scramble();
    });

    gcObject->AddComponent<GameScreenStarter>()->requestedLevel = options.level;
    gcObject->SetActive(true);
}

}  // namespace Lexiweave
