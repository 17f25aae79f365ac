/*
 * Builds the menu's object trees in code and returns structs of pointers to the parts that callers
 * go on to wire up or change. Each screen builder first calls MakeScreen, then adds children from
 * back to front, since later siblings draw over earlier ones. The pack and level builders leave
 * their lists empty: they make item templates under a separate parent and point the item
 * components at their own labels and marks. The top bar belongs to no single screen, and building
 * it also writes the coin label and flight target into the CoinController passed in.
 */
#include "scenes/MenuScreens.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClipMask.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/VerticalLayout.h"
#include "framework/ui/AdjustRectTransformForSafeArea.h"
#include "framework/ui/CoinController.h"
#include "framework/ui/CoinsAnimator.h"
#include "framework/ui/FitTextToWidth.h"
#include "framework/ui/ProceduralArt.h"
#include "framework/ui/ScreenBackButton.h"
#include "framework/ui/UIAnimation.h"
#include "menus/CategoryItemUI.h"
#include "menus/LevelItemUI.h"
#include "menus/LevelPreviewText.h"
#include "menus/PackItemUI.h"
#include "menus/ParticlePresets.h"
#include "scenes/SceneKit.h"

namespace Lexiweave::MenuScreens {

using namespace engine;
using namespace SceneKit;
namespace Art = ProceduralArt;
using Tallowcraft::UIAnimation;

namespace {

// BuildTopBar gives the back button's fade the same 0.35 seconds as a separate literal, so a
// change here has to be repeated there to keep the button in step with the swipe.
constexpr float kSwipeSeconds = 0.35f;
constexpr float kFadeSeconds = 0.3f;
// The id of the level cards' designer-placed pulse.
constexpr const char* kCurrentLevelAnimation = "current_level";

// A looping property animation placed on an object, played by id (or at once).
UIAnimation* Loop(SceneObject* obj, UIAnimation::Type type, float from, float to, float seconds, const std::string& id,
                  bool playOnStart) {
    // Reverse looping runs forwards and then back, so 1.0 to 1.04 over 0.8 seconds is at 1.0 again
    // after 1.6 seconds without a jump. One component drives one property: an even scaling takes
    // two calls, for X and Y, with equal ranges and times.
    auto* a = obj->AddComponent<UIAnimation>();
    a->id = id;
    a->type = type;
    a->fromValue = from;
    a->toValue = to;
    a->duration = seconds;
    a->loopType = UIAnimation::LoopType::Reverse;
    a->style = UIAnimation::Style::EaseOut;
    // With false the object stays still until something plays the id, so an empty id suits only a
    // loop that starts by itself.
    a->playOnStart = playOnStart;
    return a;
}

// A vertical scroll list under the top bar: the viewport clips, the content grows downwards.
SceneObject* ScrollList(Scene& scene, SceneObject* screen, float topGap) {
    // Y grows upwards, so the negative gap lowers the viewport's top edge. Both lists pass
    // kTopBarHeight + 6, which is 206 units, leaving 6 free below the bar.
    return VerticalScroll(scene, screen, {0, 0}, {0, -topGap}, ScrollView::MovementType::Elastic);
}

// A title in the top bar's place, for the screens whose captions the bar does not show.
void ScreenTitle(Scene& scene, SceneObject* screen, const std::string& text) {
    // The band is a child of the screen, not of the top bar, so the title travels with the screen
    // when it swipes.
    SceneObject* band = TopBand(scene, "Title", screen, kTopBarHeight);
    SceneObject* obj = Ui(scene, "Text", band, {560, 80}, {0, 0});
    Bold(ShadowedLabel(scene, obj, "Label", text, 58, Color::White()));
}

}  // namespace

// The name labels the scene object, while the id is a separate key stored on the Screen, such as
// "MainScreen" and "main". The two need not match.
Tallowcraft::Screen* MakeScreen(Scene& scene, SceneObject* screens, const std::string& name, const std::string& id,
                                bool swipe) {
    SceneObject* obj = Fill(scene, name, screens);
    auto* screen = obj->AddComponent<Tallowcraft::Screen>();
    screen->id = id;
    // The loop goes over pointers, so it writes to the screen's own members and not to copies.
    // Showing and hiding get equal settings, which lets the screen that leaves and the one that
    // arrives finish together.
    for (auto* info : {&screen->showTransition, &screen->hideTransition}) {
        info->animate = true;
        info->animationType =
            swipe ? Tallowcraft::Screen::TransitionInfo::Type::Swipe : Tallowcraft::Screen::TransitionInfo::Type::Fade;
        info->animationDuration = swipe ? kSwipeSeconds : kFadeSeconds;
        info->animationStyle = UIAnimation::Style::EaseOut;
    }
    return screen;
}

// ------------------------------------------------------------------ home

namespace {

// The name of the game spelled on tiles, a little askew, two words of it in colour.
void BuildLogo(Scene& scene, SceneObject* parent) {
    // The nine tilts and nine fills run in reading order over both rows, four letters and then
    // five. A change to the spelling needs both arrays resized, as k indexes them without a bounds
    // check.
    const std::string rows[] = {"LEXI", "WEAVE"};
    const float tile = 150, gap = 16;
    const float tilts[] = {-5, 3, -2, 4, -3, 2, -4, 3, -1};
    const Color fills[] = {kTileLight, kTileLight, kGold,
                           kTileLight, kTileLight, Color::FromHex(0x5BC0EB),
                           kTileLight, kTileLight, Color::FromHex(0xF26D6D)};
    // k is not reset between rows: the first tile of the second row is k = 4. The coloured tiles
    // are k = 2, 5 and 8, the X, the first E of the second row and its last E.
    int k = 0;
    for (int r = 0; r < 2; ++r) {
        const int n = static_cast<int>(rows[r].size());
        // Four tiles span 4 * 150 + 3 * 16 = 648 and five span 814, so the longer row still fits
        // the logo's 900 wide box.
        const float width = n * tile + (n - 1) * gap;
        for (int i = 0; i < n; ++i, ++k) {
            // Centres each row on its parent: for the four-letter row x starts at -324 + 75 = -249
            // and grows by 166 a tile to 249.
            const float x = -width * 0.5f + tile * 0.5f + i * (tile + gap);
            const float y = r == 0 ? 88.0f : -88.0f;
            SceneObject* t =
                Ui(scene, std::string("Tile") + rows[r][static_cast<std::size_t>(i)], parent, {tile, tile}, {x, y});
            // The shadow, face and letter are children of the tile, so this one rotation tilts
            // them together.
            t->localRotation = tilts[k];
            PlateShadow(scene, t, 30, 18, 12);
            // The fill also picks the letter's colour: white on a coloured tile, dark on a light
            // one, so a new light fill other than kTileLight would get a white letter.
            const bool coloured = !(fills[k] == kTileLight);
            Plate(Fill(scene, "Face", t), 30, fills[k]);
            SceneObject* letter = Fill(scene, "Letter", t);
            LayoutRect::Of(*letter)->SetAnchoredPosition({0, -4});
            Bold(Label(letter, std::string(1, rows[r][static_cast<std::size_t>(i)]), 104,
                       coloured ? Color::White() : kPanelText));
        }
    }
}

}  // namespace

Home BuildHome(Scene& scene, SceneObject* screens) {
    Home h;
    h.screen = MakeScreen(scene, screens, "MainScreen", "main", false);
    SceneObject* root = &h.screen->Object();

    // The sunburst turns slowly behind the name. It stays small enough that its corners never
    // leave the screen as it turns: the software renderer maps textures wrongly on triangles
    // reaching far off screen.
    h.radials = Ui(scene, "Radials", root, {760, 760}, {0, 350});
    // Half the diagonal of a 760 square is about 537, just under half of a 1080 wide layout. A
    // larger size would push the corners past the side edges during the turn.
    Pic(h.radials, Art::Rays(512, 16), Color{1, 1, 1, 0.12f});
    // The empty path in the keys means the animator's own object. At 60 seconds the rotation is
    // -360, the same pose as 0, so the loop restarts without a visible jump.
    auto* spin = h.radials->AddComponent<Animator>();
    spin->AddState(
        "Spin",
        AnimationClip("Spin").Key("", AnimProperty::Rotation, 0, 0).Key("", AnimProperty::Rotation, 60, -360).Loop());
    spin->SetDefaultState("Spin");
    // A turn a minute moves its rim by about two pixels in a tenth of a second at 540 x 960: ten
    // poses a second of a faint sunburst look as smooth as sixty and cost a sixth.
    spin->poseInterval = 0.1f;

    // Added before the logo and the buttons, so the sparkles stay behind them.
    h.particles = Fill(scene, "HomeParticles", root);
    auto* fx = h.particles->AddComponent<ParticleEffect>();
    ParticlePresets::Apply(*fx, "sparkles", {1080, 1920});
    // Set after the preset is applied, so that this rate is the one that stands.
    fx->emissionRate = 2.0f;

    SceneObject* logo = Ui(scene, "Logo", root, {900, 360}, {0, 430});
    BuildLogo(scene, logo);
    SceneObject* tagline = Ui(scene, "Tagline", root, {900, 60}, {0, 200});
    Label(tagline, "A word journey around the world", 40, Color{1, 1, 1, 0.85f});

    SceneObject* points = Ui(scene, "GamePoints", root, {320, 90}, {0, 60});
    Plate(points, 45, kPillDark);
    SceneObject* star = Ui(scene, "Star", points, {80, 80}, {-105, 2});
    Label(star, "\u2605", 62, kGold);
    // The label is returned so its text can be replaced; "0" is only what it shows until then.
    h.gamePoints = Bold(Label(Ui(scene, "Text", points, {200, 80}, {30, 0}), "0", 48, Color::White()));
    // The side buttons' inner edges lie 260 - 52 = 208 from the middle and the points pill ends at
    // 160, which leaves 48 units between them.
    RoundButton achievements = MakeRoundButton(scene, root, "AchievementsButton", {-260, 60}, 104, "\u265B", false);
    RoundButton leaderboard = MakeRoundButton(scene, root, "LeaderboardButton", {260, 60}, 104, "\u2261", false);
    h.achievements = achievements.button;
    h.leaderboard = leaderboard.button;

    WideButton play =
        MakeWideButton(scene, root, "PlayButton", {700, 190}, {0, -220}, "Play Level 1", 72, kGreen, kGreenDark);
    Bold(play.caption);
    // The root and the button are returned separately, so the caller can treat the whole object,
    // with its shadow and caption, apart from the press handling.
    h.playButton = play.root;
    h.play = play.button;
    h.playCaption = play.caption;
    // A gentle breathing, so the way on is plain to see.
    Loop(play.root, UIAnimation::Type::ScaleX, 1.0f, 1.04f, 0.8f, "", true);
    // Same range and time as the X loop, so the button keeps its proportions. At the peak it is
    // 700 * 1.04 = 728 wide.
    Loop(play.root, UIAnimation::Type::ScaleY, 1.0f, 1.04f, 0.8f, "", true);

    WideButton levels = MakeWideButton(scene, root, "LevelsButton", {400, 130}, {0, -490}, "All Levels", 48,
                                       Color::White(), Color::FromHex(0xC9CCE0), kPanelText);
    Bold(levels.caption);
    h.levels = levels.button;

    RoundButton settings = MakeRoundButton(scene, root, "SettingsButton", {-340, -490}, 140, "\u2699", false);
    h.settings = settings.button;
    // The glyph is left empty because the picture added next takes its place. As a child of the
    // button's root it moves with the button.
    RoundButton gift = MakeRoundButton(scene, root, "GiftButton", {340, -490}, 140, "", false);
    Pic(Ui(scene, "Gift", gift.root, {84, 84}, {0, 4}), Art::Gift(84), Color::FromHex(0xF26D6D));
    h.gift = gift.button;
    for (RoundButton* b : {&settings, &gift, &achievements, &leaderboard}) b->icon->SetColor(Color::FromHex(0x7B5EA7));

    // The maker's other games, below the way into the levels.
    WideButton more = MakeWideButton(scene, root, "MoreGamesButton", {320, 96}, {0, -660}, "More Games", 38,
                                     Color::FromHex(0x7B5EA7), Color::FromHex(0x54407A));
    Bold(more.caption);
    h.moreGames = more.button;
    return h;
}

// ------------------------------------------------------------------ pack list

PackList BuildPackList(Scene& scene, SceneObject* screens, SceneObject* templates) {
    PackList p;
    // The true makes this screen swipe sideways, where the home screen fades.
    p.screen = MakeScreen(scene, screens, "PackScreen", "pack", true);
    SceneObject* root = &p.screen->Object();
    ScreenTitle(scene, root, "Destinations");
    p.container = ScrollList(scene, root, kTopBarHeight + 6);
    auto* list = p.container->AddComponent<VerticalLayout>();
    list->SetPadding({60, 60, 24, 140});
    list->SetSpacing(46);
    // The list sizes each pack block by what the block's own layout needs.
    list->SetChildControlSize(true, true);
    list->SetChildForceExpand(true, false);
    // Only the height follows the content, so the container grows as packs are added and the
    // scroll range grows with it. The width is left to the viewport.
    p.container->AddComponent<ContentSizeFitter>()->SetFit(FitMode::Unconstrained, FitMode::PreferredSize);

    // A pack: its name over its category rows, which the pack's own layout stacks.
    SceneObject* pack = Ui(scene, "PackItem", templates, {960, 100});
    // The pack controls the size of its children, so a row's height comes from its LayoutElement
    // and not from the size given to Ui. The 100 in the pack's own size is likewise replaced once
    // the list lays it out.
    auto* packLayout = pack->AddComponent<VerticalLayout>();
    packLayout->SetSpacing(18);
    packLayout->SetChildControlSize(true, true);
    packLayout->SetChildForceExpand(true, false);
    p.packTemplate = pack->AddComponent<PackItemUI>();
    // The pack is its own row container, so category rows become siblings of the header and stack
    // below it as they are added.
    p.packTemplate->categoryListContainer = pack;

    SceneObject* header = Ui(scene, "Header", pack, {960, 96});
    // Without a preferred height the layout would have nothing to size the header by, as its
    // children are placed by anchors and report no height to it.
    header->AddComponent<LayoutElement>()->SetPreferredHeight(96);
    SceneObject* badge = Ui(scene, "Badge", header, {84, 84}, {42, 0}, {0, 0.5f});
    auto* badgeDisc = Round(Fill(scene, "Disc", badge), RoundedPlate::Shape::Disc, Color::White());
    Round(Fill(scene, "Ring", badge, -6), RoundedPlate::Shape::Ring, Color{1, 1, 1, 0.7f}, false, 4);
    SceneObject* plane = Fill(scene, "Plane", badge);
    LayoutRect::Of(*plane)->SetAnchoredPosition({0, -2});
    Label(plane, "\u2708", 48, Color::White());
    SceneObject* nameObj = Ui(scene, "Name", header, {760, 90}, {118, 0}, {0, 0.5f});
    // With the pivot on the left edge, x = 118 is where the name begins, clear of the badge, which
    // ends at 84.
    LayoutRect::Of(*nameObj)->SetPivot({0, 0.5f});
    p.packTemplate->displayNameText = Bold(FittedLabel(nameObj, "Pack", 58, Color::White(), TextAnchor::MiddleLeft));
    // Only the disc is listed for the pack's colour. The ring and the plane keep their white.
    p.packTemplate->coloredGraphics = {Ref<Graphic>(badgeDisc)};

    // A category row: name and level range on a white card, a mark at the right.
    SceneObject* row = Ui(scene, "CategoryItem", templates, {960, 168});
    // Keeps the row at 168 when the pack's layout sets its children's heights.
    row->AddComponent<LayoutElement>()->SetPreferredHeight(168);
    auto* rowUi = row->AddComponent<CategoryItemUI>();
    PlateLip(scene, row, 40, 10, Color::FromHex(0xB9BCD3));
    auto* face = SlicedPlate(Fill(scene, "Face", row), 40, Color::White(), true);
    auto* button = row->AddComponent<Button>();
    // The button tints this graphic alone, so the disabled colour greys the card and leaves the
    // strip, texts and marks as they are.
    button->targetGraphic = face;
    // A locked row stays a solid card, only greyed.
    button->colors.disabledColor = Color{0.86f, 0.87f, 0.91f, 1};
    SceneObject* strip = Ui(scene, "Strip", row, {18, 112}, {34, 0}, {0, 0.5f});
    auto* stripImage = Plate(strip, 9, Color::White());
    SceneObject* nameLine = Ui(scene, "Name", row, {640, 64}, {70, 24}, {0, 0.5f});
    // The left pivot makes x = 70 the start of the text. At 640 wide it ends at 710, before the
    // marks, which begin at 814 on a 960 wide row.
    LayoutRect::Of(*nameLine)->SetPivot({0, 0.5f});
    rowUi->categoryNameText = Bold(FittedLabel(nameLine, "Category", 48, kPanelText, TextAnchor::MiddleLeft));
    SceneObject* rangeLine = Ui(scene, "Levels", row, {640, 44}, {70, -32}, {0, 0.5f});
    LayoutRect::Of(*rangeLine)->SetPivot({0, 0.5f});
    rowUi->numberOfLevelsText = FittedLabel(rangeLine, "Levels 1 - 12", 32, kMutedText, TextAnchor::MiddleLeft);

    // The three marks share this position and size, so the row should show one at a time or they
    // lie on top of each other.
    const Vec2 markPos{-92, 0}, markAnchor{1, 0.5f};
    SceneObject* playIcon = Ui(scene, "PlayIcon", row, {108, 108}, markPos, markAnchor);
    auto* playDisc = Round(Fill(scene, "Disc", playIcon), RoundedPlate::Shape::Disc, Color::White());
    SceneObject* arrow = Fill(scene, "Arrow", playIcon);
    LayoutRect::Of(*arrow)->SetAnchoredPosition({5, -2});
    Label(arrow, "\u25B6", 46, Color::White());
    SceneObject* lockedIcon = Ui(scene, "LockedIcon", row, {108, 108}, markPos, markAnchor);
    Round(Fill(scene, "Disc", lockedIcon), RoundedPlate::Shape::Disc, Color::FromHex(0xF1F2F7));
    Pic(Ui(scene, "Lock", lockedIcon, {60, 60}, {0, 2}), Art::Lock(60), Color::FromHex(0x9296AE));
    SceneObject* completedIcon = Ui(scene, "CompletedIcon", row, {108, 108}, markPos, markAnchor);
    Round(Fill(scene, "Disc", completedIcon), RoundedPlate::Shape::Disc, kGreen);
    SceneObject* tick = Fill(scene, "Tick", completedIcon);
    LayoutRect::Of(*tick)->SetAnchoredPosition({0, -2});
    Bold(Label(tick, "\u2713", 60, Color::White()));
    rowUi->playIcon = playIcon;
    rowUi->lockedIcon = lockedIcon;
    rowUi->completedIcon = completedIcon;
    // The strip and the play disc are plain white until the row's colour is put on them, and being
    // white they take it unchanged.
    rowUi->coloredGraphics = {Ref<Graphic>(stripImage), Ref<Graphic>(playDisc)};
    p.categoryTemplate = rowUi;
    return p;
}

// ------------------------------------------------------------------ level list

LevelList BuildLevelList(Scene& scene, SceneObject* screens, SceneObject* templates) {
    LevelList l;
    l.screen = MakeScreen(scene, screens, "LevelScreen", "level", true);
    SceneObject* root = &l.screen->Object();
    l.container = ScrollList(scene, root, kTopBarHeight + 6);
    // Three columns need 3 * 300 + 2 * 36 = 972 units, which fits a 1080 wide layout. The grid
    // sets the size of each card, so a change to the cell size has to go with the card template's
    // 300 x 350.
    auto* grid = l.container->AddComponent<GridLayout>();
    grid->SetCellSize({300, 350});
    grid->SetSpacing({36, 40});
    grid->SetConstraint(GridLayout::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    grid->SetPadding({0, 0, 30, 140});
    grid->SetChildAlignment(TextAnchor::UpperCenter);
    l.container->AddComponent<ContentSizeFitter>()->SetFit(FitMode::Unconstrained, FitMode::PreferredSize);

    SceneObject* card = Ui(scene, "LevelItem", templates, {300, 350});
    auto* ui = card->AddComponent<LevelItemUI>();
    PlateLip(scene, card, 44, 12, Color::FromHex(0xB9BCD3));
    auto* face = SlicedPlate(Fill(scene, "Face", card), 44, Color::White(), true);
    auto* button = card->AddComponent<Button>();
    button->targetGraphic = face;
    button->colors.disabledColor = Color{0.86f, 0.87f, 0.91f, 1};
    // The level to play next breathes.
    Loop(card, UIAnimation::Type::ScaleX, 1.0f, 1.06f, 0.6f, kCurrentLevelAnimation, false);
    // Both axes share one id, so playing it once starts them together and the card grows evenly.
    Loop(card, UIAnimation::Type::ScaleY, 1.0f, 1.06f, 0.6f, kCurrentLevelAnimation, false);
    ui->currentLevelAnimationId = kCurrentLevelAnimation;

    SceneObject* caption = Ui(scene, "Caption", card, {260, 56}, {0, -44}, {0.5f, 1});
    ui->displayNameText = Bold(FittedLabel(caption, "Level 1", 40, kPanelText));

    // The dial's circle has a radius of 110. Of the letter settings below, the seven-letter one
    // reaches furthest, about 80 + 36 / 2 = 98 from the middle, so the letters stay inside the
    // ring. New settings should keep that margin.
    SceneObject* dial = Ui(scene, "Dial", card, {220, 220}, {0, -38});
    SceneObject* previewObj = Ui(scene, "Preview", dial, {40, 40});
    // The ring goes with the letters: a locked level shows its lock alone. It lies clear of the
    // letters' circle, so drawing it after them covers nothing.
    auto* dialRing =
        Round(Ui(scene, "Ring", previewObj, {220, 220}), RoundedPlate::Shape::Ring, Color{1, 1, 1, 0.55f}, false, 6);
    // The ring is a child of the preview's object, so hiding that object hides letters and ring
    // together.
    auto* preview = previewObj->AddComponent<LevelPreviewText>();
    preview->SetFontSize(40);
    preview->SetColor(kPanelText);
    preview->SetAlignment(TextAnchor::MiddleCenter);
    // The letters sit on a circle far wider than the 40 unit rect, so they must be allowed to
    // overflow it. The rect serves as the circle's centre.
    preview->SetHorizontalOverflow(HorizontalWrap::Overflow);
    preview->raycastTarget = false;
    // A miniature of the level's wheel, its letters sized for the dial's circle: the player's text
    // size would push them over the ring.
    preview->scalesWithTextSize = false;
    preview->SetRadius(74);
    Bold(preview);
    ui->levelPreview = preview;
    // Fewer letters sit on a tighter circle in a larger type.
    ui->letterPreviewSettings = {{3, 54, 52, 0}, {4, 62, 48, 0}, {5, 70, 44, 0}, {6, 76, 40, 0}, {7, 80, 36, 0}};

    // A lock in the middle of the dial while the level is locked.
    SceneObject* locked = Ui(scene, "Locked", card, {90, 90}, {0, -38});
    Pic(Fill(scene, "Lock", locked), Art::Lock(90), Color::FromHex(0xA3A7BE));
    ui->lockedIndicator = locked;

    // Centred 12 units in from the card's top right corner with a radius of 35, the mark sticks
    // out by 23. The grid's gaps of 36 and 40 keep it off the next card.
    SceneObject* done = Ui(scene, "Completed", card, {70, 70}, {-12, -12}, {1, 1});
    Round(Fill(scene, "Disc", done), RoundedPlate::Shape::Disc, kGreen);
    SceneObject* tick = Fill(scene, "Tick", done);
    LayoutRect::Of(*tick)->SetAnchoredPosition({0, -1});
    Bold(Label(tick, "\u2713", 42, Color::White()));
    ui->completedIndicator = done;
    ui->coloredGraphics = {Ref<Graphic>(dialRing)};
    l.levelTemplate = ui;
    return l;
}

// ------------------------------------------------------------------ top bar

TopBar BuildTopBar(Scene& scene, SceneObject* root, CoinController& counter) {
    TopBar t;
    // The safe-area adjustment acts on this outer rect, so the bar inside keeps plain offsets from
    // its top edge and moves down with it.
    SceneObject* area = Fill(scene, "TopBarArea", root);
    area->AddComponent<Tallowcraft::AdjustRectTransformForSafeArea>();
    SceneObject* bar = TopBand(scene, "TopBar", area, kTopBarHeight);

    RoundButton back = MakeRoundButton(scene, bar, "BackButton", {96, -100}, 112, "\u276E", false, {0, 1});
    back.glyph->SetFontSize(50);
    LayoutRect::Of(back.glyph->Object())->SetAnchoredPosition({-3, -2});
    // The button starts invisible, and its ScreenBackButton does the fading from there.
    back.root->AddComponent<GroupAlpha>()->alpha = 0.0f;
    back.root->AddComponent<Tallowcraft::ScreenBackButton>()->fadeDuration = 0.35f;
    t.backButton = back.root;

    // On a 1080 wide bar the captions end at 790 and the coin pill begins at 810, so a wider box
    // would run under the pill.
    SceneObject* captions = Ui(scene, "Captions", bar, {500, 190}, {0, -100}, {0.5f, 1});
    SceneObject* pack = Ui(scene, "PackCaption", captions, {500, 44}, {0, 62});
    t.pack = FittedLabel(pack, "", 32, Color{1, 1, 1, 0.8f});
    // Each caption has its own GroupAlpha starting at zero, so the three can be faded in and out
    // independently.
    pack->AddComponent<GroupAlpha>()->alpha = 0.0f;
    SceneObject* category = Ui(scene, "CategoryCaption", captions, {500, 64}, {0, 14});
    t.category = Bold(FittedLabel(category, "", 50, Color::White()));
    category->AddComponent<GroupAlpha>()->alpha = 0.0f;
    SceneObject* level = Ui(scene, "LevelCaption", captions, {500, 48}, {0, -44});
    t.level = Bold(FittedLabel(level, "", 36, kGold));
    level->AddComponent<GroupAlpha>()->alpha = 0.0f;

    SceneObject* pill = Ui(scene, "CoinCounter", bar, {240, 92}, {-150, -100}, {1, 1});
    Plate(pill, 46, kPillDark);
    t.coinIcon = Ui(scene, "CoinIcon", pill, {96, 96}, {-82, 2});
    Pic(t.coinIcon, Art::Coin(128), Color::White());
    // From just right of the icon to the pill's rounded end: the number never runs into the coin.
    t.coins = Bold(Label(Ui(scene, "Coins", pill, {124, 80}, {34, 0}), "0", 46, Color::White()));
    // Any balance the counter can hold fits it.
    t.coins->Object().AddComponent<Tallowcraft::FitTextToWidth>()->fullFontSize = 46;

    // Each change of the counter bumps it and throws a few sparks.
    SceneObject* sparks = Ui(scene, "CoinSparks", t.coinIcon, {10, 10});
    auto* fx = sparks->AddComponent<ParticleEffect>();
    // Nothing is emitted until the effect is played. With a rate of zero and no looping, each play
    // gives just the one burst of 10 sparks.
    fx->playOnAwake = false;
    fx->looping = false;
    fx->duration = 0.4f;
    fx->emissionRate = 0.0f;
    fx->bursts = {{0.0f, 10}};
    fx->startLifetime = {0.3f, 0.55f};
    fx->startSpeed = {160, 320};
    fx->startSize = {10, 20};
    fx->spread = 360;
    fx->alphaOverLifetime = Curve({{0, 1}, {0.6f, 1}, {1, 0}});
    fx->startColor = Color::FromHex(0xFFE27A);
    fx->picture = Art::Disc(32);
    // Sits on the same object as the Animator, because the clip's event looks it up there.
    auto* animator = pill->AddComponent<CoinsAnimator>();
    animator->coinParticles = sparks;
    auto* bump = pill->AddComponent<Animator>();
    // Key paths are relative to the pill, so renaming the CoinIcon object would detach these keys.
    // Only the icon is scaled, not the number. The bump also ends at scale 1, the same pose as
    // Idle.
    bump->AddState("Idle", AnimationClip("Idle").Key("CoinIcon", AnimProperty::Scale, 0, 1));
    bump->SetDefaultState("Idle");
    bump->AddState("CoinsAnimations", AnimationClip("CoinsAnimations")
                                          .Key("CoinIcon", AnimProperty::Scale, 0.0f, 1.0f)
                                          .Key("CoinIcon", AnimProperty::Scale, 0.08f, 1.22f, Ease::OutQuad)
                                          .Key("CoinIcon", AnimProperty::Scale, 0.3f, 1.0f, Ease::OutBack)
                                          .Event(0.02f, "CoinParticlesPlay", [](Animator& a) {
                                              if (auto* c = a.Object().GetComponent<CoinsAnimator>())
                                                  c->CoinParticlesPlay();
                                          }));

    // The counter keeps these two objects for its number and as the end point of flying coins, so
    // they have to exist for as long as it uses them.
    counter.coinsText = t.coins;
    counter.animateTo = LayoutRect::Of(*t.coinIcon);
    return t;
}

}  // namespace Lexiweave::MenuScreens
