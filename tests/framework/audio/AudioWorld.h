#pragma once
// A scene for the audio components: a fresh resources folder of short test clips and a fresh data
// folder (preferences and save file), the engine on a manual clock, the null mixer timing every
// voice by its clip, and the log captured.

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../engine/audio/WavFile.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/io/Application.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "framework/audio/SoundManager.h"
#include "framework/foundation/SaveManager.h"

namespace audiotest {

namespace fs = std::filesystem;

// A mono 16-bit WAV of a soft sine, `seconds` long.
inline void WriteWav(const fs::path& path, double seconds, double hz = 440.0) {
    const int rate = 22050;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<std::int16_t>(6000.0 * std::sin(2.0 * M_PI * hz * static_cast<double>(i) / rate));
    }
    WriteWav(path, samples, rate);
}

class AudioWorld {
public:
    fs::path root;
    engine::ManualClock clock;
    std::unique_ptr<engine::Engine> eng;
    engine::ScopedLogCapture log;

    // Resources from a fresh folder, or from `resources` when given (the shipped ones).
    explicit AudioWorld(const std::string& resources = "") {
        static int counter = 0;
        root =
            fs::temp_directory_path() / ("lexi_audio_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        fs::remove_all(root);
        fs::create_directories(root / "data");
        engine::Log::SetStderrEnabled(false);
        engine::Resources::SetRoot(resources.empty() ? (root / "res").string() : resources);
        engine::Application::SetPersistentDataPath((root / "data").string());
        engine::Preferences::Open((root / "data" / "prefs.db").string());
        engine::Random::Seed(11);
        engine::AudioMixer::Open(engine::AudioBackend::Null);
        NewRun();
    }
    ~AudioWorld() {
        EndRun();
        engine::AudioMixer::Shutdown();
        engine::Preferences::Close();
        engine::Resources::SetRoot("resources");
        fs::remove_all(root);
    }

    // A clip in resources/sounds (or, with a folder, under resources/).
    void AddClip(const std::string& name, double seconds, double hz = 440.0) {
        const fs::path rel = name.find('/') == std::string::npos ? fs::path("sounds") / name : fs::path(name);
        WriteWav(root / "res" / (rel.string() + ".wav"), seconds, hz);
    }

    // Ends the run (scene and singletons) and starts a new one on the same folders.
    void NewRun() {
        EndRun();
        eng = std::make_unique<engine::Engine>(clock);
        saves = Scene().CreateObject("SaveManager")->AddComponent<Tallowcraft::SaveManager>();
    }
    void EndRun() {
        eng.reset();
        Tallowcraft::SaveManager::ResetInstanceForTests();
        Tallowcraft::SoundManager::ResetInstanceForTests();
    }

    engine::Scene& Scene() { return eng->ActiveScene(); }
    // Steps the engine by `seconds` in frames of at most 1/60 s.
    void Run(double seconds) {
        while (seconds > 1e-9) {
            const double step = std::min(seconds, 1.0 / 60.0);
            eng->StepFixed(step);
            seconds -= step;
        }
    }
    void Frame() { eng->StepFixed(1.0 / 60.0); }

    std::vector<engine::AudioMixer::VoiceState> Voices() { return engine::AudioMixer::Current().Voices(); }
    // Voices playing (or waiting to play) the named clip.
    std::vector<engine::AudioMixer::VoiceState> VoicesOf(const std::string& clip) {
        std::vector<engine::AudioMixer::VoiceState> out;
        for (const auto& v : Voices()) {
            if (v.clip == clip) out.push_back(v);
        }
        return out;
    }
    std::vector<std::string> LogLines(const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& t : log->Texts()) {
            if (t.rfind(prefix, 0) == 0) out.push_back(t);
        }
        return out;
    }

    Tallowcraft::SaveManager* saves = nullptr;
};

}  // namespace audiotest
