/*
 * Builds the statistics screen once as a scrolling list of cards, and gives the labels and plots
 * that change to one StatisticsScreen component through its fields. Most captions start out empty,
 * and no figures are read from the game here. Build works down the list card by card: MakeCard
 * makes the plate and title, then a plot object goes in, then the captions as children of that
 * plot. AddHomeButton and AddSettingsRow are two separate ways in, and both just run the callback
 * they are given. AddSettingsRow measures the settings card as it stands, so it must run after the
 * other rows are made.
 */
#include "scenes/StatisticsScene.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayout.h"
#include "framework/ui/BarChart.h"
#include "framework/ui/BoxPlot.h"
#include "framework/ui/HeatMap.h"
#include "framework/ui/Screen.h"
#include "framework/ui/SettingsPopup.h"
#include "game/puzzle/GameController.h"
#include "menus/StatisticsScreen.h"
#include "scenes/MenuPopups.h"
#include "scenes/MenuScreens.h"
#include "scenes/SceneKit.h"

namespace Lexiweave::StatisticsScene {

using namespace engine;
using namespace SceneKit;
using Tallowcraft::BarChart;
using Tallowcraft::BoxPlot;
using Tallowcraft::HeatMap;

namespace {

// With the list's side padding of 60 and 60 this comes to 1080. Titles, plots and captions are
// sized and placed from this number and not from the card's laid-out width, so a card stretched by
// the layout would not carry them along.
constexpr float kCardWidth = 960;
// Centred at kChartX, a plot this wide runs from -350 to 430 in a card that runs from -480 to 480.
// That leaves 130 at the left for the scale's captions and 50 at the right.
constexpr float kChartWidth = 780;
// The chart sits right of the card's middle: its scale's captions take the room at its left.
constexpr float kChartX = 40;
constexpr int kTitleSize = 44;
constexpr int kSummarySize = 30;
constexpr int kAxisSize = 26;

// The plots' colours. Each hue is at least 3:1 on the white card (the contrast WCAG asks of
// graphics), the ramps run from light to dark so they read without hue, and high contrast adds
// dark edges and darker fills.
StatisticsScreen::Look DrawnLook() {
    StatisticsScreen::Look l;
    l.bar = Color::FromHex(0x6C5CE7);
    l.highlight = Color::FromHex(0xE07A00);
    l.grid = Color::FromHex(0xE3E5EE);
    l.barOutline = Color::Clear();
    l.boxFill = Color::FromHex(0xD9D4F7);
    l.boxEdge = Color::FromHex(0x5B4BC4);
    l.median = Color::FromHex(0x2B2D42);
    l.dot = Color::FromHex(0x6C5CE7);
    l.dotRim = Color::White();
    l.ramp = {Color::FromHex(0xEDEEF5), Color::FromHex(0xC9C3F5), Color::FromHex(0x9D90EE), Color::FromHex(0x6C5CE7),
              Color::FromHex(0x3F2FB5)};
    l.mark = Color::FromHex(0xE07A00);
    l.markRim = Color::White();
    l.cellOutline = Color::Clear();
    return l;
}

// Okabe and Ito's blue and vermillion, the ramp in blues.
StatisticsScreen::Look ColorBlindLook() {
    // Starting from the drawn look means the grid, median, outlines and dot rim carry over; a new
    // field of Look needs a value here only if its colour must differ.
    StatisticsScreen::Look l = DrawnLook();
    l.bar = Color::FromHex(0x0072B2);
    l.highlight = Color::FromHex(0xC05500);
    l.boxFill = Color::FromHex(0xCFE3F1);
    l.boxEdge = Color::FromHex(0x0072B2);
    l.dot = Color::FromHex(0x0072B2);
    l.ramp = {Color::FromHex(0xEDEEF5), Color::FromHex(0xB3D4EA), Color::FromHex(0x6BAED6), Color::FromHex(0x2171B5),
              Color::FromHex(0x08306B)};
    l.mark = Color::FromHex(0xE69F00);
    l.markRim = Color::FromHex(0x101120);
    return l;
}

// Works on its own copy of the look, so the caller's stays as it was. The box fill, the ramp and
// the mark are left alone, which is how the colour-blind version keeps its blues under high
// contrast.
StatisticsScreen::Look HighContrast(StatisticsScreen::Look l, Color bar, Color highlight) {
    l.bar = bar;
    l.highlight = highlight;
    l.grid = Color::FromHex(0x8A8EA8);
    l.barOutline = Color::FromHex(0x101120);
    l.boxEdge = Color::FromHex(0x101120);
    l.median = Color::FromHex(0x000000);
    l.dot = bar;
    l.dotRim = Color::White();
    l.cellOutline = Color::FromHex(0x464B66);
    l.markRim = Color::FromHex(0x101120);
    return l;
}

// A white card of the list with its lip, its title and its line in words; a button, so the
// keyboard's focus can stop on it (and scroll it into view).
SceneObject* MakeCard(Scene& scene, SceneObject* list, const std::string& name, float height, const std::string& title,
                      TextLabel** summary) {
    SceneObject* card = Ui(scene, name, list, {kCardWidth, height});
    // The list's layout controls its children's heights, so the height has to be given as a
    // preferred one too; the size set on the object alone would not hold the card open.
    card->AddComponent<LayoutElement>()->SetPreferredHeight(height);
    // Lip, face and texts are added in this order so that each comes after the one it should be
    // drawn over.
    PlateLip(scene, card, 40, 10, Color::FromHex(0xB9BCD3));
    Image* face = SlicedPlate(Fill(scene, "Face", card), 40, Color::White(), true);
    auto* button = card->AddComponent<Button>();
    button->targetGraphic = face;
    // A press only tints a little: nothing happens on it.
    button->colors.pressedColor = Color{0.97f, 0.97f, 0.99f, 1};
    SceneObject* titleObj = Ui(scene, "Title", card, {kCardWidth - 100, 60}, {0, -58}, {0.5f, 1});
    Bold(FittedLabel(titleObj, title, kTitleSize, kPanelText, TextAnchor::MiddleLeft));
    // Pass null for a card without a summary line. Otherwise the empty label is handed back
    // through the pointer, to be filled later.
    if (summary) {
        SceneObject* line = Ui(scene, "Summary", card, {kCardWidth - 100, 44}, {0, -110}, {0.5f, 1});
        *summary = FittedLabel(line, "", kSummarySize, kMutedText, TextAnchor::MiddleLeft);
    }
    return card;
}

// A caption of a plot, a child of the plot's object (its positions are the plot's own units).
TextLabel* AxisLabel(Scene& scene, SceneObject* chart, const std::string& name, Vec2 size, Vec2 pos,
                     TextAnchor align = TextAnchor::MiddleCenter) {
    // The label is returned empty, so a fixed caption such as "0" is set by the caller and a
    // changing one is kept in the StatisticsScreen.
    return FittedLabel(Ui(scene, name, chart, size, pos), "", kAxisSize, kMutedText, align);
}

// Returns the label of the number, not of the caption under which it stands; it shows "0" until it
// is given a value.
TextLabel* TotalTile(Scene& scene, SceneObject* card, const std::string& name, const std::string& caption, Vec2 pos) {
    SceneObject* tile = Ui(scene, name, card, {420, 118}, pos, {0.5f, 1});
    Plate(tile, 26, kTileLight);
    FittedLabel(Ui(scene, "Caption", tile, {380, 38}, {0, -32}), caption, 28, kMutedText);
    return Bold(FittedLabel(Ui(scene, "Value", tile, {380, 62}, {0, 18}), "0", 52, kPanelText));
}

// A plot's object in its card: `height` high, its top `top` below the card's.
SceneObject* ChartArea(Scene& scene, SceneObject* card, float top, float height) {
    // Positions are those of an object's centre, hence the half height: a top of 170 and a height
    // of 300 give -320, so the plot covers 170 to 470 below the card's top edge.
    return Ui(scene, "Chart", card, {kChartWidth, height}, {kChartX, -top - height * 0.5f}, {0.5f, 1});
}

}  // namespace

Parts Build(Scene& scene, SceneObject* screens, SceneObject* topBar, GameController& game, int packs) {
    Parts p;
    p.screen = MenuScreens::MakeScreen(scene, screens, "StatisticsScreen", kScreenId, true);
    SceneObject* root = &p.screen->Object();
    // In the top bar the title is not a child of the screen, so it does not come and go with the
    // screen's object. It therefore starts transparent and is handed to the StatisticsScreen
    // below, which needs it to show it.
    SceneObject* title = Ui(scene, "StatisticsTitle", topBar ? topBar : root, {560, 80},
                            {0, -MenuScreens::kTopBarHeight * 0.5f}, {0.5f, 1});
    title->AddComponent<GroupAlpha>()->alpha = 0.0f;
    Bold(ShadowedLabel(scene, title, "Label", "Statistics", 58, Color::White()));

    SceneObject* list =
        VerticalScroll(scene, root, {0, 0}, {0, -(MenuScreens::kTopBarHeight + 6)}, ScrollView::MovementType::Elastic);
    auto* layout = list->AddComponent<VerticalLayout>();
    layout->SetPadding({60, 60, 24, 140});
    layout->SetSpacing(40);
    layout->SetChildControlSize(true, true);
    layout->SetChildForceExpand(true, false);
    // The list grows to the sum of its cards, which is what gives the scroll its length. With 8
    // packs the cards add up to 3102, the four gaps to 160 and the padding to 164, so 3426 in all.
    list->AddComponent<ContentSizeFitter>()->SetFit(FitMode::Unconstrained, FitMode::PreferredSize);

    auto* s = root->AddComponent<StatisticsScreen>();
    s->screenId = kScreenId;
    // Only the address is kept, so the game controller has to outlive this screen.
    s->game = &game;
    s->title = title;
    const StatisticsScreen::Look drawn = DrawnLook(), safe = ColorBlindLook();
    // The order is drawn, colour-blind, then the high-contrast version of each, so the second pair
    // repeats the first pair's order.
    s->looks = {drawn, safe, HighContrast(drawn, Color::FromHex(0x2A1F80), Color::FromHex(0xA04300)),
                HighContrast(safe, Color::FromHex(0x08306B), Color::FromHex(0xA04300))};

    // The totals, two a row.
    SceneObject* totals = MakeCard(scene, list, "TotalsCard", 740, "Your play", nullptr);
    // Tiles are 420 wide, so centres at -222 and 222 leave 24 between the columns; rows 138 apart
    // leave 20 between tiles 118 high.
    const float left = -222, right = 222;
    s->levelsText = TotalTile(scene, totals, "Levels", "levels solved", {left, -180});
    s->dailiesText = TotalTile(scene, totals, "Dailies", "daily puzzles solved", {right, -180});
    s->wordsText = TotalTile(scene, totals, "Words", "words found", {left, -318});
    s->bonusText = TotalTile(scene, totals, "Bonus", "bonus words", {right, -318});
    s->hintsText = TotalTile(scene, totals, "Hints", "hints used", {left, -456});
    s->averageText = TotalTile(scene, totals, "Average", "average time a level", {right, -456});
    s->earnedText = TotalTile(scene, totals, "Earned", "coins earned", {left, -594});
    s->spentText = TotalTile(scene, totals, "Spent", "coins spent", {right, -594});
    s->sinceText = FittedLabel(Ui(scene, "Since", totals, {860, 40}, {0, -690}, {0.5f, 1}), "", 28, kMutedText);

    // Levels a day, the last 30 days.
    TextLabel* line = nullptr;
    // The same variable takes each card's summary label in turn, so it must be stored before the
    // next MakeCard call overwrites it.
    SceneObject* perDayCard = MakeCard(scene, list, "LevelsPerDayCard", 560, "Levels solved a day", &line);
    s->perDaySummary = line;
    SceneObject* perDayChart = ChartArea(scene, perDayCard, 170, 300);
    auto* perDay = perDayChart->AddComponent<BarChart>();
    perDay->gap = 0.28f;
    s->perDay = perDay;
    s->perDayTop = AxisLabel(scene, perDayChart, "Top", {70, 36}, {-kChartWidth * 0.5f - 44, 150});
    AxisLabel(scene, perDayChart, "Zero", {70, 36}, {-kChartWidth * 0.5f - 44, -150})->SetText("0");
    // The dates are all made at x 0, on top of each other and empty; only their height below the
    // plot is settled here.
    for (int k = 0; k < 5; ++k) {
        s->perDayDates.emplace_back(
            AxisLabel(scene, perDayChart, "Date" + std::to_string(k), {120, 36}, {0, -150 - 30}));
    }

    // Time a level by pack: a row a pack, its name at the left, the times growing to the right.
    constexpr float kPackRow = 44;
    constexpr float kNames = 220;
    // With no packs the plot still keeps the height of one row, so its size never drops to zero,
    // while the caption loop below makes nothing. With 8 packs it is 352 high and its card 602.
    const float plotHeight = kPackRow * static_cast<float>(std::max(packs, 1));
    SceneObject* byPackCard = MakeCard(scene, list, "TimeByPackCard", 250 + plotHeight, "Time a level, by pack", &line);
    s->byPackSummary = line;
    // The plot is 620 wide and centred at 120, so it starts at -190 in the card. The names, 200
    // wide, end at -200, which leaves a gap of 10 before the boxes.
    SceneObject* byPackChart = Ui(scene, "Chart", byPackCard, {kCardWidth - 120 - kNames, plotHeight},
                                  {kNames * 0.5f + 10, -170 - plotHeight * 0.5f}, {0.5f, 1});
    auto* box = byPackChart->AddComponent<BoxPlot>();
    box->horizontal = true;
    box->boxWidth = 0.62f;
    box->dotRadius = 4.0f;
    s->byPack = box;
    const float plotWidth = kCardWidth - 120 - kNames;
    const float under = -plotHeight * 0.5f - 28;
    AxisLabel(scene, byPackChart, "Zero", {86, 36}, {-plotWidth * 0.5f, under})->SetText("0:00");
    s->byPackMiddle = AxisLabel(scene, byPackChart, "Middle", {86, 36}, {0, under});
    s->byPackTop = AxisLabel(scene, byPackChart, "Top", {86, 36}, {plotWidth * 0.5f, under});
    // One caption a pack, in pack order, all made at the plot's middle height; their rows are not
    // set here.
    for (int k = 0; k < packs; ++k) {
        s->packNames.emplace_back(AxisLabel(scene, byPackChart, "Pack" + std::to_string(k), {kNames - 20, 36},
                                            {-plotWidth * 0.5f - kNames * 0.5f, 0}, TextAnchor::MiddleRight));
    }

    // The calendar of the last weeks.
    SceneObject* calendarCard = MakeCard(scene, list, "CalendarCard", 640, "Days played", &line);
    s->calendarSummary = line;
    // Cells are square, so fewer weeks make the seven rows taller while the card stays at 640. At
    // 16 weeks the key's lower edge is about 629 below the card's top; at 15 it would be 652, past
    // the card's edge.
    const float pitch = kChartWidth / static_cast<float>(StatisticsScreen::kWeeks);
    SceneObject* calendarChart = ChartArea(scene, calendarCard, 210, pitch * 7);
    s->calendar = calendarChart->AddComponent<HeatMap>();
    for (int k = 0; k < 6; ++k) {
        auto* month = AxisLabel(scene, calendarChart, "Month" + std::to_string(k), {80, 36}, {0, pitch * 3.5f + 26},
                                TextAnchor::MiddleLeft);
        s->monthNames.emplace_back(month);
    }
    const char* const days[] = {"Mon", "Wed", "Fri"};
    for (int k = 0; k < 3; ++k) {
        // Row centres run from 3 pitches above the middle to 3 below, so 3, 1 and -1 are the
        // first, third and fifth rows: the week starts with Monday at the top.
        AxisLabel(scene, calendarChart, days[k], {70, 36}, {-kChartWidth * 0.5f - 44, pitch * (3.0f - 2 * k)})
            ->SetText(days[k]);
    }
    // The key: less to more, and the dot of a daily puzzle solved.
    const float keyY = -210 - pitch * 7 - 56;
    // Inside the key the parts run left to right without overlap: "Less" ends at -340, the shades
    // cover -330 to -130, "More" starts at -120, the dot covers 50 to 90 and its text starts at
    // 100.
    SceneObject* key = Ui(scene, "Key", calendarCard, {860, 44}, {0, keyY}, {0.5f, 1});
    FittedLabel(Ui(scene, "Less", key, {80, 40}, {-380, 0}), "Less", kAxisSize, kMutedText, TextAnchor::MiddleRight);
    s->calendarKey = Ui(scene, "Shades", key, {200, 40}, {-230, 0})->AddComponent<HeatMap>();
    FittedLabel(Ui(scene, "More", key, {80, 40}, {-80, 0}), "More", kAxisSize, kMutedText, TextAnchor::MiddleLeft);
    s->calendarMarkKey = Ui(scene, "Dot", key, {40, 40}, {70, 0})->AddComponent<HeatMap>();
    FittedLabel(Ui(scene, "Daily", key, {300, 40}, {250, 0}), "daily puzzle solved", kAxisSize, kMutedText,
                TextAnchor::MiddleLeft);

    // Letters a word found.
    SceneObject* lettersCard = MakeCard(scene, list, "LettersCard", 560, "Letters a word found", &line);
    s->lettersSummary = line;
    SceneObject* lettersChart = ChartArea(scene, lettersCard, 170, 300);
    auto* letters = lettersChart->AddComponent<BarChart>();
    letters->gap = 0.35f;
    s->letters = letters;
    s->lettersTop = AxisLabel(scene, lettersChart, "Top", {70, 36}, {-kChartWidth * 0.5f - 44, 150});
    AxisLabel(scene, lettersChart, "Zero", {70, 36}, {-kChartWidth * 0.5f - 44, -150})->SetText("0");
    // One caption a column, so their number follows kLetterColumns; like the dates they wait at x
    // 0 to be placed.
    for (int k = 0; k < StatisticsScreen::kLetterColumns; ++k) {
        s->letterNames.emplace_back(
            AxisLabel(scene, lettersChart, "Letters" + std::to_string(k), {70, 36}, {0, -150 - 30}));
    }
    return p;
}

}  // namespace Lexiweave::StatisticsScene

