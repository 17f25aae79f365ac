/*
 * Fills the popup from a solved day's values and, unless the day is a replay, starts a routine
 * that flies the prize coins and then the bonus-word coins into the counter. The coins are already
 * paid by then, so the flights only move the displayed number between the balances carried in the
 * values. The flight handle is shared: showing and closing both stop a routine still running, so
 * two never drive the counter together.
 */
#include "menus/daily/DailyCompletePopup.h"

#include <algorithm>

#include "framework/audio/SoundManagerTav.h"
#include "framework/ui/CoinController.h"

namespace Lexiweave {

void DailyCompletePopup::VisitRefs(engine::RefVisitor& v) {
    Popup::VisitRefs(v);
    v(headingText)(titleText)(
        dateText)(streakText)(streakCaption)(bestText)(prizeObject)(prizeText)(prizeCoinMarker)(extraText)(extraCoinMarker);
}

void DailyCompletePopup::OnShowing(const std::optional<Tallowcraft::PopupValues>& inData) {
    // Unpacked before anything is touched, so wrong values throw while the popup still has its
    // earlier contents.
    const DailyCompleteValues values = DailyCompleteValues::Unpack(inData);
    if (headingText) headingText->SetText(values.replay ? "Solved Again!" : "Puzzle Solved!");
    if (titleText) titleText->SetText(values.title);
    if (dateText) dateText->SetText(values.date.LongText());
    if (streakText) streakText->SetText(std::to_string(values.streak));
    if (streakCaption) {
        streakCaption->SetText(values.streak == 1 ? "day in a row" : "days in a row");
    }
    if (bestText) {
        std::string best = "Best: " + std::to_string(values.bestStreak) + (values.bestStreak == 1 ? " day" : " days");
        // A day of the archive is solved for the calendar but not for the streak.
        if (!values.replay && !values.onTheDay) best = "Archive puzzles do not count for the streak. " + best;
        bestText->SetText(best);
    }
    if (prizeObject) {
        prizeObject->SetActive(!values.replay);
        // The prize stands in the middle unless bonus words stand beside it.
        if (engine::LayoutRect* rect = engine::LayoutRect::Of(*prizeObject)) {
            // Written in both cases because an earlier showing may have left the prize at -150;
            // the height stays as laid out.
            rect->SetAnchoredPosition({values.extraCoins > 0 ? -150.0f : 0.0f, rect->AnchoredPosition().y});
        }
    }
    if (prizeText) prizeText->SetText("+" + std::to_string(values.prize));
    if (extraText) {
        extraText->Object().SetActive(values.extraCoins > 0);
        extraText->SetText("+ " + std::to_string(values.extraCoins) + " Bonus Words");
    }
    // A flight left from an earlier showing would go on counting with the old day's balances.
    if (flight.Valid()) StopRoutine(flight);
    flight = {};
    if (!values.replay) flight = StartRoutine(FlyCoins(values));
}

// The values are taken by copy because the routine runs on after OnShowing has returned and its
// local is gone.
engine::Routine DailyCompletePopup::FlyCoins(DailyCompleteValues values) {
    // Lets the opening animation finish, then holds half a second more before the first coin
    // leaves.
    co_await engine::Wait(animDuration + 0.5f);
    CoinController* counter = CoinController::Instance();
    if (counter && prizeCoinMarker && values.prize > 0) {
        // The number of coins is for show, the balances carry the amount: with prizeCoinsToFly at
        // 5, a prize of 3 flies 3 coins and a prize of 25 flies 5. prizeCoinsToFly must be at
        // least 1 for the clamp to be valid.
        counter->AnimateCoinsExtraCoins(
            values.coinsBeforePrize, values.coinsAfterPrize,
            CoinController::StartRects(static_cast<std::size_t>(std::clamp(values.prize, 1, prizeCoinsToFly)),
                                       prizeCoinMarker.Get()));
    }
    co_await engine::Wait(0.4f);
    if (counter && extraCoinMarker && values.extraCoins > 0) {
        counter->AnimateCoinsExtraCoins(
            values.coinsBeforeExtra, values.coinsAfterExtra,
            CoinController::StartRects(static_cast<std::size_t>(values.extraCoins), extraCoinMarker.Get()));
    }
    // Cleared at the end so that a later showing or Close does not try to stop a finished routine.
    flight = {};
}

void DailyCompletePopup::Close(const char* action) {
    if (!IsShowing()) return;
    // Stopped before the balance is shown, or a later step of the flight could set the counter
    // back to an older amount.
    if (flight.Valid()) StopRoutine(flight);
    flight = {};
    // The counter catches up with the coins already paid (their flights may have been cut short).
    if (CoinController* counter = CoinController::Instance()) counter->ShowBalance();
    SoundManagerTav::PlaySound("button-low");
    HideWithAction(action);
}

void DailyCompletePopup::OnCalendarClicked() { Close(DailyCompleteValues::CalendarAction); }

void DailyCompletePopup::OnDoneClicked() { Close(DailyCompleteValues::BackAction); }

}  // namespace Lexiweave
