#pragma once
// The daily puzzle: one puzzle for each UTC day, the same for every player, which the game makes
// from the date (LevelMaker), dressed as one of the shipped categories with a title of its own
// ("Tuesday in Kyoto"). The player plays today's, or any day's before it back to the first daily
// (the archive). Progress inside a day's puzzle is kept like a level's, and the solved days and
// the streak of days solved on their own day beside it, all in a record of its own, written after
// the records a save always had, so an older save loads unchanged and starts with none.
//
// "Today" is the UTC day of the engine's wall clock, which tests set by hand; the streak's rules
// for a clock set wrong are DailyStreak's.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/foundation/CallbackList.h"
#include "framework/foundation/ISaveable.h"
#include "framework/foundation/SingletonComponent.h"
#include "framework/ui/Popup.h"
#include "game/content/ActiveLevel.h"
#include "game/content/CalendarDate.h"
#include "game/content/LevelSaveData.h"
#include "game/content/PackInfo.h"
#include "game/puzzle/DailyCompleteValues.h"
#include "game/puzzle/DailyStreak.h"

namespace Lexiweave {

class GameController;

class DailyPuzzles : public SingletonComponent<DailyPuzzles>, public ISaveable {
public:
    static constexpr const char* kSaveId = "daily_puzzles";
    static constexpr int kVersion = 1;
    static constexpr const char* kPopupId = "daily_complete";

    DailyPuzzles() = default;
    // One per game: its days are owned by it and pointed at by the level being played.
    DailyPuzzles(const DailyPuzzles&) = delete;

    // --- Scene values. ---
    engine::Ref<GameController> game;
    // The name and colour of the daily puzzles' pack.
    PackInfo look;
    // Coins for a day's puzzle solved the first time; its extra words pay on top, as a level's do.
    int prize = 25;

    // What the calendar shows for a day.
    enum class DayState {
        Closed,          // after today, or before the first daily
        Open,            // playable, not started
        Started,         // progress kept
        Solved,          // solved on a later day (from the archive)
        SolvedOnTheDay,  // solved on its own day: part of a streak
    };

    // Today, by the clock (UTC).
    static CalendarDate Today();
    static CalendarDate FirstDay();
    // The game can make daily puzzles (it has the ranked word list and a place to dress them as).
    bool Available() const;
    // Why the day's puzzle cannot be played; empty when it can.
    std::string Refusal(CalendarDate day) const;

    // The day's look (the shipped category it dresses as) with its title as the category's name.
    const CategoryInfo& ThemeOf(CalendarDate day);
    DayState StateOf(CalendarDate day) const;
    bool IsSolved(CalendarDate day) const { return solved.count(day.Days()) != 0; }
    int SolvedCount() const { return static_cast<int>(solved.size()); }
    int CurrentStreak() const { return streak.Current(Today()); }
    int BestStreak() const { return streak.Best(); }

    // Opens the day's puzzle on the game screen, after the screen's short wait when its puzzle is
    // still being made. False (and logged) when the day is refused.
    bool Play(CalendarDate day);
    // Makes the day's puzzle ahead (the daily screen shows the day).
    void Prepare(CalendarDate day);
    bool IsReady(CalendarDate day) const;
    // The puzzle's wheel letters and target words; 0 while it is still being made.
    int LetterCount(CalendarDate day) const;
    int WordCount(CalendarDate day) const;
    // Target words found so far in a day's puzzle in progress.
    int FoundWords(CalendarDate day) const;

    // For the game controller: a level that is a day's puzzle, its day, and its completion.
    bool Owns(const LevelData& level) const { return DateOf(level).has_value(); }
    std::optional<CalendarDate> DateOf(const LevelData& level) const;
    // The last word of a day's puzzle was found: the day is solved (and paid and counted the first
    // time), its progress dropped, and the daily-complete popup opens half a second later.
    void CompleteDaily(ActiveLevel& level);

    // The solved days or the streak changed.
    CallbackList<void()> OnChanged;

    std::string SaveId() const override { return kSaveId; }
    SaveMap Save() override;

    void OnCreate() override;
    void OnStart() override;
    void VisitRefs(engine::RefVisitor& v) override;

private:
    struct Day {
        CalendarDate date;
        CategoryInfo theme;
        LevelData level = LevelData::Awaiting();
    };
    struct Progress {
        CalendarDate date;
        std::string levelId;
        std::shared_ptr<LevelSaveData> record;
    };

    Day& DayOf(CalendarDate date);
    void Make(CalendarDate date, std::function<void(bool made)> done);
    void Start(Day& day);
    void Register();
    void Load();
    void DropProgress(CalendarDate date);
    engine::Routine ShowCompletePopup(DailyCompleteValues values);
    void OnCompletePopupClosed(bool cancelled, const std::optional<Tallowcraft::PopupValues>& outData);

    std::map<std::int64_t, std::unique_ptr<Day>> days;
    std::vector<Progress> progress;
    // Solved days, each with whether it was solved on its own day.
    std::map<std::int64_t, bool> solved;
    DailyStreak streak;
    bool registered = false;
};

}  // namespace Lexiweave
