/*
 * Turns a calendar date into a puzzle that can be played, resumed, solved and saved. A day's entry
 * is built on first need with a look borrowed from a shipped category; its contents come from the
 * controller's maker, perhaps later, and Play then hands the level to the controller to run.
 * CompleteDaily records a solve, pays for a first one, asks for a save and opens the popup, whose
 * answer picks the next screen. The day entries live in memory only, while progress, solved and
 * streak are what Save writes, so Load has to run before play adds to them.
 */
#include "game/puzzle/DailyPuzzles.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/foundation/RecordShape.h"
#include "framework/foundation/SaveManager.h"
#include "framework/ui/PopupAnswer.h"
#include "framework/ui/PopupManager.h"
#include "framework/ui/ScreenManager.h"
#include "game/content/PuzzleFactory.h"
#include "game/puzzle/GameController.h"
#include "game/puzzle/internal/PuzzleHelpers.h"

namespace Lexiweave {

using detail::Analytics;
using detail::Require;

namespace {

// The shipped categories a day may dress as: every one with levels and a picture.
std::vector<const CategoryInfo*> PlacesOf(const GameController& game) {
    // The result holds pointers into the controller's packs, so it is used at once and not kept.
    // Its order is that of the packs and their categories, and DayOf picks from it by index:
    // adding, removing or reordering a shipped category changes which place a date visits.
    std::vector<const CategoryInfo*> places;
    for (const PackInfo& pack : game.PackInfos()) {
        for (const CategoryInfo& category : pack.categoryInfos) {
            if (!category.LevelDatas().empty() && !category.background.empty()) places.push_back(&category);
        }
    }
    return places;
}

}  // namespace

CalendarDate DailyPuzzles::Today() { return CalendarDate::OfWallMs(engine::Time::WallClockMs()); }

CalendarDate DailyPuzzles::FirstDay() { return PuzzleFactory::FirstDaily(); }

void DailyPuzzles::VisitRefs(engine::RefVisitor& v) { v(game); }

void DailyPuzzles::OnCreate() {
    SingletonComponent<DailyPuzzles>::OnCreate();
    // A missing controller is tolerated here, while the methods that make or play a puzzle go
    // through Require.
    if (GameController* controller = game.Get()) controller->dailyPuzzles = this;
}

void DailyPuzzles::OnStart() { Register(); }

void DailyPuzzles::Register() {
    // Registered once the scene is built, and among the records a save did not always have, so it
    // comes after every one a save always had, however late those register.
    Tallowcraft::SaveManager* saves = Tallowcraft::SaveManager::Instance();
    // Without a save manager the flag stays false, so a later call can still register. Once it is
    // set, a further call does nothing and the saved record is not read over the live state again.
    if (saves == nullptr || registered) return;
    registered = true;
    saves->RegisterLast(*this);
    // Load uses the save manager's instance without a check of its own and relies on the null test
    // above.
    Load();
}

bool DailyPuzzles::Available() const {
    // The order of the tests matters: the controller is dereferenced only after the null check,
    // and the places are gathered only when the maker can work.
    const GameController* controller = game.Get();
    return controller != nullptr && controller->Maker().Available() && !PlacesOf(*controller).empty();
}

std::string DailyPuzzles::Refusal(CalendarDate day) const {
    // Availability comes first, so a game that cannot make puzzles gives that reason whatever the
    // date. Both ends of the range are open to play: today and the first day pass, the day after
    // today and the day before the first do not.
    if (!Available()) return "the game cannot make daily puzzles (it has no ranked word list)";
    const CalendarDate today = Today();
    if (day > today) {
        return day.Iso() + " is after today (" + today.Iso() + ", UTC): a day's puzzle opens on that day";
    }
    if (day < FirstDay()) return "there is no daily puzzle before " + FirstDay().Iso();
    return "";
}

DailyPuzzles::Day& DailyPuzzles::DayOf(CalendarDate date) {
    // Finds the day's entry or builds it, keyed by day number. The entry is held by pointer and
    // stays in the map, so the references and the level address given out here remain good as more
    // days are added.
    auto it = days.find(date.Days());
    if (it != days.end()) return *it->second;
    auto day = std::make_unique<Day>();
    day->date = date;
    const std::vector<const CategoryInfo*> places = PlacesOf(Require(game, "game controller"));
    if (places.empty()) throw std::logic_error("[DailyPuzzles] The content has no place for a daily puzzle to visit");
    // Each day visits a place, all of them once before any comes again.
    const CategoryInfo& place = *places[static_cast<std::size_t>(
        PuzzleFactory::Cycle(PuzzleFactory::kDailyThemes, date.Days(), static_cast<std::int64_t>(places.size())))];
    // The look is copied from the place field by field, leaving out its levels and its own prize.
    // The copy is made once, when the entry is built.
    day->theme.displayName = std::string(CalendarDate::WeekdayName(date.Weekday())) + " in " + place.displayName;
    day->theme.background = place.background;
    day->theme.particleEffect = place.particleEffect;
    day->theme.darkTiles = place.darkTiles;
    day->theme.coinsAwarded = prize;
    // Not a level of the game: no number of the game's own, the first and only one of its kind.
    day->level.PackIndex = -1;
    day->level.CategoryLevelNumber = 1;
    // The map owns the entry from here on; the local pointer is empty after the move, so the
    // reference is taken from the inserted element.
    return *days.emplace(date.Days(), std::move(day)).first->second;
}

// Not const, because asking for the look builds the day's entry when there is none yet. The
// puzzle's contents are not requested by this.
const CategoryInfo& DailyPuzzles::ThemeOf(CalendarDate day) { return DayOf(day).theme; }

std::optional<CalendarDate> DailyPuzzles::DateOf(const LevelData& level) const {
    // Matches by address, not by id: only the very level object held in a day's entry is
    // recognised, and a copy of it is not. Code that passes a level here has to keep the pointer
    // that Start gave out.
    for (const auto& [key, day] : days) {
        if (&day->level == &level) return day->date;
    }
    return std::nullopt;
}

DailyPuzzles::DayState DailyPuzzles::StateOf(CalendarDate day) const {
    // The range is tested before the solved days, so a day solved under a clock set ahead shows as
    // closed once the clock is put back before it.
    if (day > Today() || day < FirstDay()) return DayState::Closed;
    auto it = solved.find(day.Days());
    // A solved day stays solved while it is being replayed, since this is looked at before the
    // progress list.
    if (it != solved.end()) return it->second ? DayState::SolvedOnTheDay : DayState::Solved;
    for (const Progress& p : progress) {
        // Start adds a record as soon as a puzzle is opened, so the record's presence is not
        // enough: an opened but untouched day still counts as open.
        if (p.date == day && p.record->HasChanged()) return DayState::Started;
    }
    return DayState::Open;
}

bool DailyPuzzles::IsReady(CalendarDate day) const {
    // Looks the day up without DayOf, so a question about a day does not create its entry.
    auto it = days.find(day.Days());
    return it != days.end() && !it->second->level.AwaitsContents();
}

int DailyPuzzles::LetterCount(CalendarDate day) const {
    // The readiness test also protects the lookup, as at() throws for a day that has no entry.
    return IsReady(day) ? static_cast<int>(days.at(day.Days())->level.Letters().size()) : 0;
}

int DailyPuzzles::WordCount(CalendarDate day) const {
    return IsReady(day) ? static_cast<int>(days.at(day.Days())->level.Words().size()) : 0;
}

int DailyPuzzles::FoundWords(CalendarDate day) const {
    // Reads the saved record alone, so the count is available before the day's puzzle has been
    // made in this run. A day without progress gives 0.
    for (const Progress& p : progress) {
        if (p.date != day) continue;
        // Every target word has hint flags in the record; extra words have none.
        return static_cast<int>(std::count_if(p.record->foundWords.begin(), p.record->foundWords.end(),
                                              [&p](const std::string& w) { return p.record->FindHintFlags(w); }));
    }
    return 0;
}

void DailyPuzzles::Make(CalendarDate date, std::function<void(bool made)> done) {
    // When the contents are already there, done runs before this returns; otherwise it runs from
    // the maker's answer. Callers must have their own state ready before the call.
    Day& day = DayOf(date);
    if (!day.level.AwaitsContents()) {
        if (done) done(true);
        return;
    }
    engine::Ref<DailyPuzzles> self(this);
    Require(game, "game controller")
        .Maker()
        .MakeDaily(date, [self, date, done](const std::optional<std::string>& text, const std::string&) {
            // The answer may arrive after this object is gone, so the reference is tested before
            // anything is touched, and done is not called in that case.
            if (!self) return;
            Day& made = self->DayOf(date);
            // Two requests for one day can overlap, for example Prepare followed by Play. The
            // first text to arrive fills the level and a later one is ignored, so a puzzle already
            // in play is not replaced under the player.
            if (text && made.level.AwaitsContents()) {
                made.level.SetContents(*text);
                made.level.SetSource("the daily puzzle of " + date.Iso() + ", made by the game");
            }
            // Reports whether the level has contents now, not whether this request supplied them:
            // a failed answer still gives true if an overlapping request filled the level first.
            if (done) done(!made.level.AwaitsContents());
        });
}

void DailyPuzzles::Prepare(CalendarDate day) {
    // A refused day is passed over without a log line, unlike in Play. The check also keeps DayOf
    // from throwing when there is no place to visit.
    if (Refusal(day).empty()) Make(day, {});
}

bool DailyPuzzles::Play(CalendarDate date) {
    // True from here means that the day was accepted, not that its puzzle is on screen: a puzzle
    // still to be made can fail later, and the player is then sent home.
    const std::string refusal = Refusal(date);
    if (!refusal.empty()) {
        engine::Log::Warning("[DailyPuzzles] The daily puzzle of " + date.Iso() + " cannot be played: " + refusal);
        return false;
    }
    GameController& controller = Require(game, "game controller");
    if (IsReady(date)) {
        Start(DayOf(date));
        return true;
    }
    // The wait begins before Make is called, because its callback needs the ticket and may run at
    // once.
    const int ticket = controller.BeginLevelWait();
    engine::Ref<DailyPuzzles> self(this);
    Make(date, [self, date, ticket](bool made) {
        // The wait is ended before the result is looked at, so a failed puzzle closes it too. If
        // the controller does not accept the ticket, nothing opens and no screen is changed.
        if (!self || !self->game || !self->game->EndLevelWait(ticket)) return;
        if (!made) {
            engine::Log::Error("[DailyPuzzles] The daily puzzle of " + date.Iso() +
                               " cannot be made; back to the home screen");
            Require(ScreenManager::Instance(), "screen manager").Home();
            return;
        }
        self->Start(self->DayOf(date));
    });
    return true;
}

void DailyPuzzles::Start(Day& day) {
    GameController& controller = Require(game, "game controller");
    // Having contents is not the same as being playable, so this is tested even for a puzzle that
    // was made successfully.
    if (!day.level.IsPlayable()) {
        engine::Log::Error("[DailyPuzzles] The daily puzzle of " + day.date.Iso() +
                           " cannot be played: " + day.level.Problem());
        Require(ScreenManager::Instance(), "screen manager").Home();
        return;
    }
    std::shared_ptr<LevelSaveData> record;
    for (Progress& p : progress) {
        if (p.date != day.date) continue;
        // Progress kept for another puzzle of the day (the word lists changed since) starts afresh.
        std::string misfit = p.levelId == day.level.Id() ? p.record->FitToLevel(day.level) : "another puzzle";
        if (misfit.empty()) {
            record = p.record;
        } else {
            engine::Log::Warning("[DailyPuzzles] The saved progress of the daily puzzle of " + day.date.Iso() +
                                 " does not fit it (" + misfit + "); it starts afresh");
        }
        // A date has at most one entry in the list, since Start and Load both drop the old one
        // before adding another.
        break;
    }
    if (!record) {
        // Removes a record that did not fit as well, so the new one does not end up behind it in
        // the list, where the date searches would stop at the old one.
        DropProgress(day.date);
        record = std::make_shared<LevelSaveData>(day.level);
        progress.push_back(Progress{day.date, day.level.Id(), record});
    }
    // The active level is given the addresses of look and of the day's theme and level, which must
    // therefore outlive it; this is why day entries are kept and not rebuilt.
    auto level = std::make_shared<ActiveLevel>(&look, &day.theme, &day.level);
    // The record is shared with the progress list: what play changes in it is what Save writes and
    // FoundWords counts.
    level->levelSaveData = record;
    Analytics().LogEventWith("daily_started", "user_action", look.packName + "/daily_started/" + day.date.Iso());
    controller.StartPreparedLevel(std::move(level));
}

void DailyPuzzles::DropProgress(CalendarDate date) {
    // Only the list's share of the record is released. A level still being played keeps its own
    // share, so CompleteDaily can drop the entry while the level lives on.
    progress.erase(
        std::remove_if(progress.begin(), progress.end(), [date](const Progress& p) { return p.date == date; }),
        progress.end());
}

void DailyPuzzles::CompleteDaily(ActiveLevel& level) {
    const std::optional<CalendarDate> date = DateOf(*level.levelData);
    if (!date) throw std::logic_error("[DailyPuzzles] The level is no daily puzzle");
    GameController& controller = Require(game, "game controller");
    engine::Log::Info("[DailyPuzzles] The daily puzzle of " + date->Iso() + " is solved");
    Analytics().LogEventWith("daily_completed", "user_action", look.packName + "/daily_completed/" + date->Iso());

    DailyCompleteValues values;
    // The popup opens after a delay, so its values must own the level and not refer to the
    // argument. The controller's own pointer is shared when it is the same level; otherwise a copy
    // is made.
    values.level = controller.CurrentActiveLevel() == &level ? controller.currentActiveLevel
                                                             : std::make_shared<ActiveLevel>(level);
    values.date = *date;
    values.title = level.categoryInfo ? level.categoryInfo->displayName : std::string();
    // Read before the day is marked as solved below; after that, a first solve would look like a
    // replay and pay nothing.
    values.replay = IsSolved(*date);
    const int extra = level.levelSaveData ? level.levelSaveData->extraWords : 0;
    // The day's line in the history of play, with the time and the hints its tally kept.
    if (level.levelSaveData) {
        // The tally is read before Drop is called for the same id. Without a tally the history
        // line gets 0 seconds and 0 hints.
        const PlayRecord::Tally* tally = controller.Play().Find(level.levelData->Id());
        controller.History().RecordDaily(
            static_cast<int>(date->Days()),
            PuzzlePlay::Of(*level.levelSaveData, tally ? tally->seconds : 0, tally ? tally->hints : 0));
        controller.Play().Drop(level.levelData->Id());
    }
    DropProgress(*date);
    if (!values.replay) {
        const CalendarDate today = Today();
        // The day of the solve decides, not the day of the start: a puzzle opened just before
        // midnight UTC and finished just after it is marked false, leaves the streak alone and
        // still pays the prize.
        values.onTheDay = *date == today;
        solved[date->Days()] = values.onTheDay;
        if (values.onTheDay) streak.CountSolve(today);
        // Paid now; the popup shows the coins flying in.
        CoinEconomy& economy = controller.Economy();
        values.prize = prize;
        // Prize and extra words are credited separately so the popup has a before and after amount
        // for both. Extra words ask for one coin each, so 3 of them request 3 coins on top of the
        // prize. On a replay these fields keep their zeros.
        const CoinChange paid = economy.Credit(prize, CoinReason::CategoryPrize);
        values.coinsBeforePrize = paid.before;
        values.coinsAfterPrize = paid.after;
        if (extra > 0) {
            values.extraCoins = extra;
            const CoinChange bonus = economy.Credit(extra, CoinReason::ExtraWords);
            values.coinsBeforeExtra = bonus.before;
            values.coinsAfterExtra = bonus.after;
        }
    }
    // Taken after CountSolve, so the run shown includes today's solve, and outside the branch, so
    // a replay shows the present streak too.
    values.streak = CurrentStreak();
    values.bestStreak = BestStreak();
    // In the same write as the last word found.
    controller.RequestSave();
    // Listeners are called once the day, streak and coins are up to date. This happens on a replay
    // as well, although nothing was solved anew.
    OnChanged.Invoke();
    StartRoutine(ShowCompletePopup(std::move(values)));
}

// The values are taken by copy because the routine is suspended during the wait: its frame keeps
// them, whereas a reference to the caller's would be dangling when it resumes.
engine::Routine DailyPuzzles::ShowCompletePopup(DailyCompleteValues values) {
    co_await engine::Wait(0.5f);
    engine::Ref<DailyPuzzles> self(this);
    auto onClosed = [self](bool cancelled, const std::optional<Tallowcraft::PopupValues>& outData) {
        // The popup can close after this object is gone; the reference then tests false and the
        // answer is dropped.
        if (self) self->OnCompletePopupClosed(cancelled, outData);
    };
    Require(PopupManager::Instance(), "popup manager").Show(kPopupId, values.Pack(), onClosed);
}

void DailyPuzzles::OnCompletePopupClosed(bool cancelled, const std::optional<Tallowcraft::PopupValues>& outData) {
    ScreenManager& screens = Require(ScreenManager::Instance(), "screen manager");
    const std::optional<Tallowcraft::PopupAnswer> answer = Tallowcraft::PopupAnswer::Unpack(cancelled, outData);
    if (answer && answer->action == DailyCompleteValues::CalendarAction) {
        // The solved puzzle is left behind: back from the calendar is the day's card.
        screens.BackTo("daily");
        screens.Show("calendar");
    } else {
        // Reached for any answer other than the calendar, including none at all, so closing the
        // popup does not leave the player on the solved puzzle.
        screens.Back();
    }
}

// ---------------------------------------------------------------------------------------------
// The record
// ---------------------------------------------------------------------------------------------

SaveMap DailyPuzzles::Save() {
    // [date, 1 when solved on its own day]: compact, and in the order of the calendar.
    SaveList solvedList;
    solvedList.reserve(solved.size());
    for (const auto& [day, onTheDay] : solved) {
        solvedList.push_back(SaveList{CalendarDate::FromDays(day).Iso(), onTheDay ? 1 : 0});
    }
    SaveMap streakMap(3);
    streakMap.Add("day", streak.LastDay() ? streak.LastDay()->Iso() : std::string());
    streakMap.Add("count", streak.Count());
    streakMap.Add("best", streak.Best());
    SaveList started;
    started.reserve(progress.size());
    for (const Progress& p : progress) {
        SaveMap entry(3);
        entry.Add("date", p.date.Iso());
        entry.Add("id", p.levelId);
        Tallowcraft::SaveRawJson data;
        // The record writes its own JSON text, which is placed in the entry as it stands; Load
        // passes the same node to LevelSaveData::Restore.
        p.record->AppendJson(data.text);
        entry.Add("data", std::move(data));
        started.emplace_back(std::move(entry));
    }
    SaveMap map(4);
    map.Add("version", kVersion);
    map.Add("solved", std::move(solvedList));
    map.Add("streak", std::move(streakMap));
    // This key holds the progress list, not the member named days, whose puzzles are made again
    // from their dates.
    map.Add("days", std::move(started));
    return map;
}

void DailyPuzzles::Load() {
    using Kind = Tallowcraft::RecordShape::Kind;
    // A record of another shape (damaged, or written by something else) reads as none: no day
    // solved and no streak, while the save's other records are read as they are.
    static const Tallowcraft::RecordShape kShape{
        {"version", Kind::Number}, {"solved", Kind::List}, {"streak", Kind::Object}, {"days", Kind::List}};
    const JsonNode record = Tallowcraft::SaveManager::Instance()->LoadSave(*this, kShape);
    // With no record to read, the members keep their defaults: nothing solved, no progress, no
    // streak.
    if (!record.Exists()) return;
    // What cannot be read is skipped with a line in the log: a damaged entry costs that day only.
    for (const JsonNode& entry : record["solved"].AsArray()) {
        const std::optional<CalendarDate> day = CalendarDate::ParseIso(entry[0].AsString());
        if (!day) {
            engine::Log::Warning("[DailyPuzzles] A solved day that is no date is left out: " + entry[0].AsString());
            continue;
        }
        // Any number but 1 reads as solved on a later day. If a date appears twice, the later
        // entry wins.
        solved[day->Days()] = entry[1].AsInt() == 1;
    }
    const JsonNode streakJson = record["streak"];
    const std::optional<CalendarDate> last = CalendarDate::ParseIso(streakJson["day"].AsString());
    // Negative numbers become 0 here and DailyStreak puts the rest in order: a valid day with
    // count 0 and best 0 gives 1 and 1, while no day with count 5 and best 7 gives 0 and 7.
    streak = DailyStreak(last, std::max(0, streakJson["count"].AsInt()), std::max(0, streakJson["best"].AsInt()));
    for (const JsonNode& entry : record["days"].AsArray()) {
        const std::optional<CalendarDate> day = CalendarDate::ParseIso(entry["date"].AsString());
        const JsonNode data = entry["data"];
        // Set beforehand for the case where the date does not parse, since Restore is then not
        // called and cannot give a reason.
        std::string problem = "its date cannot be read";
        std::shared_ptr<LevelSaveData> saved = day ? LevelSaveData::Restore(data, problem) : nullptr;
        if (!saved) {
            engine::Log::Error("[DailyPuzzles] The saved progress of a daily puzzle cannot be read (" + problem +
                               "); that day starts afresh");
            continue;
        }
        DropProgress(*day);
        // The puzzle is not made while loading, so whether the record fits it is left to Start,
        // which compares this id with the made level's.
        progress.push_back(Progress{*day, entry["id"].AsString(), std::move(saved)});
    }
}

}  // namespace Lexiweave
