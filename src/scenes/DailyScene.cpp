/*
 * Builds the interface of the daily puzzle in code: the home button, the day's card, the month
 * calendar, the completion popup, the veil shown while a puzzle is made, and the object that runs
 * the daily puzzles. The builders lay out objects and hand their labels, buttons and markers to
 * components, which own the behaviour; click handlers just forward to those components.
 * BuildScreens comes first, because the Screens it returns supplies the card that the home button
 * opens, the calendar points back to and AddDailyPuzzles passes to its starter. The popup and the
 * veil are returned inactive, for the caller to show. Positions are in layout units relative to an
 * anchor, so a negative y under a top anchor measures downwards.
 */
#include "scenes/DailyScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "framework/ads/AdControllerMax.h"
#include "framework/audio/SoundManagerTav.h"
#include "framework/ui/CoverCrop.h"
#include "framework/ui/PopupManager.h"
#include "framework/ui/ProceduralArt.h"
#include "game/content/ContentLoader.h"
#include "game/puzzle/DailyPuzzles.h"
#include "game/puzzle/GameController.h"
#include "menus/UIController.h"
#include "menus/daily/CalendarScreen.h"
#include "menus/daily/DailyCompletePopup.h"
#include "menus/daily/DailyPuzzleStarter.h"
#include "menus/daily/DailyScreen.h"
#include "menus/daily/DailyStreakBadge.h"
#include "scenes/MenuPopups.h"
#include "scenes/MenuScreens.h"
#include "scenes/SceneKit.h"

