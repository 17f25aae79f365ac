#include "scenes/MainGridScene.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Preferences.h"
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
#include "framework/ads/AdControllerMax.h"
#include "framework/ads/InAppReview.h"
#include "framework/audio/SoundManager.h"
#include "framework/audio/SoundManagerTav.h"
#include "framework/foundation/PlayerNotices.h"
#include "framework/foundation/SaveManager.h"
#include "framework/services/ALManager.h"
#include "framework/services/AnalyticsConsent.h"
#include "framework/services/GameServicesPopups.h"
#include "framework/ui/CoinController.h"
#include "framework/ui/DragSink.h"
#include "framework/ui/PopupManager.h"
#include "framework/ui/ProceduralArt.h"
#include "framework/ui/RandomAnimBehavior.h"
#include "framework/ui/RoundedPlate.h"
#include "framework/ui/ScreenManager.h"
#include "framework/ui/SettingsPopup.h"
#include "framework/ui/StateAnimator.h"
#include "framework/ui/Tooltip.h"
#include "framework/ui/TooltipView.h"
#include "game/board/BonusMeterView.h"
#include "game/board/ExtraWords.h"
#include "game/board/FlairTextBridge.h"
#include "game/board/FlairTextContainer.h"
#include "game/board/LetterUI.h"
#include "game/board/LetterWheel.h"
#include "game/board/SelectedLetters.h"
#include "game/board/UILine.h"
#include "game/board/WordBoardCell.h"
#include "game/board/WordBoardGrid.h"
#include "game/board/WordBoardList.h"
#include "game/claw/GameController.h"
#include "game/puzzle/GameController.h"
#include "game/puzzle/GameControllerSetup.h"
#include "menus/CategoryItemUI.h"
#include "menus/CheatButton.h"
#include "menus/GameScreenStarter.h"
#include "menus/LevelCompletePopup.h"
#include "menus/LevelItemUI.h"
#include "menus/PackAccents.h"
#include "menus/PackItemUI.h"
#include "menus/ParticleCategoryOverlay.h"
#include "menus/ParticlePresets.h"
#include "menus/UIController.h"
#include "platform/store/LinkOpener.h"
#include "scenes/AppOptions.h"
#include "scenes/BonusMeterPart.h"
#include "scenes/CheatSpot.h"
#include "scenes/ClawScene.h"
#include "scenes/DailyScene.h"
#include "scenes/GiftScene.h"
#include "scenes/LessonPart.h"
#include "scenes/MainGridWiring.h"
#include "scenes/MenuPopups.h"
#include "scenes/MenuScreens.h"
#include "scenes/MoreAppsPopup.h"
#include "scenes/NoticeView.h"
#include "scenes/PlayExtras.h"
#include "scenes/RewardScene.h"
#include "scenes/SceneKit.h"
#include "scenes/ServicesSetup.h"
#include "scenes/SplashScene.h"
#include "scenes/StatisticsScene.h"

namespace Lexiweave {

using namespace engine;
using namespace SceneKit;
namespace Art = ProceduralArt;

namespace {

// ------------------------------------------------------------------ designer values
// Layout units of the 1080 x 1920 reference screen, measured inside the safe area.

constexpr float kWheelCentreFromBottom = 440;
constexpr float kBoardBottomFromBottom = 930;
// The band between the wheel's plate (its top near 770) and the board's bottom edge: the
// selected letters, the praise and the target-hint banner all live in it.
constexpr float kBandCentreFromBottom = 850;
constexpr float kBandHeight = 150;
constexpr int kPraiseFontSize = 88;
constexpr float kPraiseEndScale = 1.04f;
constexpr float kPraiseRise = 8.0f;
constexpr float kSideButtonX = 410;

const char* const kPraise[] = {"Great!", "Nice!", "Awesome!", "Brilliant!", "Superb!", "Excellent!", "Splendid!"};

// The home and pack screens' picture, when the content has one.
const char* const kMainBackground = "backgrounds/main";

// ------------------------------------------------------------------ templates

// A board tile: light and dark plates with their rims, a soft shadow, the pack-coloured plate
// shown when found, the letter and a coin marker in the corner.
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
    Outline(Fill(scene, "Rim", white), radius, kTileLightRim, kTileRimWidth);
    SceneObject* black = Fill(scene, "BlackBG", tile);
    Plate(black, radius, kTileDark, true);
    Outline(Fill(scene, "Rim", black), radius, kTileDarkRim, kTileRimWidth);
    button->targetGraphic = whiteImg;

