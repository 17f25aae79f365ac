// How long a definition card waits for its data: one lookup in the shipped definitions file
// (target: well under a millisecond), per kind of word, and opening the file.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "framework/definitions/DefinitionStore.h"

using Lexiweave::DefinitionStore;

namespace {

const std::string kPath = std::string(LEXIWEAVE_RESOURCES_DIR) + "/" + DefinitionStore::kResourceName;

DefinitionStore& Store() {
    static DefinitionStore store(kPath);
    return store;
}

void LookupWord(benchmark::State& state, const char* word) {
    DefinitionStore& store = Store();
    if (!store.IsOpen()) {
        state.SkipWithError(store.LastError().c_str());
        return;
    }
    size_t senses = 0;
    for (auto _ : state) {
        auto d = store.Lookup(word);
        senses = 0;
        for (const auto& g : d.groups) senses += g.senses.size();
        benchmark::DoNotOptimize(d);
    }
    state.counters["senses"] = static_cast<double>(senses);
}

// A plain noun, inflections through the suffix rules and the exception lists, the words with the
// most senses in the file, and words with no entry.
BENCHMARK_CAPTURE(LookupWord, goat, "goat")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LookupWord, GOATS, "GOATS")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LookupWord, ran, "ran")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LookupWord, bigger, "bigger")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LookupWord, glasses, "glasses")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LookupWord, run, "run")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LookupWord, set, "set")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LookupWord, breaks, "breaks")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LookupWord, its, "its")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LookupWord, zymoses, "zymoses")->Unit(benchmark::kMicrosecond);

// Every 97th word of the dictionary in turn: the cost of the words players actually find.
void LookupDictionarySample(benchmark::State& state) {
    DefinitionStore& store = Store();
    std::vector<std::string> words;
    std::ifstream in(std::string(LEXIWEAVE_RESOURCES_DIR) + "/words.txt");
    size_t n = 0;
    for (std::string line; std::getline(in, line);) {
        if (n++ % 97 == 0) words.push_back(line);
    }
    if (!store.IsOpen() || words.empty()) {
        state.SkipWithError("no definitions file or dictionary");
        return;
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.Lookup(words[i]));
        i = (i + 1) % words.size();
    }
    state.counters["words"] = static_cast<double>(words.size());
}
BENCHMARK(LookupDictionarySample)->Unit(benchmark::kMicrosecond);

// Opening the file and preparing the lookup, as the first card of a run does.
void OpenStore(benchmark::State& state) {
    for (auto _ : state) {
        DefinitionStore store(kPath);
        if (!store.IsOpen()) {
            state.SkipWithError(store.LastError().c_str());
            return;
        }
        benchmark::DoNotOptimize(store.Lookup("goat"));
    }
}
BENCHMARK(OpenStore)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