namespace Lexiweave::DailyScene {

using namespace engine;
using namespace SceneKit;
namespace Art = ProceduralArt;

namespace {

// ------------------------------------------------------------------ designer values

const Color kFlame = Color::FromHex(0xFF7A1A);
// Tints the small inner flame that FlameIcon lays over the kFlame one. The popup's big flame has
// no core, as the streak count stands there instead.
const Color kFlameCore = Color::FromHex(0xFFD24A);
// The faces of solved days under their white numbers: at least 3:1 against them, as large text.
const Color kOnTheDay = Color::FromHex(0xD9620B);
// Used for the calendar's discs and their legend key, and also for the bonus text in the
// completion popup, so a change here shows in both places.
const Color kSolvedLater = Color::FromHex(0x2E9A57);
const Color kCalendarRed = Color::FromHex(0xED553B);
// One colour ties several marks together: the home button's icon, the month arrows, today's ring,
// the started dots and the legend's key for them.
const Color kAccent = Color::FromHex(0x7B5EA7);
// The daily puzzles' pack: its name on the game screen's top bar, its colour on the tiles.
const char* const kPackName = "Daily Puzzle";
// Kept as text, unlike the colours above, because it goes through ContentLoader::ParseColor on its
// way into the puzzles' look.
const char* const kPackColor = "#E0663A";
// Handed to DailyPuzzles as its prize. The popup's amount label is built with a matching "+25".
constexpr int kPrize = 25;

// A flame: a drop, round below and pointed above with its tip flicked a little to the side,
// drawn white for an image to tint.
std::shared_ptr<const engine::Picture> Flame(int size) {
    // The floor of 16 applies to the drawing's resolution only; the object that shows it keeps its
    // own size.
    const int s = std::max(size, 16);
    // The name carries the clamped size, so requests for 10 and 16 share "daily/flame_16" while
    // different resolutions get different names.
    return Art::Drawn("daily/flame_" + std::to_string(s), s, s, [s](std::vector<std::uint8_t>& px) {
        // Each pixel is tested at 4 by 4 points, and the share that falls inside becomes its
        // alpha, which smooths the edge.
        constexpr int kSub = 4;
        constexpr float kPi = 3.14159265f;
        for (int y = 0; y < s; ++y) {
            for (int x = 0; x < s; ++x) {
                int inside = 0;
                for (int sy = 0; sy < kSub; ++sy) {
                    for (int sx = 0; sx < kSub; ++sx) {
                        // Sample points sit at the centres of the sub-cells, scaled to 0..1 across
                        // the picture, so the shape is the same at any resolution. v grows
                        // downwards.
                        const float u = (x + (sx + 0.5f) / kSub) / s;
                        const float v = (y + (sy + 0.5f) / kSub) / s;
                        // A round bottom, and above it sides that swell out of the bowl and
                        // then draw in to the tip.
                        const bool bowl = (u - 0.5f) * (u - 0.5f) + (v - 0.64f) * (v - 0.64f) < 0.3f * 0.3f;
                        // t runs from 0 at the tip (v = 0.04) to 1 at the bowl's centre (v =
                        // 0.64).
                        const float t = (v - 0.04f) / 0.6f;
                        // At t = 1 the half-width is 0.3, the bowl's radius, so the sides meet the
                        // bowl without a step. The power of 1.8 narrows them faster towards the
                        // tip. The test on t keeps the sine's base positive for pow and leaves out
                        // everything above the tip or below the bowl's centre.
                        const float half = t > 0 && t <= 1 ? 0.3f * std::pow(std::sin(kPi / 2 * t), 1.8f) : 0.0f;
                        // The middle line leans by the square of the distance from the bowl: 0.5
                        // at t = 1, about 0.518 at t = 0.5 and 0.57 at the tip, so only the top
                        // visibly bends.
                        const float middle = 0.5f + 0.07f * (1 - t) * (1 - t);
                        // Adds 0 or 1, so a point inside both the bowl and the sides still counts
                        // once and the sum stays within 16.
                        inside += bowl || std::fabs(u - middle) < half;
                    }
                }
                const std::size_t at = (static_cast<std::size_t>(y) * s + x) * 4;
                // Colour is white even where alpha is 0; the shape lives in the alpha alone and
                // the image's tint gives the colour.
                px[at] = px[at + 1] = px[at + 2] = 255;
                // The product is worked out in int before the narrowing: 8 of 16 points give 2040
                // / 16 = 127, and all 16 give 255.
                px[at + 3] = static_cast<std::uint8_t>(255 * inside / (kSub * kSub));
            }
        }
    });
}

// A flame of two colours: the outer one and a brighter core.
SceneObject* FlameIcon(Scene& scene, SceneObject* parent, const std::string& name, float size, Vec2 pos) {
    SceneObject* obj = Ui(scene, name, parent, {size, size}, pos);
    Pic(obj, Flame(static_cast<int>(size)), kFlame);
    // The core is a child of the outer flame, so both move together. It is set below the middle to
    // sit in the bowl: at size 40 it is 22 across and 8 down.
    SceneObject* core = Ui(scene, "Core", obj, {size * 0.55f, size * 0.55f}, {0, -size * 0.2f});
    Pic(core, Flame(static_cast<int>(size * 0.55f)), kFlameCore);
    return obj;
}

// A title in the top bar's place, as the pack list has.
void ScreenTitle(Scene& scene, SceneObject* screen, const std::string& text) {
    SceneObject* band = TopBand(scene, "Title", screen, MenuScreens::kTopBarHeight);
    SceneObject* obj = Ui(scene, "Text", band, {560, 80}, {0, 0});
    Bold(ShadowedLabel(scene, obj, "Label", text, 58, Color::White()));
}

// A calendar leaf: a white sheet with a red band on top and the day's number on it.
TextLabel* CalendarLeaf(Scene& scene, SceneObject* parent, float size) {
    SceneObject* leaf = Ui(scene, "Leaf", parent, {size, size * 0.9f}, {0, -2});
    Plate(leaf, size * 0.16f, Color::White());
    // The sheet's edge, so the white leaf stands on the button's white face.
    Outline(Fill(scene, "Edge", leaf), size * 0.16f, Color::FromHex(0xC9CCE0), 4);
    SceneObject* band = Ui(scene, "Band", leaf, {size, size * 0.28f}, {0, 0}, {0.5f, 1});
    // With the pivot on its top edge the band hangs down from the leaf's top instead of straddling
    // it.
    LayoutRect::Of(*band)->SetPivot({0.5f, 1});
    Plate(band, size * 0.14f, kCalendarRed);
    // A square-cornered strip across the band's lower edge hides the rounding there, so the red
    // ends in a straight line on the sheet.
    Pic(Ui(scene, "BandFoot", band, {size, size * 0.12f}, {0, 0}, {0.5f, 0}), nullptr, kCalendarRed);
    // Returned to the caller, whose badge keeps the label; "14" is just the text it is built with.
    // At size 76 the font comes out as 34, the fraction being cut off.
    SceneObject* number = Ui(scene, "Day", leaf, {size, size * 0.6f}, {0, -size * 0.1f});
    return Bold(Label(number, "14", static_cast<int>(size * 0.46f), kPanelText));
}

// ------------------------------------------------------------------ home

void BuildDailyButton(Scene& scene, SceneObject* home, const Screens& screens) {
    // Beside the way to the maker's other games, under the way into the levels.
    RoundButton b = MakeRoundButton(scene, home, "DailyButton", {-340, -660}, 140, "", false);
    // The round button is made with an empty glyph, and the calendar leaf added below serves as
    // its picture.
    b.icon->SetColor(kAccent);
    auto* badge = b.root->AddComponent<DailyStreakBadge>();
    badge->button = b.root;
    badge->dayText = CalendarLeaf(scene, b.root, 76);

    // Today's puzzle waits: a dot on the leaf's corner.
    SceneObject* dot = Ui(scene, "TodayDot", b.root, {34, 34}, {-16, -16}, {1, 1});
    Round(dot, RoundedPlate::Shape::Disc, kCalendarRed);
    Round(Fill(scene, "Rim", dot), RoundedPlate::Shape::Ring, Color::White(), false, 4);
    badge->todayDot = dot;

    // The streak: a flame and its count on a pill under the button.
    SceneObject* pill = Ui(scene, "Streak", b.root, {124, 52}, {0, -92});
    Plate(pill, 26, kPillDark.WithAlpha(0.8f));
    FlameIcon(scene, pill, "Flame", 40, {-30, 2});
    badge->streakText = Bold(Label(Ui(scene, "Count", pill, {70, 48}, {20, 0}), "0", 34, Color::White()));

    // The handler keeps a Ref and tests it on each click, so a tap after the card is gone plays
    // the sound and does nothing more. The card has to exist by now, which is why BuildScreens
    // makes this button last.
    Ref<DailyScreen> card(screens.card);
    OnClick(b.button, [card] {
        SoundManagerTav::PlaySound("button-low");
        if (card) card->OpenToday();
    });
}

// ------------------------------------------------------------------ the day's card

DailyScreen* BuildDayCard(Scene& scene, SceneObject* root) {
    ScreenTitle(scene, root, "Daily Puzzle");
    auto* screen = root->AddComponent<DailyScreen>();
    // The ad controller is looked up when a game starts, not when the screen is built, so it may
    // be created later or be absent altogether.
    screen->onGameStart = [] {
        if (AdControllerMax* ads = AdControllerMax::Instance()) ads->_GameStart();
    };

    // The card's contents are anchored to its top edge, so their y values read as distances down a
    // height of 1260. Changing that height moves the space at the foot, not the rows.
    SceneObject* card = Ui(scene, "Card", root, {920, 1260}, {0, -70});
    PlateLip(scene, card, 56, 14, Color::FromHex(0xC9C4B8));
    SlicedPlate(Fill(scene, "Face", card), 56, kTileLight, true);

    SceneObject* date = Ui(scene, "Date", card, {820, 56}, {0, -70}, {0.5f, 1});
    screen->dateText = FittedLabel(date, "Today", 38, kMutedText);
    SceneObject* title = Ui(scene, "Title", card, {840, 84}, {0, -140}, {0.5f, 1});
    screen->titleText = Bold(FittedLabel(title, "Daily Puzzle", 62, kPanelText));

    // The place of the day, framed.
    SceneObject* frame = Ui(scene, "Place", card, {820, 440}, {0, -430}, {0.5f, 1});
    SceneObject* picture = Fill(scene, "Picture", frame);
    // Built without a picture; the component receives the image through placePicture, and
    // CoverCrop is added to the same object to fit whatever is put there.
    screen->placePicture = Pic(picture, nullptr, Color::White());
    picture->AddComponent<CoverCrop>()->verticalBias = 0.45f;
    // The picture's corners are rounded by a frame of the card's colour over them, grown past the
    // picture so that its own rounded corners leave none of the picture showing.
    Outline(Fill(scene, "Corners", frame, 24), 60, kTileLight, 34);
    // Added after the corner frame so that it is drawn over it; siblings stack in the order they
    // are created.
    Outline(Fill(scene, "Rim", frame), 36, Color{1, 1, 1, 0.9f}, 8);

    // Anchored to the frame's bottom edge: 64 high and centred 22 above that edge, it overhangs
    // the picture by 10.
    SceneObject* weekend = Ui(scene, "WeekendBadge", frame, {430, 64}, {0, 22}, {0.5f, 0});
    Plate(weekend, 32, kOnTheDay);
    Bold(Label(Fill(scene, "Text", weekend), "Weekend challenge", 34, Color::White()));
    screen->weekendBadge = weekend;

    SceneObject* status = Ui(scene, "Status", card, {820, 60}, {0, -720}, {0.5f, 1});
    screen->statusText = FittedLabel(status, "A new puzzle", 42, kPanelText);

    SceneObject* streak = Ui(scene, "Streak", card, {820, 70}, {0, -800}, {0.5f, 1});
    FlameIcon(scene, streak, "Flame", 64, {-330, 0});
    SceneObject* streakLine = Ui(scene, "Text", streak, {640, 64}, {40, 0});
    screen->streakText = Bold(FittedLabel(streakLine, "", 40, kStreakText, TextAnchor::MiddleLeft));
    SceneObject* best = Ui(scene, "Best", card, {640, 50}, {40, -870}, {0.5f, 1});
    screen->bestText = FittedLabel(best, "Best: 0 days", 34, kMutedText, TextAnchor::MiddleLeft);

    WideButton play =
        MakeWideButton(scene, card, "DailyPlayButton", {620, 150}, {0, -1010}, "Play", 64, kGreen, kGreenDark);
    // The button's y of -1010 is meant from the card's top. Measured from the centre it would fall
    // outside the card, whose half-height is 630. The calendar button below needs the same step.
    LayoutRect::Of(*play.root)->SetAnchors({0.5f, 1}, {0.5f, 1});
    Bold(play.caption);
    screen->playCaption = play.caption;
    screen->playButton = play.button;
    // A refused day greys its way in.
    play.button->colors.disabledColor = Color{0.75f, 0.77f, 0.8f, 1};

    WideButton calendar = MakeWideButton(scene, card, "CalendarButton", {420, 110}, {0, -1170}, "Calendar", 44,
                                         Color::White(), Color::FromHex(0xC9CCE0), kPanelText);
    LayoutRect::Of(*calendar.root)->SetAnchors({0.5f, 1}, {0.5f, 1});
    Bold(calendar.caption);

    // The handlers capture a Ref by value and check it before use, so a click does nothing once
    // the screen has been destroyed.
    Ref<DailyScreen> self(screen);
    OnClick(play.button, [self] {
        if (self) self->OnPlayClicked();
    });
    OnClick(calendar.button, [self] {
        if (self) self->OnCalendarClicked();
    });
    return screen;
}

// ------------------------------------------------------------------ the calendar

CalendarScreen* BuildCalendar(Scene& scene, SceneObject* root, DailyScreen* card) {
    ScreenTitle(scene, root, "Calendar");
    auto* calendar = root->AddComponent<CalendarScreen>();
    // The calendar works with the day's card, so the card must be built before this function is
    // called.
    calendar->dailyScreen = card;
    calendar->onTheDayFace = kOnTheDay;
    calendar->solvedFace = kSolvedLater;
    calendar->openNumber = kPanelText;
    calendar->closedNumber = kMutedText.WithAlpha(0.45f);

    // The streak over the month.
    SceneObject* streak = Ui(scene, "Streak", root, {860, 120}, {0, -290}, {0.5f, 1});
    Plate(streak, 60, kPillDark.WithAlpha(0.7f));
    FlameIcon(scene, streak, "Flame", 84, {-350, 4});
    calendar->streakText = Bold(
        FittedLabel(Ui(scene, "Current", streak, {400, 64}, {-90, 0}), "", 44, Color::White(), TextAnchor::MiddleLeft));
    calendar->bestText = FittedLabel(Ui(scene, "Best", streak, {260, 56}, {270, 0}), "", 36, Color{1, 1, 1, 0.85f},
                                     TextAnchor::MiddleRight);

    // The month and the arrows either side.
    SceneObject* monthRow = Ui(scene, "Month", root, {1000, 130}, {0, -450}, {0.5f, 1});
    RoundButton previous = MakeRoundButton(scene, monthRow, "PreviousMonthButton", {-420, 0}, 110, "\u276E", false);
    RoundButton next = MakeRoundButton(scene, monthRow, "NextMonthButton", {420, 0}, 110, "\u276F", false);
    for (RoundButton* b : {&previous, &next}) {
        b->icon->SetColor(kAccent);
        b->glyph->SetFontSize(46);
        // A month there is no going to shows its arrow faint.
        b->button->colors.disabledColor = Color{1, 1, 1, 0.35f};
    }
    calendar->previousButton = previous.button;
    calendar->nextButton = next.button;
    calendar->monthText =
        Bold(ShadowedLabel(scene, Ui(scene, "Name", monthRow, {660, 100}), "Label", "", 58, Color::White()));

    // The month's days on a card, Monday first.
    constexpr float kCell = 128, kGap = 10;
    // Seven cells and the six gaps between them: 7 * 128 + 6 * 10 = 956. The sheet adds 60 for its
    // side margins.
    constexpr float kGridWidth = 7 * kCell + 6 * kGap;
    // The height allows six rows, 6 * 138 + 120 = 948, since a month that starts late in the week
    // can spread over six weeks.
    SceneObject* sheet = Ui(scene, "Sheet", root, {kGridWidth + 60, 6 * (kCell + kGap) + 120}, {0, -600}, {0.5f, 1});
    // The pivot on the top edge makes -600 the place of the sheet's top, not its centre.
    LayoutRect::Of(*sheet)->SetPivot({0.5f, 1});
    PlateLip(scene, sheet, 48, 12, Color::FromHex(0xB9BCD3));
    SlicedPlate(Fill(scene, "Face", sheet), 48, kTileLight, true);
    const char* const kWeekdays[] = {"M", "T", "W", "T", "F", "S", "S"};
    for (int d = 0; d < 7; ++d) {
        // Centre of a column: -478 + 64 = -414 for Monday, then 138 further for each day, up to
        // 414 for Sunday. The cells below use the same sum and so line up with their letters.
        const float x = -kGridWidth / 2 + kCell / 2 + d * (kCell + kGap);
        // Named by number because the letters T and S each occur twice.
        SceneObject* head =
            Ui(scene, std::string("Weekday") + std::to_string(d), sheet, {kCell, 60}, {x, -50}, {0.5f, 1});
        // Columns 5 and 6, Saturday and Sunday, take the streak colour.
        Bold(Label(head, kWeekdays[d], 34, d >= 5 ? kStreakText : kMutedText));
    }
    for (int i = 0; i < CalendarScreen::kCells; ++i) {
        const int row = i / 7, col = i % 7;
        // Rows start 90 below the sheet's top, clear of the weekday letters. Cell 16, for example,
        // is row 2, column 2, and its centre lies at x = -138, y = -430.
        const Vec2 pos{-kGridWidth / 2 + kCell / 2 + col * (kCell + kGap), -90 - kCell / 2 - row * (kCell + kGap)};
        SceneObject* cellObj = Ui(scene, "Cell" + std::to_string(i), sheet, {kCell, kCell}, pos, {0.5f, 1});
        CalendarScreen::DayCell cell;
        // The whole cell takes the tap; the hit area draws nothing.
        auto* hit = Pic(cellObj, nullptr, Color::Clear(), true);
        cell.button = cellObj->AddComponent<Button>();
        // The button's graphic is the clear hit area and not the face, so the disc's colour is
        // left to the calendar.
        cell.button->targetGraphic = hit;
        cell.face = Round(Fill(scene, "Face", cellObj, -10), RoundedPlate::Shape::Disc, Color::White());
        // Inset less than the face, so the ring runs round the day's disc instead of over it.
        SceneObject* ring = Fill(scene, "Today", cellObj, -2);
        Round(ring, RoundedPlate::Shape::Ring, kAccent, false, 6);
        cell.todayRing = ring;
        SceneObject* number = Fill(scene, "Number", cellObj);
        LayoutRect::Of(*number)->SetAnchoredPosition({0, -1});
        cell.number = Bold(Label(number, "1", 44, kPanelText));
        SceneObject* mark = Ui(scene, "Started", cellObj, {16, 16}, {0, -38});
        Round(mark, RoundedPlate::Shape::Disc, kAccent);
        cell.startedMark = mark;
        // The cell is copied into the list, so its parts must be filled in before this. Its place
        // in the list equals i, the index that the click handler passes to OnDayClicked.
        calendar->cells.push_back(cell);
        Ref<CalendarScreen> self(calendar);
        // i is captured by value: each button keeps its own index after the loop has moved on.
        OnClick(cell.button.Get(), [self, i] {
            if (self) self->OnDayClicked(i);
        });
    }

    // What the marks mean, and the month's count.
    SceneObject* legend = Ui(scene, "Legend", root, {1000, 60}, {0, 100}, {0.5f, 0});
    // Adds one legend entry, a disc at x and its caption. The text box is 300 wide and centred at
    // x + 186, so it starts at x + 36, leaving 16 beside the disc's edge.
    auto key = [&](const std::string& name, float x, Color face, const std::string& text) {
        Round(Ui(scene, name + "Disc", legend, {40, 40}, {x, 0}), RoundedPlate::Shape::Disc, face);
        Label(Ui(scene, name + "Text", legend, {300, 56}, {x + 186, 0}), text, 32, Color::White(),
              TextAnchor::MiddleLeft);
    };
    // These colours have to stay the same as the ones given to the calendar's faces and started
    // marks above, or the legend would explain the wrong discs.
    key("OnTheDay", -450, kOnTheDay, "Solved on the day");
    key("Later", -60, kSolvedLater, "Solved later");
    key("Started", 270, kAccent, "Started");
    SceneObject* solved = Ui(scene, "Solved", root, {900, 56}, {0, 40}, {0.5f, 0});
    calendar->solvedText = FittedLabel(solved, "", 34, Color{1, 1, 1, 0.8f});

    Ref<CalendarScreen> self(calendar);
    OnClick(previous.button, [self] {
        if (self) self->OnPreviousClicked();
    });
    OnClick(next.button, [self] {
        if (self) self->OnNextClicked();
    });
    return calendar;
}

}  // namespace

// The order matters: the card goes into the calendar, and the home button's handler takes the card
// from s. Each component sits on the object of the screen made just before it.
Screens BuildScreens(Scene& scene, SceneObject* screensParent, SceneObject* home) {
    Screens s;
    s.daily = MenuScreens::MakeScreen(scene, screensParent, "DailyScreen", DailyScreen::kScreenId, true);
    s.card = BuildDayCard(scene, &s.daily->Object());
    s.calendar = MenuScreens::MakeScreen(scene, screensParent, "CalendarScreen", CalendarScreen::kScreenId, true);
    s.month = BuildCalendar(scene, &s.calendar->Object(), s.card);
    BuildDailyButton(scene, home, s);
    return s;
}

// Builds the popup under the parent, wires its two buttons and returns it inactive as the base
// Popup type. The component fills the labels it is given here; several are built empty.
Tallowcraft::Popup* BuildCompletePopup(Scene& scene, SceneObject* parent) {
    SceneObject* root = MenuPopups::Backdrop(scene, Fill(scene, "DailyCompletePopup", parent));
    auto* popup = root->AddComponent<DailyCompletePopup>();
    popup->animDuration = 0.25f;
    popup->animType = Tallowcraft::Popup::AnimType::Fade;
    const float w = 860;
    SceneObject* card = MenuPopups::Card(scene, root, {w, 1180}, 20);
    MenuPopups::TitleBand(scene, card, w, "Daily Puzzle");
    popup->headingText =
        Bold(Label(Ui(scene, "Heading", card, {780, 80}, {0, -210}, {0.5f, 1}), "Puzzle Solved!", 60, kPanelText));
    popup->titleText = FittedLabel(Ui(scene, "Title", card, {760, 56}, {0, -285}, {0.5f, 1}), "", 42, kPanelText);
    popup->dateText = FittedLabel(Ui(scene, "Date", card, {760, 50}, {0, -340}, {0.5f, 1}), "", 34, kMutedText);

    // The streak: a big flame with the count on it.
    SceneObject* streak = Ui(scene, "Streak", card, {300, 300}, {0, -530}, {0.5f, 1});
    Pic(Ui(scene, "Flame", streak, {280, 280}, {0, 10}), Flame(280), kFlame);
    // Placed below the middle so that the number lies on the flame's widest part: the bowl's
    // centre is 0.14 * 280, about 39, under the flame's own centre, which itself sits 10 up.
    SceneObject* count = Ui(scene, "Count", streak, {200, 110}, {0, -34});
    popup->streakText = Bold(Label(count, "1", 92, Color::White()));
    popup->streakCaption =
        Bold(Label(Ui(scene, "Caption", card, {700, 56}, {0, -700}, {0.5f, 1}), "day in a row", 42, kStreakText));
    auto* best = Label(Ui(scene, "Best", card, {760, 100}, {0, -770}, {0.5f, 1}), "", 32, kMutedText);
    // This line may wrap inside its box, 100 high, where the title and date above are fitted to a
    // single line's box instead.
    best->SetHorizontalOverflow(HorizontalWrap::Wrap);
    popup->bestText = best;

    // The prize, and the bonus words beside it.
    SceneObject* prize = Ui(scene, "Prize", card, {260, 90}, {-150, -880}, {0.5f, 1});
    Plate(prize, 45, kPillDark.WithAlpha(0.85f));
    SceneObject* coin = Ui(scene, "Coin", prize, {76, 76}, {-80, 2});
    Pic(coin, Art::Coin(128), Color::White());
    popup->prizeCoinMarker = LayoutRect::Of(*coin);
    popup->prizeText = Bold(Label(Ui(scene, "Amount", prize, {150, 80}, {36, 0}), "+25", 46, Color::White()));
    popup->prizeObject = prize;
    SceneObject* extra = Ui(scene, "Extra", card, {330, 90}, {170, -880}, {0.5f, 1});
    popup->extraText = FittedLabel(extra, "", 36, kSolvedLater);
    // The bonus text has no coin picture of its own, so the text's rectangle serves as the marker,
    // as the coin's does for the prize.
    popup->extraCoinMarker = LayoutRect::Of(*extra);

    WideButton calendar = MakeWideButton(scene, card, "CalendarButton", {360, 120}, {-200, -1070}, "Calendar", 46,
                                         Color::White(), Color::FromHex(0xC9CCE0), kPanelText);
    WideButton done =
        MakeWideButton(scene, card, "DoneButton", {360, 120}, {200, -1070}, "Done", 52, kGreen, kGreenDark);
    for (WideButton* b : {&calendar, &done}) {
        // As on the day's card, the buttons' y is counted from the card's top: centred 1070 down
        // and 120 high, they end 50 above the foot of the 1180 card.
        LayoutRect::Of(*b->root)->SetAnchors({0.5f, 1}, {0.5f, 1});
        Bold(b->caption);
    }
    Ref<DailyCompletePopup> self(popup);
    OnClick(calendar.button, [self] {
        if (self) self->OnCalendarClicked();
    });
    OnClick(done.button, [self] {
        if (self) self->OnDoneClicked();
    });
    // Switched off only after everything is attached, so the popup waits hidden until it is shown.
    root->SetActive(false);
    return popup;
}

// Makes the veil that covers the play area while a puzzle is being prepared. It is returned
// inactive, and the caller switches it on and off.
SceneObject* BuildPuzzleWait(Scene& scene, SceneObject* gameScreen) {
    // Over the board and the wheel, under the top bar: the back button still takes the player out.
    SceneObject* wait = scene.CreateObject("PuzzleWait", gameScreen);
    LayoutRect& rect = LayoutRect::Ensure(*wait);
    // Stretched to all four edges of the game screen, then lowered at the top by the bar's height,
    // so it follows the screen's size and leaves the bar uncovered.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, -MenuScreens::kTopBarHeight});
    // The last argument makes the dim layer take taps, as with the calendar's hit areas, so they
    // do not reach the board or the wheel beneath.
    Pic(wait, nullptr, kDim.WithAlpha(0.35f), true);
    SceneObject* pill = Ui(scene, "Pill", wait, {640, 150}, {0, 80});
    Plate(pill, 75, kPillDark.WithAlpha(0.9f));
    SceneObject* spinner = Ui(scene, "Spinner", pill, {84, 84}, {-230, 0});
    Round(spinner, RoundedPlate::Shape::Ring, Color{1, 1, 1, 0.25f}, false, 10);
    SceneObject* arc = Fill(scene, "Arc", spinner);
    // The dot sits off the arc's centre, so turning the arc carries it round. 31 out plus its
    // radius of 11 makes 42, the ring's outer radius.
    Round(Ui(scene, "Dot", arc, {22, 22}, {0, 31}), RoundedPlate::Shape::Disc, kGold);
    // One full turn every 0.9 seconds. -360 degrees looks the same as 0, so the loop restarts
    // without a visible jump. The empty path in the keys means the arc itself.
    auto* turn = arc->AddComponent<Animator>();
    turn->AddState("Turn", AnimationClip("Turn")
                               .Key("", AnimProperty::Rotation, 0.0f, 0.0f)
                               .Key("", AnimProperty::Rotation, 0.9f, -360.0f)
                               .Loop());
    turn->SetDefaultState("Turn");
    Label(Ui(scene, "Text", pill, {460, 80}, {50, 0}), "Making the puzzle\u2026", 40, Color::White(),
          TextAnchor::MiddleLeft);
    wait->SetActive(false);
    return wait;
}

// Creates the object that runs the daily puzzles, at the scene's root and not under a screen. It
// stores a plain pointer to game, which therefore has to outlive it. With an openDay a starter is
// added too, and that needs the card from BuildScreens.
DailyPuzzles* AddDailyPuzzles(Scene& scene, GameController& game, const Screens& screens,
                              const std::optional<std::string>& openDay) {
    SceneObject* obj = scene.CreateObject("DailyPuzzles");
    // Its values go in before it starts.
    obj->SetActive(false);
    auto* daily = obj->AddComponent<DailyPuzzles>();
    daily->game = &game;
    daily->look.packName = kPackName;
    daily->look.color = ContentLoader::ParseColor(kPackColor);
    daily->prize = kPrize;
    // Tests whether a day was given at all, not what it says; the text is passed on to the starter
    // unchecked.
    if (openDay) {
        auto* starter = obj->AddComponent<DailyPuzzleStarter>();
        starter->requestedDay = *openDay;
        starter->dailyScreen = screens.card;
    }
    // Activation comes last, so that DailyPuzzles and the starter, if there is one, both begin
    // with all their values set.
    obj->SetActive(true);
    return daily;
}

}  // namespace Lexiweave::DailyScene
