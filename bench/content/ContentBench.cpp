// How long the content tools take: checking all shipped content (a designer runs it after each
// edit; it should stay well under two seconds) and generating the whole game.
#include <benchmark/benchmark.h>

#include "contentcheck/ContentCheck.h"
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

}  // namespace

BENCHMARK_MAIN();
