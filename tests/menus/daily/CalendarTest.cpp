// The calendar screen: a month laid out under its weekdays, Monday first, and the months it walks
// between, from the first daily puzzle's to today's (the world's clock says 14 November 2023).
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "kit/GameWorld.h"
#include "menus/daily/CalendarScreen.h"

using namespace lexitest;

namespace {

// The parse result is dereferenced unchecked, so pass only valid dates.
CalendarDate Date(const char* iso) { return *CalendarDate::ParseIso(iso); }

struct CalendarTest : ::testing::Test {
    GameWorld w;
    CalendarScreen* calendar = nullptr;

    void SetUp() override {
        w.Start();
        engine::Scene& scene = w.eng->ActiveScene();
        engine::SceneObject* root = scene.CreateObject("Calendar");
        calendar = root->AddComponent<CalendarScreen>();
        calendar->monthText = scene.CreateObject("Month", root)->AddComponent<engine::TextLabel>();
        calendar->previousButton = scene.CreateObject("Previous", root)->AddComponent<engine::Button>();
        calendar->nextButton = scene.CreateObject("Next", root)->AddComponent<engine::Button>();
        // A cell's index here is the cell number the tests use, counted from the Monday of the
        // first row.
        for (int i = 0; i < CalendarScreen::kCells; ++i) {
            engine::SceneObject* cell = scene.CreateObject("Cell" + std::to_string(i), root);
            CalendarScreen::DayCell c;
            c.button = cell->AddComponent<engine::Button>();
            c.number = scene.CreateObject("Number", cell)->AddComponent<engine::TextLabel>();
            calendar->cells.push_back(c);
        }
        // A step of zero seconds runs the engine once without advancing time, so the screen is set
        // up from the parts wired above before a test reads it.
        w.eng->StepFixed(0.0);
    }
    // A hidden cell reads as empty whatever its label still holds, so "" in the tests means that
    // no day is shown there.
    std::string NumberIn(int cell) {
        const CalendarScreen::DayCell& c = calendar->cells[static_cast<std::size_t>(cell)];
        return c.button->Object().ActiveSelf() ? c.number->Text() : "";
    }
};

TEST_F(CalendarTest, AMonthSitsUnderItsWeekdaysMondayFirst) {
    EXPECT_EQ(calendar->ShownMonth(), Date("2023-11-01")) << "the calendar opens on this month";
    EXPECT_EQ(calendar->monthText->Text(), "November 2023");
    // 1 November 2023 was a Wednesday, the month's 30 days end on a Thursday.
    struct Cell {
        int cell;
        const char* shows;
    };
    // With the 1st in cell 2, day d sits in cell d + 1: the 7th in cell 8, the 30th in cell 31.
    // The cells before and after must be hidden.
    for (const Cell& c :
         {Cell{0, ""}, Cell{1, ""}, Cell{2, "1"}, Cell{8, "7"}, Cell{31, "30"}, Cell{32, ""}, Cell{41, ""}}) {
        EXPECT_EQ(NumberIn(c.cell), c.shows) << "cell " << c.cell;
    }
    CalendarDate day;
    ASSERT_TRUE(calendar->DayAt(15, day));
    EXPECT_EQ(day, Date("2023-11-14"));
    EXPECT_EQ(calendar->cells[15].button->Object().Name(), "Day14") << "a script taps a day by its number";

    // A month that begins on a Monday starts in the first cell; a leap February has 29 days.
    calendar->ShowMonth(Date("2023-05-20"));
    EXPECT_EQ(NumberIn(0), "1");
    calendar->ShowMonth(Date("2023-02-01"));
    EXPECT_EQ(NumberIn(2), "1");
    // February 2023 has 28 days from cell 2, so the last is in cell 2 + 27 = 29.
    EXPECT_EQ(NumberIn(29), "28");
    EXPECT_EQ(NumberIn(30), "");
}

TEST_F(CalendarTest, TheMonthsRunFromTheFirstDailyPuzzlesToToday) {
    EXPECT_TRUE(calendar->previousButton->interactable);
    EXPECT_FALSE(calendar->nextButton->interactable) << "no month after this one";
    // Calling the handler directly bypasses the disabled button, so the handler itself must stop
    // at the last month.
    calendar->OnNextClicked();
    EXPECT_EQ(calendar->ShownMonth(), Date("2023-11-01"));
    // January is ten steps back from November, so the other ten calls must change nothing.
    for (int i = 0; i < 20; ++i) calendar->OnPreviousClicked();
    EXPECT_EQ(calendar->ShownMonth(), Date("2023-01-01")) << "the first daily puzzle's month";
    EXPECT_FALSE(calendar->previousButton->interactable);
    EXPECT_TRUE(calendar->nextButton->interactable);
    // January is showing at this point, so ending on November proves that a month past the range
    // is pulled back to the last one, not ignored.
    calendar->ShowMonth(Date("2031-06-09"));
    EXPECT_EQ(calendar->ShownMonth(), Date("2023-11-01"));
}

}  // namespace
