// Start-up cost of the online services: wall-clock milliseconds from the first frame of a scene
// that holds them to the ready signal (and to the remote configuration being applied), with a
// local configuration file and every service as its local stand-in. The dependency check's own
// latency is the argument: 0 ms shows what the game side costs, 20 ms is the stand-in's default.
// Frames run back to back, or paced at 60 Hz as a window would run them.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/io/Application.h"
#include "engine/io/Preferences.h"
#include "framework/services/RemoteConfigFetcher.h"
#include "framework/services/ServicesInit.h"
#include "platform/cloud/FileAnalytics.h"
#include "platform/cloud/FileCrashReporter.h"
#include "platform/cloud/InboxMessaging.h"
#include "platform/cloud/LocalDependencyChecker.h"
#include "platform/cloud/LocalRemoteConfig.h"
#include "platform/gameservices/LocalGameServices.h"
#include "scenes/ServicesSetup.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Times how long a scene's services take to come up, with one set of results per benchmark case.
// Each pass installs the service defaults, builds a fresh engine and scene, then steps frames
// until the remote configuration has been fetched or five seconds have gone by. The ready signal
// is stamped by a listener while a frame runs; the configuration time is read once the frame loop
// ends. One temporary folder, with its preferences store and configuration file, serves every pass
// of a case, so whatever is saved there carries over from one pass to the next.
struct Folder {
    fs::path path;
    Folder() {
        char tmpl[] = "/tmp/lexiweave-services-bench-XXXXXX";
        path = ::mkdtemp(tmpl);
        engine::Application::SetPersistentDataPath(path.string());
        engine::Preferences::Open((path / "prefs.db").string());
        std::ofstream(path / "remote_config.json") << R"({"Display_Ads_After": 3})";
    }
    ~Folder() {
        engine::Preferences::Close();
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Called before the scene is built, so that the services are in place when AddServices runs. The
// inbox's permission delay is set to zero to leave the dependency check as the one delay that the
// benchmark varies.
void InstallServices(long dependencyDelayMs) {
    platform::DependencyCheckOptions dependencies;
    dependencies.delayMs = dependencyDelayMs;
    platform::InboxOptions inbox;
    inbox.permissionDelayMs = 0;
    platform::Analytics::SetDefault(std::make_shared<platform::FileAnalytics>());
    platform::DependencyChecker::SetDefault(std::make_shared<platform::LocalDependencyChecker>(dependencies));
    platform::RemoteConfig::SetDefault(std::make_shared<platform::LocalRemoteConfig>());
    platform::Messaging::SetDefault(std::make_shared<platform::InboxMessaging>(inbox));
    platform::GameServicesClient::SetDefault(std::make_shared<platform::LocalGameServices>());
    platform::CrashReporter::SetDefault(std::make_shared<platform::FileCrashReporter>());
}

void ResetServices() {
    platform::Analytics::SetDefault(nullptr);
    platform::DependencyChecker::SetDefault(nullptr);
    platform::RemoteConfig::SetDefault(nullptr);
    platform::Messaging::SetDefault(nullptr);
    platform::GameServicesClient::SetDefault(nullptr);
    platform::CrashReporter::SetDefault(nullptr);
}

void BM_ServicesStartup(benchmark::State& state) {
    const long delayMs = state.range(0);
    const bool paced = state.range(1) != 0;
    engine::Log::SetStderrEnabled(false);
    Folder folder;
    double readyMs = 0, configMs = 0;
    for (auto _ : state) {
        InstallServices(delayMs);
        {
            // These live in an inner block so that the engine is destroyed before ResetServices
            // drops the defaults its scene may still use.
            engine::ManualClock clock;
            engine::Engine eng(clock);
            Lexiweave::AddServices(eng.ActiveScene());
            // A zero time point means the signal has not come yet; the check after the loop relies
            // on it.
            Clock::time_point ready{};
            ServicesInit::Instace()->servicesInitilize.AddListener([&] { ready = Clock::now(); });
            RemoteConfigFetcher* remote = RemoteConfigFetcher::Instance();

            // Taken after the engine and the services' objects are built, so their construction is
            // not counted.
            const Clock::time_point first = Clock::now();
            Clock::time_point next = first;
            while (!remote->isValueFetch && Clock::now() - first < std::chrono::seconds(5)) {
                eng.StepFixed(1.0 / 60.0);
                if (paced) {
                    // The deadline advances from the previous deadline, not from the current time,
                    // so oversleeping does not add up: frames are due at 16.667 ms, 33.334 ms and
                    // so on. After a slow frame the sleep returns at once until the schedule is
                    // caught up.
                    next += std::chrono::microseconds(16667);
                    std::this_thread::sleep_until(next);
                }
            }
            // In a paced run this is read after the last frame's sleep, so it falls on a frame
            // boundary, whereas the ready time is taken in mid-frame.
            const Clock::time_point applied = Clock::now();
            if (!remote->isValueFetch || ready == Clock::time_point{}) {
                state.SkipWithError("the services did not come up");
                break;
            }
            const double ms = std::chrono::duration<double, std::milli>(ready - first).count();
            readyMs += ms;
            configMs += std::chrono::duration<double, std::milli>(applied - first).count();
            // The library expects seconds here: 25 ms is passed as 0.025. Only the ready time
            // feeds the reported time; the configuration time appears as a counter.
            state.SetIterationTime(ms / 1000.0);
        }
        ResetServices();
    }
    state.counters["ready_ms"] = benchmark::Counter(readyMs, benchmark::Counter::kAvgIterations);
    state.counters["config_applied_ms"] = benchmark::Counter(configMs, benchmark::Counter::kAvgIterations);
}

}  // namespace

// UseManualTime makes the library report the values given to SetIterationTime. The arguments
// arrive as range(0) and range(1), in the order of the names.
BENCHMARK(BM_ServicesStartup)
    ->ArgNames({"dependency_ms", "paced_60hz"})
    ->Args({0, 0})
    ->Args({20, 0})
    ->Args({20, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

BENCHMARK_MAIN();