namespace Lexiweave::StatisticsScene {

namespace {

// A small bar chart for an icon: three bars in the round buttons' purple.
void ChartIcon(Scene& scene, SceneObject* parent, Vec2 size, Color color) {
    auto* icon = Ui(scene, "Chart", parent, size, {0, -2})->AddComponent<BarChart>();
    icon->gridLines = 0;
    icon->gap = 0.3f;
    icon->barColor = color;
    icon->SetValues({2, 4, 3}, 4);
}

}  // namespace

// The icon and the small chart in it share one purple, so a change of colour has to be made in
// both calls.
SceneObject* AddHomeButton(Scene& scene, SceneObject* home, std::function<void()> open) {
    RoundButton stats = MakeRoundButton(scene, home, "StatsButton", {340, -660}, 140, "", false);
    stats.icon->SetColor(Color::FromHex(0x7B5EA7));
    ChartIcon(scene, stats.root, {62, 56}, Color::FromHex(0x7B5EA7));
    OnClick(stats.button, std::move(open));
    return stats.root;
}

void AddSettingsRow(Scene& scene, Tallowcraft::SettingsPopup& settings, std::function<void()> open) {
    SceneObject* card = settings.Object().FindChild("Card");
    if (!card) return;
    // The row goes under the last row there is; the card grows by it and its foot moves down.
    constexpr float kRowStep = 112;
    // Finds the lowest child whose name ends in "Row" and has something before it. Y falls
    // downwards, so the lowest is the minimum; -230 stands when no row lies below that. With the
    // last row at -600 the new one goes to -725.
    float y = -230;
    for (std::size_t i = 0; i < card->ChildCount(); ++i) {
        SceneObject* child = card->Child(i);
        const std::string& name = child->Name();
        if (name.size() > 3 && name.compare(name.size() - 3, 3, "Row") == 0)
            y = std::min(y, LayoutRect::Of(*child)->AnchoredPosition().y);
    }
    y -= 125;
    LayoutRect& cardRect = *LayoutRect::Of(*card);
    cardRect.SetSizeDelta(cardRect.SizeDelta() + Vec2{0, kRowStep});
    for (const char* name : {"PrivacyPolicy", "DoneButton"}) {
        if (SceneObject* o = card->FindChild(name)) {
            LayoutRect& r = *LayoutRect::Of(*o);
            r.SetAnchoredPosition(r.AnchoredPosition() - Vec2{0, kRowStep});
        }
    }
    // The row and its "Icon" are then looked up by name and used directly, so those names have to
    // match what SettingRow creates.
    MenuPopups::SettingRow(scene, card, "", "Statistics", y);
    SceneObject* row = card->FindChild("StatisticsRow");
    // The settings' icons and headings are in the band's purple.
    ChartIcon(scene, row->FindChild("Icon"), {50, 46}, Color::FromHex(0x5B4BC4));
    // The whole row opens the screen, with a chevron at its end.
    Image* face = Plate(Fill(scene, "Face", row), 30, Color{0, 0, 0, 0}, true);
    // The face was added after the row's icon and texts; moving it first keeps it behind them.
    face->Object().SetAsFirstSibling();
    auto* button = row->AddComponent<Button>();
    button->targetGraphic = face;
    Bold(Label(Ui(scene, "Chevron", row, {60, 80}, {300, 0}), "\u276F", 44, Color::FromHex(0x5B4BC4)));
    Tallowcraft::SettingsPopup* popup = &settings;
    engine::Ref<Tallowcraft::SettingsPopup> self(popup);
    // The popup is held weakly, so if it is gone the screen still opens. It is told to hide before
    // the callback runs, and an empty callback just closes the popup.
    OnClick(button, [self, open = std::move(open)] {
        if (self) self->HideWithAction("close");
        if (open) open();
    });
}

}  // namespace Lexiweave::StatisticsScene
