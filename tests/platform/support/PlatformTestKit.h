#pragma once
// What the platform tests share: a fresh data folder per test and an engine to pump, so results
// that reach the main thread through the engine's queue can be waited for.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/io/Application.h"
#include "engine/io/Preferences.h"

namespace testkit {

// A fresh folder, made the data folder for the test's lifetime and removed afterwards.
struct DataFolder {
    std::filesystem::path path;
    DataFolder() {
        char tmpl[] = "/tmp/lexiweave-platform-XXXXXX";
        path = ::mkdtemp(tmpl);
        engine::Application::SetPersistentDataPath(path.string());
        engine::Preferences::Open((path / "prefs.db").string());
    }
    ~DataFolder() {
        engine::Preferences::Close();
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string operator/(const std::string& name) const { return (path / name).string(); }
};

struct EngineLoop {
    engine::ManualClock clock;
    engine::Engine engine{clock};

    // Steps frames (a real millisecond apart, so background threads get on) until `done` holds
    // or `seconds` of real time pass; true when it held.
    bool PumpUntil(const std::function<bool()>& done, double seconds = 5.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            engine.StepFixed(1.0 / 60.0);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // Steps for `seconds` of real time.
    void PumpFor(double seconds) {
        PumpUntil([] { return false; }, seconds);
    }
};

}  // namespace testkit
