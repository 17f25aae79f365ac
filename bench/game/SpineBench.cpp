// The puzzle spine's speed goals: the dictionary load against a plain reference loop, the word
// judgement of one swipe, and a save of a large record through the atomic writer.

#include <benchmark/benchmark.h>

#include <fstream>
#include <random>
#include <sstream>
#include <thread>
#include <unordered_set>

#include "engine/io/File.h"
#include "framework/audio/SoundManagerTav.h"
#include "framework/foundation/SaveManager.h"
#include "game/puzzle/LoadExtraWordsWorker.h"
#include "kit/GameWorld.h"

using namespace lexitest;

namespace {

// The shipped dictionary, or a generated one of similar size while it has not landed.
const std::string& WordFilePath() {
    static const std::string path = [] {
        std::string shipped = std::string(LEXIWEAVE_RESOURCES_DIR) + "/words.txt";
        if (std::filesystem::exists(shipped)) return shipped;
        std::string generated = (std::filesystem::temp_directory_path() / "lexi_bench_words.txt").string();
        std::mt19937 rng(42);
        std::ofstream out(generated, std::ios::binary);
        for (int i = 0; i < 120000; ++i) {
            int length = 3 + static_cast<int>(rng() % 8);
            std::string word;
            for (int k = 0; k < length; ++k) word.push_back(static_cast<char>('a' + rng() % 26));
            out << word << '\n';
        }
        return generated;
    }();
    return path;
}

void BM_DictionaryReference(benchmark::State& state) {
    for (auto _ : state) {
        std::string text = *engine::File::ReadAllText(WordFilePath());
        std::unordered_set<std::string> words;
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            words.insert(text.substr(start, end - start));
            start = end + 1;
        }
        benchmark::DoNotOptimize(words.size());
        // Freeing the set is not part of the load (the game keeps it for the whole run).
        state.PauseTiming();
        words = {};
        text = {};
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DictionaryReference)->Unit(benchmark::kMillisecond);

// As the game does it: the text is read, the worker runs on the workers, the set is taken.
void BM_DictionaryWorker(benchmark::State& state) {
    for (auto _ : state) {
        auto worker = std::make_shared<LoadExtraWordsWorker>();
        worker->wordFileContents = *engine::File::ReadAllText(WordFilePath());
        worker->StartWorker();
        while (!worker->Stopped()) std::this_thread::yield();
        worker->Join();
        Lexiweave::WordSet words = std::move(worker->allWords);
        benchmark::DoNotOptimize(words.size());
        state.PauseTiming();
        words = {};
        worker.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DictionaryWorker)->Unit(benchmark::kMillisecond);

// The worker's own steps on the calling thread: what the load costs without the thread.
void BM_DictionaryWorkerInline(benchmark::State& state) {
    for (auto _ : state) {
        LoadExtraWordsWorker worker;
        worker.wordFileContents = *engine::File::ReadAllText(WordFilePath());
        worker.Run();
        benchmark::DoNotOptimize(worker.allWords.size());
        state.PauseTiming();
        worker.allWords = {};
        worker.wordFileContents = {};
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DictionaryWorkerInline)->Unit(benchmark::kMillisecond);

// A list level of 40 words; the boards are detached so that only the judgement is timed.
struct SwipeWorld {
    GameWorld w;
    std::vector<std::string> targets;
    SwipeWorld() {
        engine::Log::SetStderrEnabled(false);
        for (int i = 0; i < 40; ++i) {
            std::string word = "W";
            for (int k = i; k > 0; k /= 26) word.push_back(static_cast<char>('A' + k % 26));
            word += "ZZ";
            targets.push_back(word);
        }
        w.packs = {Pack("P", {Category("c", {ListLevel("l", "ABCDEFG", targets)})})};
        w.Start();
        w.Step(0.0);
        w.WaitForDictionary();
        w.gc->StartLevel(1);
        w.gc->wordBoardList = nullptr;
        w.gc->wordBoardGrid = nullptr;
        w.log->Sink().Clear();
    }
};

// Half a second of frames after each word, as between a player's swipes, untimed: the routines
// and animations a word starts run and end, so they do not pile up over the iterations.
void FramesBetweenWords(benchmark::State& state, SwipeWorld& world) {
    state.PauseTiming();
    for (int i = 0; i < 30; ++i) world.w.eng->StepFixed(1.0 / 60.0);
    if (SoundManagerTav::PlayedIds().size() > 100000) SoundManagerTav::ClearPlayedIds();
    state.ResumeTiming();
}

void BM_OnWordSelectedWrong(benchmark::State& state) {
    SwipeWorld world;
    std::size_t routines = 0;
    for (auto _ : state) {
        world.w.Spell("QQQQQ");
        FramesBetweenWords(state, world);
        routines = std::max(routines, world.w.eng->Routines().Count());
    }
    state.counters["max_routines"] = static_cast<double>(routines);
}
BENCHMARK(BM_OnWordSelectedWrong)->Unit(benchmark::kMicrosecond);

void BM_OnWordSelectedTarget(benchmark::State& state) {
    SwipeWorld world;
    auto& found = world.w.Record().foundWords;
    const std::string word = world.targets[20];
    std::size_t routines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        found.clear();
        state.ResumeTiming();
        world.w.Spell(word);
        FramesBetweenWords(state, world);
        routines = std::max(routines, world.w.eng->Routines().Count());
    }
    state.counters["max_routines"] = static_cast<double>(routines);
}
BENCHMARK(BM_OnWordSelectedTarget)->Unit(benchmark::kMicrosecond);

// state.range(1) started grid levels (200, or 969: every level but one of the shipped game) of
// 8 words on a 10 x 10 board, with some progress each. range(0): 0 the whole save, 1 the text
// only, 2 the controller's record tree only, 3 the atomic write of a text of that size only.
void BM_SaveWithStartedLevels(benchmark::State& state) {
    GameWorld w;
    engine::Log::SetStderrEnabled(false);
    std::vector<std::string> levels;
    const int started = static_cast<int>(state.range(1));
    for (int i = 0; i < started; ++i) {
        std::vector<W> words;
        for (int k = 0; k < 8; ++k) {
            std::string word = "WORD" + std::string(1, static_cast<char>('A' + k));
            words.push_back({word, k, 0, false});
        }
        levels.push_back(GridLevel("level-" + std::to_string(i), "ABCDEFG", 10, 10, words));
    }
    w.packs = {Pack("P", {Category("c", levels)})};
    w.Start();
    for (int i = 1; i <= started; ++i) {
        w.gc->StartLevel(i);
        w.Record().foundWords.push_back("WORDA");
        w.Record().FindHintFlags("WORDB")->at(1) = true;
    }
    auto* manager = Tallowcraft::SaveManager::Instance();
    manager->Save();
    state.counters["bytes"] = static_cast<double>(w.SaveText().size());
    if (state.range(0) == 0) {
        for (auto _ : state) manager->Save();
    } else if (state.range(0) == 1) {
        // The same record without the disk: how much of a save is building the text.
        for (auto _ : state) benchmark::DoNotOptimize(manager->BuildSaveText());
    } else if (state.range(0) == 3) {
        // Only the atomic write of a text of this size.
        const std::string text = w.SaveText();
        for (auto _ : state) engine::File::WriteAllText(w.DataFile("probe.json"), text);
    } else {
        // Only the controller's record tree.
        for (auto _ : state) benchmark::DoNotOptimize(w.gc->Save());
    }
}
BENCHMARK(BM_SaveWithStartedLevels)->ArgsProduct({{0, 1, 2, 3}, {200, 969}})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
