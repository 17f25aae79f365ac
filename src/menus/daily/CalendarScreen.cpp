/*
 * Draws one month of daily puzzles into a grid of cells and turns a tap on a cell into an opened
 * day card. The shown month is the state everything hangs on: ShowMonth clamps and stores it, and
 * Refresh rebuilds the texts, arrows and cells from it and from DailyPuzzles. Refresh also runs
 * when the puzzles report a change and when this screen is being shown. Drawing and tapping both
 * map cells to dates through DayAt, so a tap opens the day drawn in that cell.
 */
#include "menus/daily/CalendarScreen.h"

#include <algorithm>

#include "framework/audio/SoundManagerTav.h"
#include "framework/ui/ScreenManager.h"
#include "game/puzzle/DailyPuzzles.h"
#include "menus/daily/DailyScreen.h"

namespace Lexiweave {

namespace {

// Only 1 takes the singular, so 0 reads "0 days".
std::string Days(int n) { return std::to_string(n) + (n == 1 ? " day" : " days"); }

}  // namespace

void CalendarScreen::VisitRefs(engine::RefVisitor& v) {
    v(monthText)(streakText)(bestText)(solvedText)(previousButton)(nextButton)(dailyScreen);
    for (DayCell& c : cells) v(c.button)(c.number)(c.face)(c.todayRing)(c.startedMark);
}

void CalendarScreen::OnStart() {
    // A default date means no month has been chosen yet; a month set by ShowMonth before the start
    // is kept.
    if (month == CalendarDate()) month = DailyPuzzles::Today().FirstOfMonth();
    engine::Ref<CalendarScreen> self(this);
    if (DailyPuzzles* daily = DailyPuzzles::Instance()) {
        daily->OnChanged.Add([self] {
            // OnDestroy does not take this callback off OnChanged, so it tests the reference
            // before each use.
            if (self) self->Refresh();
        });
    }
    if (ScreenManager* screens = ScreenManager::Instance()) {
        showingListener = screens->OnShowingScreen.AddListener([self](std::string id) {
            if (self && id == kScreenId) self->Refresh();
        });
    }
    Refresh();
}

void CalendarScreen::OnDestroy() {
    // Exists is asked first, so teardown does nothing when the screen manager is already gone. A
    // listener id of 0 means OnStart registered none.
    ScreenManager* screens = ScreenManager::Exists() ? ScreenManager::Instance() : nullptr;
    if (screens && showingListener) screens->OnShowingScreen.RemoveListener(showingListener);
}

void CalendarScreen::ShowMonth(CalendarDate day) {
    const CalendarDate first = DailyPuzzles::FirstDay().FirstOfMonth();
    // std::clamp needs its low bound not above its high one. If the first puzzle month is May and
    // the clock says April, last is raised to May and May is shown.
    const CalendarDate last = std::max(DailyPuzzles::Today().FirstOfMonth(), first);
    month = std::clamp(day.FirstOfMonth(), first, last);
    Refresh();
}

bool CalendarScreen::DayAt(int cell, CalendarDate& day) const {
    // Weeks start on Monday; the month's first day sits under its weekday.
    const int index = cell - month.Weekday();
    // In a 30-day month that starts on a Wednesday, Weekday() is 2: cell 1 gives -1 and is
    // refused, cell 2 gives 0 (the 1st), cell 31 gives 29 (the 30th) and cell 32 is refused. A
    // refused cell leaves the day argument untouched.
    if (index < 0 || index >= month.DaysInMonth()) return false;
    // Counts from the 1st, so month must hold the first day of its month; OnStart and ShowMonth
    // both store it that way.
    day = month.Plus(index);
    return true;
}

void CalendarScreen::Refresh() {
    DailyPuzzles* daily = DailyPuzzles::Instance();
    const CalendarDate today = DailyPuzzles::Today();
    if (monthText) monthText->SetText(month.MonthText());
    // Both sides are first days of a month, so comparing the dates compares the months. Each arrow
    // goes dead at its end of the range.
    if (previousButton) previousButton->interactable = month > DailyPuzzles::FirstDay().FirstOfMonth();
    if (nextButton) nextButton->interactable = month < today.FirstOfMonth();
    const int streak = daily ? daily->CurrentStreak() : 0;
    if (streakText) streakText->SetText(streak > 0 ? Days(streak) + " in a row" : "No streak yet");
    if (bestText) bestText->SetText("Best: " + Days(daily ? daily->BestStreak() : 0));
    if (solvedText) {
        int solved = 0;
        // Starts at the 1st and stops when the month number changes, so no month length is needed
        // here.
        for (CalendarDate d = month; d.Month() == month.Month(); d = d.Plus(1)) {
            if (daily && daily->IsSolved(d)) ++solved;
        }
        solvedText->SetText(std::to_string(solved) + (solved == 1 ? " puzzle" : " puzzles") + " solved in " +
                            CalendarDate::MonthName(month.Month()));
    }

    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        DayCell& cell = cells[static_cast<std::size_t>(i)];
        CalendarDate day;
        const bool inMonth = DayAt(i, day);
        if (cell.button) {
            // A hidden cell is renamed by its index as well, or it would keep a "Day" name from
            // the month shown before and two cells could answer to it.
            cell.button->Object().SetActive(inMonth);
            // Named after the day it shows, so a script taps "Day14".
            cell.button->Object().SetName(inMonth ? "Day" + std::to_string(day.Day()) : "Cell" + std::to_string(i));
        }
        // Cells outside the month keep their old number, face and marks; they are set again when a
        // month uses the cell.
        if (!inMonth) continue;
        const auto state = daily ? daily->StateOf(day) : DailyPuzzles::DayState::Closed;
        // Both kinds of solved day share the number colour; the face below tells them apart.
        const bool solved = state == DailyPuzzles::DayState::Solved || state == DailyPuzzles::DayState::SolvedOnTheDay;
        if (cell.number) {
            cell.number->SetText(std::to_string(day.Day()));
            cell.number->SetColor(state == DailyPuzzles::DayState::Closed ? closedNumber
                                  : solved                                ? solvedNumber
                                                                          : openNumber);
        }
        if (cell.face) {
            // A closed day has no face, just its number in the closed colour.
            cell.face->Object().SetActive(state != DailyPuzzles::DayState::Closed);
            cell.face->SetColor(state == DailyPuzzles::DayState::SolvedOnTheDay ? onTheDayFace
                                : state == DailyPuzzles::DayState::Solved       ? solvedFace
                                                                                : openFace);
        }
        if (cell.todayRing) cell.todayRing->SetActive(day == today);
        if (cell.startedMark) cell.startedMark->SetActive(state == DailyPuzzles::DayState::Started);
        if (cell.button) cell.button->interactable = state != DailyPuzzles::DayState::Closed;
    }
}

void CalendarScreen::OnDayClicked(int cell) {
    CalendarDate day;
    if (!DayAt(cell, day)) return;
    DailyPuzzles* daily = DailyPuzzles::Instance();
    // An empty refusal means the day may be opened. A refused tap ends here, before the sound.
    if (!daily || !daily->Refusal(day).empty()) return;
    SoundManagerTav::PlaySound("button-low");
    if (DailyScreen* card = dailyScreen.Get()) card->Open(day);
}

void CalendarScreen::OnPreviousClicked() {
    SoundManagerTav::PlaySound("button-low");
    // A step past either end is harmless, as ShowMonth clamps it back to the nearest month
    // allowed.
    ShowMonth(month.FirstOfMonthAfter(-1));
}

void CalendarScreen::OnNextClicked() {
    SoundManagerTav::PlaySound("button-low");
    ShowMonth(month.FirstOfMonthAfter(1));
}

}  // namespace Lexiweave
