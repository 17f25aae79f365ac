// How long the content tools take: checking all shipped content (a designer runs it after each
// edit; it should stay well under two seconds) and generating the whole game; and how long the
// game takes to make a level of its own while it runs (a daily puzzle, a level past the last
// shipped one).
#include <benchmark/benchmark.h>

#include "contentcheck/ContentCheck.h"
#include "game/content/DifficultyCurve.h"
#include "game/content/LevelGenerator.h"
#include "game/content/LevelRng.h"
#include "game/content/PuzzleFactory.h"
#include "game/content/RankedWords.h"
#include "levelgen/GamePlan.h"
#include "levelgen/Generator.h"

using namespace ContentTools;

namespace {

// Everything the command does: load the word lists, read and check every file.
void BM_CheckAllShippedContent(benchmark::State& state) {
    int levels = 0;
    for (auto _ : state) {
        std::string error;
        auto lexicon = LoadLexicon(LexiconFiles::Defaults(), error);
        if (!lexicon) {
            state.SkipWithError(error.c_str());
            return;
        }
        auto report = CheckContent(DirectoryReader(LEXIWEAVE_RESOURCES_DIR), *lexicon);
        if (!report.issues.empty()) {
            state.SkipWithError(report.issues.front().ToString().c_str());
            return;
        }
        levels = report.levelCount;
    }
    state.counters["levels"] = levels;
}
BENCHMARK(BM_CheckAllShippedContent)->Unit(benchmark::kMillisecond);

// All 970 levels from the committed vocabulary (reading the system word lists comes on top;
// levelgen reports its total).
void BM_GenerateWholeGame(benchmark::State& state) {
    std::string error;
    auto lexicon = LoadLexicon(LexiconFiles::Defaults(), error);
    auto dictText = ReadTextFile(std::string(LEXIWEAVE_RESOURCES_DIR) + "/words.txt");
    if (!lexicon || !dictText) {
        state.SkipWithError("cannot read the committed word lists");
        return;
    }
    std::vector<Issue> ignored;
    const auto dictionary = CheckDictionaryText(*dictText, *lexicon, ignored);
    int levels = 0;
    for (auto _ : state) {
        auto content = GenerateContent(GamePacks(), *lexicon, dictionary, GeneratorOptions{}, error);
        if (!content) {
            state.SkipWithError(error.c_str());
            return;
        }
        levels = content->levelCount;
    }
    state.counters["levels"] = levels;
}
BENCHMARK(BM_GenerateWholeGame)->Unit(benchmark::kMillisecond)->Iterations(3);

// One level as the game makes it at run time (a daily puzzle, a level past the last shipped
// one): a fresh generator over the shipped ranked list, then the level of that number, with a
// new seed each time. Reading targets.txt is timed apart.
void BM_ReadRankedWords(benchmark::State& state) {
    auto text = ReadTextFile(std::string(LEXIWEAVE_RESOURCES_DIR) + "/targets.txt");
    if (!text) {
        state.SkipWithError("cannot read targets.txt");
        return;
    }
    for (auto _ : state) {
        std::string error;
        auto ranked = Lexiweave::RankedWords::Parse(*text, error);
        benchmark::DoNotOptimize(ranked);
    }
}
BENCHMARK(BM_ReadRankedWords)->Unit(benchmark::kMillisecond);

// The shipped ranked list, read and parsed; none when it cannot be.
std::shared_ptr<const Lexiweave::RankedWords> ShippedRanked() {
    auto text = ReadTextFile(std::string(LEXIWEAVE_RESOURCES_DIR) + "/targets.txt");
    std::string error;
    auto ranked = text ? Lexiweave::RankedWords::Parse(*text, error) : std::nullopt;
    return ranked ? std::make_shared<const Lexiweave::RankedWords>(std::move(*ranked)) : nullptr;
}

void BM_GenerateOneLevelAtRunTime(benchmark::State& state) {
    const auto ranked = ShippedRanked();
    if (!ranked) {
        state.SkipWithError("cannot read targets.txt");
        return;
    }
    std::string error;
    const int level = static_cast<int>(state.range(0));
    uint64_t seed = 1;
    for (auto _ : state) {
        Lexiweave::LevelGenerator generator(*ranked);
        Lexiweave::LevelRng rng(Lexiweave::LevelRng::Mix(seed++, static_cast<uint64_t>(level)));
        auto made = generator.Make(Lexiweave::DifficultyCurve::ShapeFor(level, 1), "bench", rng, error);
        if (!made) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(made);
    }
}
BENCHMARK(BM_GenerateOneLevelAtRunTime)->Arg(15)->Arg(300)->Arg(970)->Arg(100000)->Unit(benchmark::kMillisecond);

// What the game makes while it runs, as it makes it: one factory for the run (built once, on a
// worker, from the ranked list), then each puzzle on its own. A puzzle must take well under 20 ms.
void BM_BuildPuzzleFactory(benchmark::State& state) {
    auto ranked = ShippedRanked();
    if (!ranked) {
        state.SkipWithError("cannot read targets.txt");
        return;
    }
    for (auto _ : state) {
        Lexiweave::PuzzleFactory factory(ranked);
        benchmark::DoNotOptimize(factory);
    }
}
BENCHMARK(BM_BuildPuzzleFactory)->Unit(benchmark::kMillisecond);

// A new day for each iteration, weekdays and weekends alike.
void BM_DailyPuzzle(benchmark::State& state) {
    auto ranked = ShippedRanked();
    if (!ranked) {
        state.SkipWithError("cannot read targets.txt");
        return;
    }
    const Lexiweave::PuzzleFactory factory(ranked);
    Lexiweave::CalendarDate day = *Lexiweave::CalendarDate::FromYmd(2024, 1, 1);
    for (auto _ : state) {
        std::string error;
        auto made = factory.Daily(day, error);
        if (!made) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(made);
        day = day.Plus(1);
    }
}
BENCHMARK(BM_DailyPuzzle)->Unit(benchmark::kMillisecond);

// The next level for each iteration, from the level given on.
void BM_EndlessLevel(benchmark::State& state) {
    auto ranked = ShippedRanked();
    if (!ranked) {
        state.SkipWithError("cannot read targets.txt");
        return;
    }
    const Lexiweave::PuzzleFactory factory(ranked);
    int level = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::string error;
        auto made = factory.Endless(level++, 970, error);
        if (!made) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(made);
    }
}
BENCHMARK(BM_EndlessLevel)->Arg(971)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
