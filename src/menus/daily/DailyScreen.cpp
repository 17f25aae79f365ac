/*
 * Shows one day's puzzle as a card and leads from it into the game or to the calendar. Open stores
 * the day, and Refresh derives the card's texts, picture and button from that day and
 * DailyPuzzles. Refresh also runs when the puzzles report a change and when the screen is being
 * shown, so progress made in the game appears on return. The backdrop behind the card belongs to
 * UIController and is set apart from Refresh, by ShowBackground. Without DailyPuzzles the card
 * falls back to plain texts and a disabled play button.
 */
#include "menus/daily/DailyScreen.h"

#include "framework/audio/SoundManagerTav.h"
#include "framework/ui/ScreenManager.h"
#include "game/puzzle/DailyPuzzles.h"
#include "menus/UIController.h"

namespace Lexiweave {

namespace {

std::string Days(int n) { return std::to_string(n) + (n == 1 ? " day" : " days"); }

}  // namespace

void DailyScreen::VisitRefs(engine::RefVisitor& v) {
    v(titleText)(placePicture)(dateText)(statusText)(weekendBadge)(streakText)(bestText)(playCaption)(playButton);
}

CalendarDate DailyScreen::DailyPuzzleToday() { return DailyPuzzles::Today(); }

void DailyScreen::OnStart() {
    // Keeps a day given to Open before the start; only an unset date becomes today.
    if (shown == CalendarDate()) shown = DailyPuzzleToday();
    engine::Ref<DailyScreen> self(this);
    if (DailyPuzzles* daily = DailyPuzzles::Instance()) {
        daily->OnChanged.Add([self] {
            if (self) self->Refresh();
        });
    }
    if (ScreenManager* screens = ScreenManager::Instance()) {
        showingListener = screens->OnShowingScreen.AddListener([self](std::string id) {
            if (!self || id != kScreenId) return;
            self->Refresh();
            // Set here and not in Refresh, which can also run while another screen is up and would
            // change the backdrop under it.
            self->ShowBackground();
        });
    }
    Refresh();
}

void DailyScreen::OnDestroy() {
    ScreenManager* screens = ScreenManager::Exists() ? ScreenManager::Instance() : nullptr;
    if (screens && showingListener) screens->OnShowingScreen.RemoveListener(showingListener);
}

void DailyScreen::Open(CalendarDate day) {
    // Stored first, because Prepare may report a change and Show may call the listener, and both
    // lead to a Refresh that reads it.
    shown = day;
    if (DailyPuzzles* daily = DailyPuzzles::Instance()) {
        // Made while the player reads the card, so Play seldom has to wait.
        daily->Prepare(day);
    }
    Refresh();
    if (ScreenManager* screens = ScreenManager::Instance()) {
        // With the card already up, Show is skipped and the backdrop is changed directly;
        // otherwise the showing listener changes it.
        if (screens->CurrentScreenId() == kScreenId) {
            ShowBackground();
        } else {
            screens->Show(kScreenId);
        }
    }
}

void DailyScreen::ShowBackground() {
    DailyPuzzles* daily = DailyPuzzles::Instance();
    UIController* menus = UIController::Instance();
    // When no puzzles are available there is no theme to ask for, and the present background
    // stays.
    if (!daily || !menus || !daily->Available()) return;
    menus->SetBackground(menus->CategoryBackground(daily->look, daily->ThemeOf(shown)));
}

std::string DailyScreen::StatusLine() const {
    DailyPuzzles* daily = DailyPuzzles::Instance();
    if (!daily) return "";
    const std::string refusal = daily->Refusal(shown);
    if (!refusal.empty()) {
        // The refusal's own text is not displayed: a day after today gets its opening date, and
        // another refused day the plain line.
        return shown > DailyPuzzles::Today() ? "This puzzle opens on " + shown.LongText() : "No puzzle this day";
    }
    switch (daily->StateOf(shown)) {
        case DailyPuzzles::DayState::SolvedOnTheDay: return "Solved on the day";
        case DailyPuzzles::DayState::Solved: return "Solved";
        case DailyPuzzles::DayState::Started:
            // A word count of 0 leaves the numbers out, so the line never reads "0 of 0 words".
            if (const int words = daily->WordCount(shown); words > 0) {
                return "In progress: " + std::to_string(daily->FoundWords(shown)) + " of " + std::to_string(words) +
                       " words";
            }
            return "In progress";
        case DailyPuzzles::DayState::Open:
        // Both leave the switch for the lines about a puzzle not yet begun.
        case DailyPuzzles::DayState::Closed: break;
    }
    if (const int words = daily->WordCount(shown); words > 0) {
        return "A new puzzle: " + std::to_string(daily->LetterCount(shown)) + " letters, " + std::to_string(words) +
               " words";
    }
    return "A new puzzle";
}

void DailyScreen::Refresh() {
    DailyPuzzles* daily = DailyPuzzles::Instance();
    // Playable and themed are separate: a day still to come can have its title and picture on the
    // card while the play button is off.
    const bool playable = daily && daily->Refusal(shown).empty();
    const bool themed = daily && daily->Available();
    if (titleText) titleText->SetText(themed ? daily->ThemeOf(shown).displayName : "Daily Puzzle");
    if (UIController* menus = UIController::Instance(); placePicture && menus && themed) {
        auto picture = menus->CategoryBackground(daily->look, daily->ThemeOf(shown));
        // Set only when the place changes: the frame may show a cut of the picture in its place.
        if (picture != placeShown) {
            placeShown = picture;
            placePicture->SetPicture(picture);
        }
    }
    if (dateText) {
        const CalendarDate today = DailyPuzzles::Today();
        // If today is the 15th, the 14th reads "Yesterday, " and its long date, while the 13th
        // gets the long date alone.
        const std::string when = shown == today ? "Today" : shown == today.Plus(-1) ? "Yesterday" : "";
        dateText->SetText(when.empty() ? shown.LongText() : when + ", " + shown.LongText());
    }
    if (statusText) statusText->SetText(StatusLine());
    // A refused weekend day gets no badge, as there is no challenge to play.
    if (weekendBadge) weekendBadge->SetActive(playable && shown.IsWeekend());
    const int streak = daily ? daily->CurrentStreak() : 0;
    if (streakText)
        streakText->SetText(streak > 0 ? Days(streak) + " in a row" : "Solve today's puzzle to start a streak");
    if (bestText) bestText->SetText("Best: " + Days(daily ? daily->BestStreak() : 0));
    if (playCaption) {
        // Without DailyPuzzles the state counts as closed, which gives the caption "Play" on a
        // button that is disabled below.
        const auto state = daily ? daily->StateOf(shown) : DailyPuzzles::DayState::Closed;
        playCaption->SetText(
            state == DailyPuzzles::DayState::Started                                                     ? "Continue"
            : state == DailyPuzzles::DayState::Solved || state == DailyPuzzles::DayState::SolvedOnTheDay ? "Play Again"
                                                                                                         : "Play");
    }
    if (playButton) playButton->interactable = playable;
}

void DailyScreen::OnPlayClicked() {
    DailyPuzzles* daily = DailyPuzzles::Instance();
    if (!daily) return;
    SoundManagerTav::PlaySound("button-low");
    // If the puzzle does not start, the card stays up and the ads are not told of a game.
    if (!daily->Play(shown)) return;
    // Opening a puzzle is the player's start of play for the ads, as a level is.
    if (onGameStart) onGameStart();
    if (ScreenManager* screens = ScreenManager::Instance()) screens->Show("game");
}

void DailyScreen::OnCalendarClicked() {
    SoundManagerTav::PlaySound("button-low");
    // This is the value of CalendarScreen::kScreenId written out, so the two must change together.
    if (ScreenManager* screens = ScreenManager::Instance()) screens->Show("calendar");
}

}  // namespace Lexiweave
