// Audio must not cost frames.
//  - MixerWork: the CPU time the real mixer's thread spends per output buffer while music streams
//    alone and with 8 effects overlapping, on SDL's dummy driver (which paces the callback like a device). The
//    thread's CPU clock between two consecutive buffers is all the work of one buffer; the figure
//    reported is scaled to 10 ms of audio.
//  - LoadClips: everything the game loads at start-up (the nine effects, the fireworks clips and
//    the Music folder), from a cold cache.
//  - DecodeTrack: one track decoded whole, which streaming avoids.

#include <SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundClip.h"
#include "engine/io/Resources.h"
#include "framework/audio/SoundManagerTav.h"

namespace {

std::atomic<std::int64_t> gLastCpuNs{0};
std::atomic<std::int64_t> gWorkNs{0};
std::atomic<std::int64_t> gBuffers{0};
std::atomic<int> gFrames{0};

std::int64_t ThreadCpuNs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

void AfterMix(void*, Uint8*, int bytes) {
    const std::int64_t now = ThreadCpuNs();
    const std::int64_t last = gLastCpuNs.exchange(now);
    if (last != 0) {
        gWorkNs.store(now - last);
        gBuffers.fetch_add(1);
    }
    gFrames.store(bytes / 4);
}

std::vector<std::shared_ptr<engine::SoundClip>> LoadStartUpClips() {
    std::vector<std::shared_ptr<engine::SoundClip>> clips;
    for (const auto& [id, resource] : SoundManagerTav::Table()) clips.push_back(engine::SoundClip::Load(resource));
    for (const char* name : {"rocket-1", "rocket-2", "blast-1", "blast-2"})
        clips.push_back(engine::SoundClip::Load(name));
    for (auto& c : engine::SoundClip::LoadAll("Music")) clips.push_back(std::move(c));
    return clips;
}

void MixerWork(benchmark::State& state) {
    engine::AudioMixer& mixer = engine::AudioMixer::Open(engine::AudioBackend::DeviceAnyDriver);
    auto clips = LoadStartUpClips();
    auto tracks = engine::SoundClip::LoadAll("Music");
    mixer.Start(tracks.front(), true, 0.8f);
    for (int i = 0; i < state.range(0); ++i) mixer.Start(clips[i], true, 1.0f, 0.0, 0.0);
    gLastCpuNs = 0;
    Mix_SetPostMix(AfterMix, nullptr);
    double per10ms = 0;
    for (auto _ : state) {
        const std::int64_t seen = gBuffers.load();
        while (gBuffers.load() == seen) std::this_thread::sleep_for(std::chrono::microseconds(200));
        const double seconds = gWorkNs.load() / 1e9;
        per10ms = seconds * (441.0 / std::max(1, gFrames.load()));
        state.SetIterationTime(per10ms);
    }
    Mix_SetPostMix(nullptr, nullptr);
    state.counters["frames_per_buffer"] = gFrames.load();
    state.counters["voices"] = mixer.ActiveVoices();
    engine::AudioMixer::Shutdown();
}
// Arg: overlapping effects over the music.
BENCHMARK(MixerWork)->Arg(0)->Arg(8)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

void LoadClips(benchmark::State& state) {
    engine::AudioMixer::Open(engine::AudioBackend::Null);
    for (auto _ : state) {
        auto clips = LoadStartUpClips();  // released at the end of the iteration: a cold cache each time
        benchmark::DoNotOptimize(clips.data());
        state.counters["clips"] = static_cast<double>(clips.size());
    }
    engine::AudioMixer::Shutdown();
}
BENCHMARK(LoadClips)->Unit(benchmark::kMillisecond);

void DecodeTrack(benchmark::State& state) {
    engine::AudioMixer::Open(engine::AudioBackend::Null);
    for (auto _ : state) {
        Mix_Chunk* chunk = Mix_LoadWAV((engine::Resources::Root() + "/Music/quiet-pages.ogg").c_str());
        benchmark::DoNotOptimize(chunk);
        state.counters["MB"] = chunk ? chunk->alen / 1e6 : 0;
        Mix_FreeChunk(chunk);
    }
    engine::AudioMixer::Shutdown();
}
BENCHMARK(DecodeTrack)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Resources::SetRoot(LEXIWEAVE_RESOURCES_DIR);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
