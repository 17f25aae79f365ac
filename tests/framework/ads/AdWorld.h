#pragma once
// A headless engine for the ad pieces: a fresh data folder with its preferences, the UI system
// (the ad cards are real), a local ad network with the settings a test gives, a save manager and
// analytics in the scene, and stand-ins of the scenes the ads load that write down each load.
// The log is captured and stderr kept quiet.

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/io/Application.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/ui/Font.h"
#include "engine/ui/InputRouter.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UISystem.h"
#include "framework/ads/AdControllerMax.h"
#include "framework/ads/AdsEventManager.h"
#include "framework/foundation/SaveManager.h"
#include "framework/services/AnalyticsLogEvent.h"
#include "platform/ads/LocalAdNetwork.h"

namespace adtest {

using platform::AdErrorCode;
using platform::AdFormat;

// Every format fills after one second; the SDK starts after half a second; interstitial and
// rewarded ads play 8 s and may be closed after 5, app-open ads at once.
inline platform::AdNetworkConfig Quick(std::uint64_t seed = 5) {
    platform::AdNetworkConfig c;
    c.seed = seed;
    c.initDelay = 0.5;
    for (auto& f : c.formats) {
        f.minLatency = f.maxLatency = 1.0;
        f.fillRate = 1.0;
    }
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded}) {
        c.Format(f).adDuration = 8.0;
        c.Format(f).skipAfter = 5.0;
    }
    return c;
}

// A config whose format fails its first `failures` loads with NoFill, then fills.
inline platform::AdNetworkConfig Failing(AdFormat format, int failures) {
    platform::AdNetworkConfig c = Quick();
    auto& outcomes = c.Format(format).outcomes;
    for (int i = 0; i < failures; ++i) outcomes.push_back(AdErrorCode::NoFill);
    return c;
}

struct AdWorld {
    std::filesystem::path dir;
    engine::ManualClock clock;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::UISystem> ui;
    std::unique_ptr<platform::LocalAdNetwork> ads;
    std::unique_ptr<engine::ScopedLogCapture> log;
    AdControllerMax* controller = nullptr;
    // Every scene load the ads asked for, by name.
    std::vector<std::string> loads;
    // Builds the stand-in of "Main_Grid" (and "Main"); by default a save manager and an ad
    // controller, as the real main scene has.
    std::function<void(engine::Scene&)> mainScene;

    AdWorld() {
        char tmpl[] = "/tmp/lexiweave-ads-XXXXXX";
        dir = ::mkdtemp(tmpl);
        engine::Application::SetPersistentDataPath(dir.string());
        engine::Preferences::Open((dir / "prefs.db").string());
        engine::Resources::SetRoot(LEXIWEAVE_RESOURCES_DIR);
        engine::Font::SetResourcesRoot(LEXIWEAVE_RESOURCES_DIR);
        engine::Screen::SetSize(1080, 1920);
        engine::Screen::ClearSafeArea();
        engine::InputRouter::Instance().Reset();
        AdsEventManager::ClearAllForTests();
        engine::Log::SetStderrEnabled(false);
        log = std::make_unique<engine::ScopedLogCapture>();
        mainScene = [](engine::Scene& scene) {
            scene.CreateObject("SaveManager")->AddComponent<Tallowcraft::SaveManager>();
            scene.CreateObject("Ads")->AddComponent<AdControllerMax>();
        };
    }
    ~AdWorld() {
        ads.reset();
        ui.reset();
        eng.reset();
        AdsEventManager::ClearAllForTests();
        engine::Preferences::Close();
        engine::Log::SetStderrEnabled(true);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::string File(const std::string& name) const { return (dir / name).string(); }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(dir / name) << text; }
    // Services settings: the running platform, the document database, ...
    void Services(const nlohmann::json& settings) const { Write("services.json", settings.dump()); }

    // The engine and the network, without the ad controller.
    void Boot(platform::AdNetworkConfig config = Quick()) {
        eng = std::make_unique<engine::Engine>(clock);
        ui = std::make_unique<engine::UISystem>(*eng);
        ads = std::make_unique<platform::LocalAdNetwork>(*eng, std::move(config));
        platform::AdSdk::SetCurrent(ads.get());
        for (const char* name : {"Main_Grid", "Main"}) {
            eng->Loader().Register(name, [this, name](engine::Scene& scene) {
                loads.push_back(name);
                if (mainScene) mainScene(scene);
            });
        }
        engine::Scene& scene = eng->ActiveScene();
        scene.CreateObject("SaveManager")->AddComponent<Tallowcraft::SaveManager>();
        engine::SceneObject* analytics = scene.CreateObject("Analytics");
        analytics->AddComponent<AnalyticsLogEvent>();
        analytics->KeepAcrossScenes();
    }
    // Boot, then the controller as the splash makes it.
    AdControllerMax* Start(platform::AdNetworkConfig config = Quick()) {
        Boot(std::move(config));
        controller = eng->ActiveScene().CreateObject("Ads")->AddComponent<AdControllerMax>();
        controller->reward_Value = 20;
        return controller;
    }

    void Frame() { eng->StepFixed(1.0 / 60.0); }
    // Frames of 1/60 s for `seconds`.
    void Run(double seconds) {
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) Frame();
    }
    // Frames until `done` holds (at most `seconds` of game time), a real millisecond apart so the
    // services' background threads get on.
    bool RunUntil(const std::function<bool()>& done, double seconds = 10.0) {
        const int frames = static_cast<int>(seconds * 60.0);
        for (int i = 0; i < frames && !done(); ++i) {
            Frame();
            ::usleep(1000);
        }
        return done();
    }

    std::vector<std::string> Lines() const { return log->Sink().Texts(); }
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& t : Lines()) n += t == line;
        return n;
    }
    bool Logged(const std::string& line) const { return Count(line) > 0; }
    // Index of the first line equal to `line` at or after `from`; -1 when none.
    int Find(const std::string& line, int from = 0) const {
        const auto lines = Lines();
        for (int i = from; i < static_cast<int>(lines.size()); ++i) {
            if (lines[i] == line) return i;
        }
        return -1;
    }

    // The analytics lines written so far.
    std::vector<nlohmann::json> Analytics() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            if (!line.empty()) out.push_back(nlohmann::json::parse(line));
        }
        return out;
    }
    // The "evnt_detail" of every line of the event, in order.
    std::vector<std::string> Details(const std::string& event) const {
        std::vector<std::string> out;
        for (const auto& line : Analytics()) {
            if (line.value("event", "") == event) out.push_back(line.at("params").value("evnt_detail", ""));
        }
        return out;
    }
};

}  // namespace adtest
