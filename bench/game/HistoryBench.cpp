// The history of play's costs: recording a line when the history holds a year of busy play (the
// whole file goes through the atomic writer with its fsyncs, at every finished puzzle), reading
// it at start-up, and working out the statistics screen's figures from it.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/io/File.h"
#include "game/puzzle/PlayHistory.h"
#include "game/puzzle/PlayStatistics.h"

using namespace Lexiweave;

namespace {

constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;
constexpr int kToday = 19675;  // 2023-11-14

// `lines` finished puzzles spread over the year before today, as the file would hold them.
std::string HistoryOf(std::size_t lines) {
    std::mt19937 rng(7);
    std::vector<PlayLine> out(lines);
    PlayTotals totals;
    for (std::size_t i = 0; i < lines; ++i) {
        PlayLine& l = out[i];
        l.day = kToday - 364 + static_cast<int>(i * 365 / std::max<std::size_t>(lines, 1));
        l.level = static_cast<int>(i) + 1;
        l.pack = static_cast<int>(i / 300) % 12;
        l.play.seconds = 30 + static_cast<int>(rng() % 300);
        l.play.words = 5 + static_cast<int>(rng() % 6);
        l.play.bonusWords = static_cast<int>(rng() % 4);
        l.play.letters = {0, 0, 1, 3, 3, 2, 1};
        ++totals.levels;
    }
    return PlayHistory::Format(out, totals);
}

struct Folder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("lexi_history_bench_" + std::to_string(::getpid()));
    Folder() { std::filesystem::create_directories(path); }
    ~Folder() { std::filesystem::remove_all(path); }
    std::string File() const { return (path / PlayHistory::kFileName).string(); }
};

void BM_RecordALineAfterAYear(benchmark::State& state) {
    Folder folder;
    const std::string text = HistoryOf(static_cast<std::size_t>(state.range(0)));
    engine::File::WriteAllText(folder.File(), text);
    PlayHistory history(folder.File());
    history.wallClock = [] { return kToday * kDayMs; };
    history.Load();
    PuzzlePlay play;
    play.seconds = 60;
    play.words = 6;
    play.letters = {0, 0, 0, 3, 3};
    for (auto _ : state) history.RecordLevel(1, 0, play);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
// A puzzle every half hour of the waking day for a year, and the most the file may hold.
BENCHMARK(BM_RecordALineAfterAYear)
    ->Arg(3650)
    ->Arg(static_cast<int>(PlayHistory::kMaxLines))
    ->Unit(benchmark::kMillisecond);

void BM_LoadAYear(benchmark::State& state) {
    Folder folder;
    engine::File::WriteAllText(folder.File(), HistoryOf(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) {
        PlayHistory history(folder.File());
        history.Load();
        benchmark::DoNotOptimize(history.Lines().size());
    }
}
BENCHMARK(BM_LoadAYear)->Arg(3650)->Arg(static_cast<int>(PlayHistory::kMaxLines))->Unit(benchmark::kMillisecond);

void BM_StatisticsFigures(benchmark::State& state) {
    PlayTotals totals;
    const std::vector<PlayLine> lines = PlayHistory::Parse(HistoryOf(PlayHistory::kMaxLines), totals);
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlayStatistics::LevelsPerDay(lines, kToday, 30));
        benchmark::DoNotOptimize(PlayStatistics::TimesByPack(lines));
        benchmark::DoNotOptimize(PlayStatistics::StreakCalendar(lines, kToday, 16));
        benchmark::DoNotOptimize(PlayStatistics::LettersPerWord(lines));
    }
}
BENCHMARK(BM_StatisticsFigures)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
