#include "game/content/PuzzleFactory.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <set>

#include "game/content/LevelGenerator.h"
#include "game/content/LevelRng.h"

namespace Lexiweave {

namespace {

// The curve's averages at a level as one crossword: what the level numbers around it ask.
LevelShape CurveAverageAt(int gameLevel) {
    LevelShape shape;
    shape.letterCount = std::clamp(DifficultyCurve::LettersAt(gameLevel) / 100, 3, LevelGenerator::kMaxLetters);
    shape.wantWords = std::max(2, DifficultyCurve::WordsAt(gameLevel) / 100);
    shape.minWords = std::max(3, shape.wantWords - 2);
    shape.maxRarer = DifficultyCurve::RarerPercentAt(gameLevel) * DifficultyCurve::WordsAt(gameLevel) / 10000;
    shape.maxGridSide = std::min(LevelGenerator::kMaxGridSide, shape.letterCount + 3);
    return shape;
}

// The word-list shape of the curve at a level: what the one level in ten asks.
LevelShape ListShapeAt(int gameLevel) {
    // Pack level 6 is a list wherever the teaching levels are past.
    return DifficultyCurve::ShapeFor(std::max(gameLevel, DifficultyCurve::kTeachingLevels + 1), 6);
}

// Levels of the curve whose averages make the daily puzzles: six letters and eight words in the
// week, seven letters and ten words at the weekend.
constexpr int kWeekdayLevel = 480;
constexpr int kWeekendLevel = 810;

}  // namespace

CalendarDate PuzzleFactory::FirstDaily() { return *CalendarDate::FromYmd(2023, 1, 1); }

PuzzleFactory::PuzzleFactory(std::shared_ptr<const RankedWords> rankedWords)
    : words(std::move(rankedWords)), wheels(LevelGenerator::kMaxLetters + 1) {
    const auto& all = words->Words();
    std::set<std::string> keys;
    for (const RankedWord& w : all) {
        if (w.word.size() > static_cast<std::size_t>(LevelGenerator::kMaxLetters)) continue;
        if (!w.baseForm || RankedWords::TierOf(w.commonness) == WordTier::Rarer) continue;
        std::string letters = w.word;
        std::sort(letters.begin(), letters.end());
        // Anagrams turn the same wheel: one of them stands for all.
        if (!keys.insert(letters).second) continue;
        // The known words the wheel spells: every sub-multiset of its letters, as a sorted key.
        int known = 0;
        std::string key;
        auto walk = [&](auto&& self, std::size_t at) -> void {
            if (at == letters.size()) {
                if (key.size() < 3) return;
                for (int index : words->WithLetters(key)) {
                    known += RankedWords::TierOf(all[static_cast<std::size_t>(index)].commonness) != WordTier::Rarer;
                }
                return;
            }
            // Each run of a repeated letter is taken 0 to n times, so no key is walked twice.
            std::size_t end = at;
            while (end < letters.size() && letters[end] == letters[at]) ++end;
            const std::size_t mark = key.size();
            for (std::size_t n = 0; n <= end - at; ++n) {
                if (n > 0) key += letters[at];
                self(self, end);
            }
            key.resize(mark);
        };
        walk(walk, 0);
        wheels[w.word.size()].push_back(Wheel{w.word, known});
    }
}

std::int64_t PuzzleFactory::Cycle(std::uint64_t series, std::int64_t index, std::int64_t count) {
    const std::int64_t round = index >= 0 ? index / count : (index - count + 1) / count;
    const std::int64_t position = index - round * count;
    std::vector<std::int64_t> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    LevelRng rng(LevelRng::Mix(series, static_cast<std::uint64_t>(round)));
    for (std::size_t i = order.size() - 1; i > 0; --i) {
        std::swap(order[i], order[rng.Below(static_cast<std::uint32_t>(i + 1))]);
    }
    return order[static_cast<std::size_t>(position)];
}

std::string PuzzleFactory::WheelFor(const LevelShape& shape, int fewestWords, std::uint64_t series,
                                    std::int64_t index) const {
    if (shape.letterCount < 0 || shape.letterCount >= static_cast<int>(wheels.size())) return "";
    // Two words to spare over the fewest the level takes: a crossword seldom places them all.
    const int need = fewestWords + 2;
    std::vector<const std::string*> list;
    for (const Wheel& w : wheels[static_cast<std::size_t>(shape.letterCount)]) {
        if (w.knownWords >= need) list.push_back(&w.word);
    }
    if (list.empty()) return "";
    // A series of its own for each kind of wheel list, so that each list is walked in its order.
    const std::uint64_t own = LevelRng::Mix(series, static_cast<std::uint64_t>(shape.letterCount * 64 + need));
    return *list[static_cast<std::size_t>(Cycle(own, index, static_cast<std::int64_t>(list.size())))];
}

LevelShape PuzzleFactory::DailyShape(CalendarDate date) {
    return CurveAverageAt(date.IsWeekend() ? kWeekendLevel : kWeekdayLevel);
}

LevelShape PuzzleFactory::EndlessShape(int gameLevel, int lastShipped) {
    return DifficultyCurve::ShapeFor(gameLevel, gameLevel - lastShipped);
}

std::optional<std::string> PuzzleFactory::Make(const LevelShape& shape, int fewestWords, const std::string& idPrefix,
                                               std::uint64_t seed, std::uint64_t series, std::int64_t index,
                                               std::string& error) const {
    // A generator of its own: what another level used must not decide this one.
    LevelGenerator generator(*words);
    LevelRng rng(seed);
    return generator.Make(shape, idPrefix, rng, error, {}, WheelFor(shape, fewestWords, series, index));
}

std::optional<std::string> PuzzleFactory::Daily(CalendarDate date, std::string& error) const {
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "daily-%04d%02d%02d", date.Year(), date.Month(), date.Day());
    const LevelShape shape = DailyShape(date);
    return Make(shape, shape.minWords, prefix, LevelRng::Mix(kDailyWheels, static_cast<std::uint64_t>(date.Days())),
                kDailyWheels, date.Days(), error);
}

std::optional<std::string> PuzzleFactory::Endless(int gameLevel, int lastShipped, std::string& error) const {
    // Crosswords and word lists turn wheels of one list, so that neither repeats the other's: the
    // list that a word list (the fuller of the two) can fill.
    const int fewest = std::max(EndlessShape(gameLevel, lastShipped).minWords, ListShapeAt(gameLevel).minWords);
    return Make(EndlessShape(gameLevel, lastShipped), fewest, "endless-" + std::to_string(gameLevel),
                LevelRng::Mix(kEndlessWheels, static_cast<std::uint64_t>(gameLevel)), kEndlessWheels,
                gameLevel - lastShipped - 1, error);
}

}  // namespace Lexiweave