    SceneObject* plateShadow = Fill(scene, "LetterShadow", tile, 2);
    LayoutRect::Of(*plateShadow)->SetAnchoredPosition({0, -5});
    auto* letterShadow = Plate(plateShadow, radius, Color{0, 0, 0, 0.22f});
    auto* plate = Plate(Fill(scene, "LetterBackground", tile), radius, Color::White());

    SceneObject* letterObj = Fill(scene, "Letter", tile);
    LayoutRect::Of(*letterObj)->SetAnchoredPosition({0, -2});
    auto* letter = Label(letterObj, "A", fontSize, Color::White());

    SceneObject* coin =
        Ui(scene, "Coin", tile, {size.x * 0.36f, size.x * 0.36f}, {-size.x * 0.12f, -size.x * 0.12f}, {1, 1});
    Pic(coin, Art::Coin(64), Color::White());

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

// ------------------------------------------------------------------ parts of the screen

struct Boards {
    WordBoardGrid* grid = nullptr;
    WordBoardList* list = nullptr;
};

Boards BuildBoards(Scene& scene, SceneObject* root, SceneObject* templates) {
    SceneObject* area = scene.CreateObject("BoardArea", root);
    LayoutRect& rt = LayoutRect::Ensure(*area);
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetOffsetMin({40, kBoardBottomFromBottom});
    rt.SetOffsetMax({-40, -(MenuScreens::kTopBarHeight + 20)});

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
    // Letters of a word nearly touch and the words stand well apart, so the list reads as words,
    // not as a grid.
    b.list->spaceBetweenLetters = 3;
    b.list->spaceBetweenRows = 34;
    b.list->spaceBetweenColumns = 72;
    b.list->animationCurve = pop;
    b.list->animationDuration = 0.45f;
    b.list->delayBetweenCells = 0.06f;
    return b;
}

SelectedLetters* BuildBubble(Scene& scene, SceneObject* root) {
    SceneObject* bubble = Ui(scene, "SelectedLetters", root, {900, 120}, {0, kBandCentreFromBottom}, {0.5f, 0});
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
    auto* plate = Pic(plateObj, nullptr, Color::White(), true);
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
    Pic(shadow, Art::Glow(128), kShadow.WithAlpha(0.5f));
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
    // The praise shows in the band between the board and the wheel, where the bubble is, so it
    // never covers the board's bottom row however tall the grid.
    SceneObject* flair = Ui(scene, "FlairText", root, {900, kBandHeight}, {0, kBandCentreFromBottom}, {0.5f, 0});
    flair->AddComponent<FlairTextContainer>()->flairTextContainer = flair;
    SceneObject* body = Fill(scene, "Body", flair);
    body->AddComponent<GroupAlpha>()->alpha = 0.0f;
    TextLabel* text =
        ShadowedLabel(scene, body, "Praise", "Great!", kPraiseFontSize, Color::FromHex(0xFFE27A), {0, -6});
    TextLabel* shadowText = body->FindChild("PraiseShadow")->GetComponent<TextLabel>();

    auto* stateAnimator = flair->AddComponent<StateAnimator>();
    auto* animator = flair->AddComponent<Animator>();
    Ref<TextLabel> textRef(text), shadowRef(shadowText);
    auto& idle = animator->AddState(
        "Flair-Idle", AnimationClip("Flair-Idle").Key("Body", AnimProperty::Alpha, 0, 0).Length(0.02f), "FlairText");
    (void)idle;
    auto& praise =
        animator->AddState("FlairText", AnimationClip("FlairText")
                                            .Key("Body", AnimProperty::Alpha, 0.0f, 0.0f)
                                            .Key("Body", AnimProperty::Alpha, 0.12f, 1.0f)
                                            .Key("Body", AnimProperty::Alpha, 0.85f, 1.0f)
                                            .Key("Body", AnimProperty::Alpha, 1.15f, 0.0f)
                                            .Key("Body", AnimProperty::Scale, 0.0f, 0.4f, Ease::OutBack)
                                            .Key("Body", AnimProperty::Scale, 0.3f, 1.0f)
                                            .Key("Body", AnimProperty::Scale, 1.15f, kPraiseEndScale)
                                            .Key("Body", AnimProperty::PositionY, 0.0f, -24.0f, Ease::OutCubic)
                                            .Key("Body", AnimProperty::PositionY, 0.4f, 0.0f)
                                            .Key("Body", AnimProperty::PositionY, 1.15f, kPraiseRise)
                                            .Event(0.05f, "PlaySFX", [](Animator& a) {
                                                if (auto* c = a.Object().GetComponent<FlairTextContainer>())
                                                    c->PlaySFX();
                                            }));
    praise.onEnter = [textRef, shadowRef](Animator& a) {
        const int pick = std::clamp(a.GetInteger("FlairAnimID"), 0, static_cast<int>(std::size(kPraise)) - 1);
        const std::string word = kPraise[pick];
        if (textRef) textRef->SetText(word);
        if (shadowRef) shadowRef->SetText(word);
    };
    // Each entry picks one of the praise words.
    Tallowcraft::RandomAnimBehavior::AttachTo(praise, Tallowcraft::RandomAnimBehavior{});
    animator->SetDefaultState("FlairText");
    auto* bridge = flair->AddComponent<FlairTextBridge>();
    bridge->stateAnimator = stateAnimator;
    bridge->animator = animator;
    return flair;
}

// Soft dots drifting up behind the wheel while a level is played.
SceneObject* BuildInGameParticles(Scene& scene, SceneObject* wheelArea) {
    SceneObject* obj = Ui(scene, "CircleDotParticles", wheelArea, {900, 700}, {0, 0});
    auto* fx = obj->AddComponent<ParticleEffect>();
    fx->playOnAwake = false;
    fx->looping = true;
    fx->duration = 4.0f;
    fx->emissionRate = 3.0f;
    fx->emitterSize = {900, 700};
    fx->startLifetime = {3.0f, 5.0f};
    fx->startSpeed = {20, 50};
    fx->direction = 90;
    fx->spread = 40;
    fx->startSize = {8, 18};
    fx->startColor = Color{1, 1, 1, 0.35f};
    fx->alphaOverLifetime = Curve({{0, 0}, {0.3f, 1}, {0.7f, 1}, {1, 0}});
    fx->picture = Art::Glow(32);
    return obj;
}

// One template per particle effect the content names, for the category overlay to copy.
std::vector<std::pair<std::string, Ref<SceneObject>>> BuildParticleTemplates(Scene& scene, SceneObject* templates) {
    std::vector<std::pair<std::string, Ref<SceneObject>>> out;
    for (const std::string& name : ParticlePresets::Names()) {
        SceneObject* obj = Fill(scene, "Particles_" + name, templates);
        auto* fx = obj->AddComponent<ParticleEffect>();
        ParticlePresets::Apply(*fx, name, {1080, 1920});
        out.emplace_back(name, obj);
    }
    return out;
}

struct GameScreen {
    Tallowcraft::Screen* screen = nullptr;
    Boards boards;
    SceneObject* flair = nullptr;
    SelectedLetters* bubble = nullptr;
    Wheel wheel;
    ExtraWords* extra = nullptr;
    BonusMeterView* meter = nullptr;
    RoundButton hint, multi, target, settings;
    SceneObject* banner = nullptr;
    SceneObject* overlay = nullptr;
    SceneObject* dots = nullptr;
};

GameScreen BuildGameScreen(Scene& scene, SceneObject* screens, SceneObject* templates) {
    GameScreen g;
    g.screen = MenuScreens::MakeScreen(scene, screens, "GameScreen", "game", true);
    SceneObject* root = &g.screen->Object();
    // The category's weather lies under everything that is played.
    g.overlay = Fill(scene, "CategoryParticles", root);
    g.overlay->AddComponent<ParticleCategoryOverlay>();
    g.boards = BuildBoards(scene, root, templates);
    g.wheel = BuildWheel(scene, root, templates);
    g.dots = BuildInGameParticles(scene, g.wheel.area);
    g.dots->SetAsFirstSibling();
    g.flair = BuildFlair(scene, root);
    g.bubble = BuildBubble(scene, root);
    g.extra = BuildExtraWords(scene, g.wheel.area);
    // Under the bonus-word widget, where the hint buttons carry their prices.
    g.meter = BonusMeterPart::Build(scene, g.wheel.area, {-kSideButtonX, 30});

    // Hint buttons beside the wheel.
    g.hint = MakeRoundButton(scene, g.wheel.area, "HintButton", {kSideButtonX, 150}, 140, "\u2726", true);
    g.multi = MakeRoundButton(scene, g.wheel.area, "MultiHintButton", {kSideButtonX, -150}, 140, "\u2738", true);
    g.target = MakeRoundButton(scene, g.wheel.area, "TargetHintButton", {-kSideButtonX, -150}, 140, "\u25CE", true);
    // The settings without leaving the level, across from the video button.
    g.settings = MakeRoundButton(scene, g.wheel.area, "GameSettingsButton", {-kSideButtonX, 345}, 130, "\u2699", false);
    g.settings.icon->SetColor(Color::FromHex(0x7B5EA7));

    g.banner = Ui(scene, "TargetHintBanner", root, {760, 84}, {0, kBandCentreFromBottom}, {0.5f, 0});
    Plate(g.banner, 42, kPillDark.WithAlpha(0.85f));
    Label(Fill(scene, "Text", g.banner), "Tap a tile to reveal its letter", 38, Color::White());
    g.banner->SetActive(false);
    return g;
}

}  // namespace

void BuildMainGridScene(Scene& scene) {
    MainGridOptions options;
    const AppOptions& app = AppOptions::Current();
    options.contentDir = app.contentDir.empty() ? Resources::Root() : app.contentDir;
    options.level = app.level;
    options.daily = app.daily;
    BuildMainGridScene(scene, options);
}

void BuildMainGridScene(Scene& scene, const MainGridOptions& options) {
    // Services and controllers the game controller works with.
    scene.CreateObject("SaveManager")->AddComponent<Tallowcraft::SaveManager>();
    scene.CreateObject("SoundManager")->AddComponent<SoundManagerTav>();
    // The framework's sound manager, whose switches have a record of their own in the save file
    // (registered before the game's, so the game's record keeps its place).
    scene.CreateObject("Sound")->AddComponent<Tallowcraft::SoundManager>();
    // Asked by the level-complete popup when it pays a big category prize.
    scene.CreateObject("InAppReview")->AddComponent<InAppReview>();
    AddServices(scene);
    AddAdController(scene, false);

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

    // The background behind every screen, and a soft shade under the top bar.
    const std::shared_ptr<const engine::Picture> mainBackground =
        Resources::Exists(std::string(kMainBackground) + ".png") ? engine::Picture::Load(kMainBackground)
                                                                 : Art::Backdrop(kSkyTop, kSkyBottom);
    Image* background = Pic(Fill(scene, "Background", root), mainBackground, Color::White());
    SceneObject* shade = TopBand(scene, "TopShade", root, 300);
    Pic(shade, Art::VerticalGradient(Color{0.02f, 0.02f, 0.1f, 0.5f}, Color{0.02f, 0.02f, 0.1f, 0.0f}), Color::White());

    // The screens.
    SceneObject* screensObj = Fill(scene, "Screens", root);
    MenuScreens::Home home = MenuScreens::BuildHome(scene, screensObj);
    MenuScreens::PackList packs = MenuScreens::BuildPackList(scene, screensObj, templates);
    MenuScreens::LevelList levels = MenuScreens::BuildLevelList(scene, screensObj, templates);
    GameScreen game = BuildGameScreen(scene, screensObj, templates);
    const DailyScene::Screens daily = DailyScene::BuildScreens(scene, screensObj, &home.screen->Object());
    // The hidden spot above the home screen's title: pressed often enough, it shows the button
    // that unlocks the next level.
    CheatButton* cheat = BuildCheatSpot(home.screen->Object());
    auto* screens = scene.CreateObject("ScreenManager")->AddComponent<ScreenManager>();
    screens->screens = {home.screen, packs.screen, levels.screen, game.screen, daily.daily, daily.calendar};

    // The top bar over every screen, with the coin counter.
    auto* coins = scene.CreateObject("CoinController", root)->AddComponent<CoinController>();
    MenuScreens::TopBar top = MenuScreens::BuildTopBar(scene, root, *coins);

    // Popups over everything but the flying coins.
    SceneObject* popupsObj = Fill(scene, "Popups", root);
    popupsObj->SetActive(false);
    auto* popups = popupsObj->AddComponent<PopupManager>();
    LevelCompletePopup* levelComplete = MenuPopups::BuildLevelComplete(scene, popupsObj);
    Tallowcraft::SettingsPopup* settings = MenuPopups::BuildSettings(scene, popupsObj);
    // The game's own page, shipped with its content.
    settings->privacyPolicyUrl = platform::LinkOpener::FileAddress(PrivacyPolicyPath());
    Tallowcraft::Popup* noCoins = MenuPopups::BuildMessage(scene, popupsObj, "NotEnoughCoinsPopup", "Not enough coins",
                                                           "Find bonus words to earn more coins.");
    Tallowcraft::Popup* rewardFail = MenuPopups::BuildMessage(scene, popupsObj, "RewardFailPopup", "No video right now",
                                                              "Please try again in a little while.");
    Tallowcraft::Popup* servicesWait =
        MenuPopups::BuildMessage(scene, popupsObj, "ServicesWaitPopup", "Not signed in yet",
                                 "Achievements and scores show once you are signed in. Try again in a moment.");
    Tallowcraft::Popup* moreApps = BuildMoreAppsPopup(scene, popupsObj);
    popups->popupInfos = {{"services_wait", servicesWait},   {kMoreAppsPopupId, moreApps},
                          {"level_complete", levelComplete}, {"not_enough_coins", noCoins},
                          {"reward_fail", rewardFail},       {"settings", settings}};
    AchievementsPopup* achievementsPopup = AddGameServicesPopups(scene, popupsObj, *popups);
    const RewardScene::Rewards rewards = RewardScene::BuildRewards(
        scene, popupsObj, *popups, game.wheel.area, {kSideButtonX, 345}, &levelComplete->Object(), &noCoins->Object());
    GiftScene::AddDailyGift(scene, popupsObj, *popups, home.gift);
    popups->popupInfos.push_back({DailyScene::kPopupId, DailyScene::BuildCompletePopup(scene, popupsObj)});
    // Registered popups are initialised when the manager starts, so it starts with them set.
    popupsObj->SetActive(true);

    SceneObject* flights = Fill(scene, "CoinFlights", root);
    SceneObject* coinTemplate = Ui(scene, "FlyingCoin", flights, {64, 64});
    Pic(coinTemplate, Art::Coin(96), Color::White());
    coinTemplate->SetActive(false);
    coins->animationContainer = LayoutRect::Of(*flights);
    coins->coinTemplate = LayoutRect::Of(*coinTemplate);
    coins->playSound = [](const std::string& id) { SoundManagerTav::PlaySound(id); };

    // The menu controller and what it drives.
    auto* ui = scene.CreateObject("UIController", root)->AddComponent<UIController>();
    ui->gamePointsText = home.gamePoints;
    ui->playButton = home.playButton;
    ui->playButtonText = home.playCaption;
    ui->backgroundImage = background;
    ui->mainBackgroundSprite = mainBackground;
    ui->fallbackBackground = [](const PackInfo& pack, const CategoryInfo&) {
        // A sky in the pack's own colour until the category has a picture of its own.
        const Color c = pack.color;
        return Art::Backdrop(Color::Lerp(c, Color{0.1f, 0.1f, 0.25f, 1}, 0.35f),
                             Color::Lerp(c, Color{0.04f, 0.04f, 0.12f, 1}, 0.75f));
    };
    ui->particleEffectCategory = game.overlay;
    ui->particleEffectTemplates = BuildParticleTemplates(scene, templates);
    ui->packItemUITemplate = packs.packTemplate;
    ui->categoryItemUI = packs.categoryTemplate;
    ui->packListContainer = packs.container;
    ui->levelItemUITemplate = levels.levelTemplate;
    ui->levelListContainer = levels.container;
    ui->coinsPerHintText = game.hint.price;
    ui->coinsPerMultiHintText = game.multi.price;
    ui->coinsPerTargetHintText = game.target.price;
    ui->hintSelectIcon = game.target.face;
    ui->hintSelectIconNormalColor = Color::White();
    ui->hintSelectIconActiveColor = Color::FromHex(0xFFE27A);
    ui->hintSelectOverlay = game.banner;
    ui->topBarBackButton = top.backButton;
    ui->topBarPackText = top.pack;
    ui->topBarCategoryText = top.category;
    ui->topBarLevelText = top.level;
    ui->mainRadials = home.radials;
    ui->planeParticles = home.particles;
    ui->circleDotEmissionParticles = game.dots;
    ui->cheatButton = cheat->cheatButton;
    // Opening a level from the menus is the player's start of play for the ads.
    ui->onGameStart = [] {
        if (AdControllerMax* ads = AdControllerMax::Instance()) ads->_GameStart();
    };

    auto* accents = game.screen->Object().AddComponent<PackAccents>();
    for (RoundButton* b : {&game.hint, &game.multi, &game.target}) accents->accents.emplace_back(b->icon);

    // The controller starts when its object is first active, so its values go in first. The
    // claw game and its cover over the home screen are not part of this scene yet.
    SceneObject* gcObject = scene.CreateObject("GameController");
    gcObject->SetActive(false);
    auto* gc = gcObject->AddComponent<GameController>();
    ApplyGameControllerSceneValues(*gc, options.contentDir);
    // The statistics screen names the content's packs, so it is built once they are known.
    const StatisticsScene::Parts statistics = StatisticsScene::Build(scene, screensObj, top.backButton->Parent(), *gc,
                                                                     static_cast<int>(gc->packInfos.size()));
    screens->screens.emplace_back(statistics.screen);
    gc->wordBoardGrid = game.boards.grid;
    gc->wordBoardList = game.boards.list;
    gc->letterWheel = game.wheel.wheel;
    gc->selectedLetters = game.bubble;
    gc->extraWords = game.extra;
    gc->bonusMeterView = game.meter;
    gc->flairTextContainer = game.flair;
    gc->menus = ui;
    gc->loadingSpinner = DailyScene::BuildPuzzleWait(scene, &game.screen->Object());
    // How far the player is towards each achievement: the levels completed so far.
    Ref<GameController> progressOf(gc);
    achievementsPopup->levelsCompleted = [progressOf] {
        return progressOf ? progressOf->LastCompletedLevelNumber() : 0;
    };
    // The claw machine over everything, shown at the first launch in place of the home screen.
    ClawScreen claw = AddClawScreen(scene, root, *gc, *ui, &home.screen->Object());
    RewardScene::WireClawDouble(*claw.game);
    RewardScene::PayInto(rewards, *gc, *ui);
    // Notices over everything, the claw machine too: a damaged save at the first launch is told.
    BuildNoticeToast(scene, root);
    // A new player hears once that usage data is counted and where to say no: on the home screen,
    // so at the first launch only once the claw machine has gone (the notice would cover its close).
    if (AnalyticsConsent::NoticeDue()) {
        auto tell = [] {
            if (!AnalyticsConsent::NoticeDue()) return;
            PlayerNotices::Post(AnalyticsConsent::kNoticeText);
            AnalyticsConsent::MarkNoticeShown();
        };
        if (engine::Preferences::GetInt("ClawMachine", 0) == 0) {
            claw.game->onClosed = tell;
        } else {
            tell();
        }
    }

    // The buttons.
    Ref<GameController> gameRef(gc);
    Ref<LetterWheel> wheelRef(game.wheel.wheel);
    Ref<UIController> uiRef(ui);
    Ref<ScreenManager> screensRef(screens);
    Ref<PopupManager> popupsRef(popups);
    OnClick(game.hint.button, [gameRef] {
        if (gameRef) gameRef->ShowHint();
    });
    OnClick(game.multi.button, [gameRef] {
        if (gameRef) gameRef->ShowMultiHint();
    });
    OnClick(game.target.button, [gameRef] {
        if (gameRef) gameRef->TogglePlayerSelectingHint();
    });
    OnClick(game.wheel.shuffle.button, [wheelRef] {
        if (wheelRef) wheelRef->Scramble();
    });
    OnClick(home.play, [uiRef] {
        if (uiRef) uiRef->OnMainScreenPlayClicked();
    });
    OnClick(home.levels, [screensRef] {
        if (screensRef) screensRef->Show("pack");
        SoundManagerTav::PlaySound("button-low");
    });
    // The game services show their own screens (popups here) for achievements and the score.
    // Before the sign-in has finished there is nothing to show: the player is told so.
    OnClick(home.achievements, [popupsRef] {
        SoundManagerTav::PlaySound("button-low");
        ALManager* al = ALManager::Instance();
        if ((!al || !al->ShowAchievements()) && popupsRef) popupsRef->Show("services_wait");
    });
    OnClick(home.leaderboard, [popupsRef] {
        SoundManagerTav::PlaySound("button-low");
        ALManager* al = ALManager::Instance();
        if ((!al || !al->ShowLeaderboard()) && popupsRef) popupsRef->Show("services_wait");
    });
    OnClick(home.moreGames, [popupsRef] {
        if (popupsRef) popupsRef->Show(kMoreAppsPopupId);
        SoundManagerTav::PlaySound("button-low");
    });
    auto openStatistics = [screensRef] {
        if (screensRef) screensRef->Show(StatisticsScene::kScreenId);
        SoundManagerTav::PlaySound("button-low");
    };
    SceneObject* statsButton = StatisticsScene::AddHomeButton(scene, &home.screen->Object(), openStatistics);
    for (Button* settingsButton : {home.settings, game.settings.button}) {
        OnClick(settingsButton, [popupsRef] {
            if (popupsRef) popupsRef->Show("settings");
            SoundManagerTav::PlaySound("button-low");
        });
    }
    // What each control of the game screen does, on hover and focus.
    const std::pair<SceneObject*, std::string> tips[] = {
        {game.hint.root, "Reveal a letter"},
        {game.multi.root, "Reveal " + std::to_string(gc->numToShowForMultiHint) + " letters"},
        {game.target.root, "Pick a tile to reveal"},
        {game.wheel.shuffle.root, "Shuffle the letters"},
        {game.settings.root, "Settings"},
        {&game.extra->Object(), "Bonus words"},
        {rewards.gameButton, "Watch a video for coins"},
        {&home.settings->Object(), "Settings"},
        {&home.gift->Object(), "Daily gift"},
        {&home.achievements->Object(), "Achievements"},
        {&home.leaderboard->Object(), "Leaderboard"},
        {statsButton, "Statistics"},
        {&game.meter->Object(), "Bonus words to the next chest of coins"},
    };
    for (const auto& [obj, text] : tips) {
        if (obj) obj->AddComponent<Tooltip>()->text = text;
    }

    // The definition card, the bonus-word book, keyboard play and the comfort settings.
    AddPlayExtras(scene, {root, popupsObj, popups, screens, gc, game.boards.grid, game.boards.list, game.wheel.wheel,
                          game.bubble, game.extra, settings});

    StatisticsScene::AddSettingsRow(scene, *settings, openStatistics);
    // A new game's lessons: the hand, and the hints' tooltips shown by themselves on the view the
    // extras built.
    LessonPart::Build(scene, game.wheel.area, *game.wheel.wheel,
                      {game.hint.root->GetComponent<Tooltip>(), game.multi.root->GetComponent<Tooltip>(),
                       game.target.root->GetComponent<Tooltip>()},
                      scene.FindActive<TooltipView>(), *gc);

    gcObject->AddComponent<GameScreenStarter>()->requestedLevel = options.level;
    gcObject->SetActive(true);

    WireMainGridHooks(*settings, *levelComplete);
    AddSound(scene, root, *settings, *levelComplete);
    DailyScene::AddDailyPuzzles(scene, *gc, daily, options.daily);
}

}  // namespace Lexiweave
