#pragma once
// The levels the game makes while it runs: the daily puzzle of each day, and the levels past the
// last shipped one. Each follows from its date or its level number alone, through the generator
// and the content rules of the shipped levels, so every player gets the same puzzle on every run
// and machine. Making one takes a few milliseconds, so callers run it off the frame.
//
// The const operations only read the ranked word list: any number of threads may use one
// factory at once.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/content/CalendarDate.h"
#include "game/content/DifficultyCurve.h"
#include "game/content/RankedWords.h"

namespace Lexiweave {

class PuzzleFactory {
public:
    // The first day with a daily puzzle: the calendar's archive begins here.
    static CalendarDate FirstDaily();
    // The daily puzzles' series and the levels' past the shipped ones, for Cycle.
    static constexpr std::uint64_t kDailyWheels = 0x6461696C79ull;
    static constexpr std::uint64_t kDailyThemes = 0x7468656D65ull;
    static constexpr std::uint64_t kEndlessWheels = 0x656E646C657373ull;

    explicit PuzzleFactory(std::shared_ptr<const RankedWords> words);

    // The text of the daily puzzle's level file (its id "daily-YYYYMMDD-..."), or none with the
    // reason in error when no level of its shape can be made.
    std::optional<std::string> Daily(CalendarDate date, std::string& error) const;
    // Game level gameLevel (1-based over the whole game), past lastShipped, the last level the
    // game ships (its id "endless-N-...").
    std::optional<std::string> Endless(int gameLevel, int lastShipped, std::string& error) const;

    // A weekday asks what the curve asks in the middle of the game (six letters); the weekend a
    // little more: seven letters and a fuller board. Always a crossword.
    static LevelShape DailyShape(CalendarDate date);
    // The curve's shape at the level, which past its end stays at the hardest pack's; one level
    // in ten is a word list, counted from the first made level.
    static LevelShape EndlessShape(int gameLevel, int lastShipped);

    // The index-th element (0-based) of a series that visits all `count` elements once, in an
    // order shuffled anew for each round, before any comes again: puzzles in a row do not repeat
    // a wheel or a theme. count must be at least 1.
    static std::int64_t Cycle(std::uint64_t series, std::int64_t index, std::int64_t count);

    const RankedWords& Words() const { return *words; }

private:
    struct Wheel {
        std::string word;
        // The plain and common words it spells, itself included.
        int knownWords = 0;
    };

    // The wheel word tried first for the index-th puzzle of a series of levels of the shape's
    // length: one of the wheels that spell enough known words for a level of fewestWords, so that
    // it seldom fails (the generator then chooses itself). Empty when no wheel qualifies.
    std::string WheelFor(const LevelShape& shape, int fewestWords, std::uint64_t series, std::int64_t index) const;
    std::optional<std::string> Make(const LevelShape& shape, int fewestWords, const std::string& idPrefix,
                                    std::uint64_t seed, std::uint64_t series, std::int64_t index,
                                    std::string& error) const;

    std::shared_ptr<const RankedWords> words;
    // Words of their own that are plain or common, by length, in the list's order: the wheels a
    // level may turn.
    std::vector<std::vector<Wheel>> wheels;
};

}  // namespace Lexiweave
