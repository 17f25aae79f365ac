#pragma once
// A run of the game's services for tests: a fresh data folder, every service of the platform as
// its real local stand-in (fast, and set up per test so no state leaks between tests), an engine
// to pump and the log captured. Restart() ends the run and starts the next on the same folder.

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "PlatformTestKit.h"
#include "engine/core/Log.h"
#include "engine/io/File.h"
#include "engine/io/Preferences.h"
#include "platform/cloud/Analytics.h"
#include "platform/cloud/CrashReporter.h"
#include "platform/cloud/FileAnalytics.h"
#include "platform/cloud/FileCrashReporter.h"
#include "platform/cloud/InboxMessaging.h"
#include "platform/cloud/LocalDependencyChecker.h"
#include "platform/cloud/LocalRemoteConfig.h"
#include "platform/gameservices/LocalGameServices.h"
#include "platform/store/LinkOpener.h"

namespace servicestest {

namespace fs = std::filesystem;

struct ServicesWorld {
    testkit::DataFolder data;
    mutable engine::ScopedLogCapture log;

    platform::DependencyCheckOptions dependencyOptions;
    platform::RemoteConfigOptions remoteOptions;
    platform::InboxOptions inboxOptions;
    platform::LocalGameServicesOptions gameOptions;

    std::shared_ptr<platform::FileAnalytics> analytics;
    std::shared_ptr<platform::LocalDependencyChecker> dependencies;
    std::shared_ptr<platform::LocalRemoteConfig> remote;
    std::shared_ptr<platform::InboxMessaging> messaging;
    std::shared_ptr<platform::LocalGameServices> games;
    std::shared_ptr<platform::FileCrashReporter> crashes;
    std::unique_ptr<testkit::EngineLoop> loop;

    ServicesWorld() {
        engine::Log::SetStderrEnabled(false);
        dependencyOptions.delayMs = 5;
        remoteOptions.source = "remote_config.json";
        remoteOptions.http.timeoutMs = 300;
        remoteOptions.http.connectTimeoutMs = 300;
        inboxOptions.pollMs = 10;
        inboxOptions.permissionDelayMs = 1;
        gameOptions.initializeDelayMs = 5;
        gameOptions.signInDelayMs = 5;
    }
    ~ServicesWorld() { Stop(); }

    // Starts a run with the options as they are now.
    void Start() {
        Stop();
        analytics = std::make_shared<platform::FileAnalytics>();
        dependencies = std::make_shared<platform::LocalDependencyChecker>(dependencyOptions);
        remote = std::make_shared<platform::LocalRemoteConfig>(remoteOptions);
        messaging = std::make_shared<platform::InboxMessaging>(inboxOptions);
        games = std::make_shared<platform::LocalGameServices>(gameOptions);
        crashes = std::make_shared<platform::FileCrashReporter>();
        crashes->Install();
        platform::Analytics::SetDefault(analytics);
        platform::DependencyChecker::SetDefault(dependencies);
        platform::RemoteConfig::SetDefault(remote);
        platform::Messaging::SetDefault(messaging);
        platform::GameServicesClient::SetDefault(games);
        platform::CrashReporter::SetDefault(crashes);
        auto links = std::make_shared<platform::LinkOpener>();
        links->SetHeadless(true);
        platform::LinkOpener::SetDefault(links);
        engine::Preferences::Open(data / "prefs.db");
        loop = std::make_unique<testkit::EngineLoop>();
    }

    void Stop() {
        if (!loop) return;
        // The engine goes first: its components detach from the services they know.
        loop.reset();
        platform::Analytics::SetDefault(nullptr);
        platform::DependencyChecker::SetDefault(nullptr);
        platform::RemoteConfig::SetDefault(nullptr);
        platform::Messaging::SetDefault(nullptr);
        platform::GameServicesClient::SetDefault(nullptr);
        platform::CrashReporter::SetDefault(nullptr);
        platform::LinkOpener::SetDefault(nullptr);
        analytics.reset();
        dependencies.reset();
        remote.reset();
        messaging.reset();
        games.reset();
        crashes.reset();
    }

    void Restart() { Start(); }

    engine::Engine& Engine() { return loop->engine; }
    engine::Scene& Scene() { return loop->engine.ActiveScene(); }
    bool PumpUntil(const std::function<bool()>& done, double seconds = 5.0) { return loop->PumpUntil(done, seconds); }
    void PumpFor(double seconds) { loop->PumpFor(seconds); }

    void WriteRemoteConfig(const std::string& text) { std::ofstream(data / "remote_config.json") << text; }

    // A message file as a sender drops it: written aside, renamed into place.
    void DropMessage(const std::string& name, const std::string& text) {
        const fs::path inbox = data.path / "inbox";
        fs::create_directories(inbox);
        std::ofstream(inbox / (name + ".part")) << text;
        fs::rename(inbox / (name + ".part"), inbox / name);
    }

    // The lines of analytics.jsonl as written.
    std::vector<std::string> RawAnalyticsLines() const {
        std::vector<std::string> lines;
        std::istringstream in(engine::File::ReadAllText(data / "analytics.jsonl").value_or(""));
        for (std::string line; std::getline(in, line);) {
            if (!line.empty()) lines.push_back(line);
        }
        return lines;
    }
    std::vector<nlohmann::json> AnalyticsLines() const {
        std::vector<nlohmann::json> lines;
        std::istringstream in(engine::File::ReadAllText(data / "analytics.jsonl").value_or(""));
        for (std::string line; std::getline(in, line);) {
            if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }
    // The event names in the order they were sent.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& line : AnalyticsLines()) {
            if (line.contains("event")) names.push_back(line.at("event").get<std::string>());
        }
        return names;
    }
    // The "evnt_detail" values of one event.
    std::vector<std::string> Details(const std::string& event) const {
        std::vector<std::string> out;
        for (const auto& line : AnalyticsLines()) {
            if (line.value("event", "") == event) out.push_back(line.at("params").value("evnt_detail", ""));
        }
        return out;
    }
    // Index of the first log line containing `part`, or -1.
    int LogIndex(const std::string& part) const {
        const auto texts = log.Sink().Texts();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (texts[i].find(part) != std::string::npos) return static_cast<int>(i);
        }
        return -1;
    }
    std::string AllLog() const {
        std::string all;
        for (const auto& t : log.Sink().Texts()) all += t + "\n";
        return all;
    }
};

}  // namespace servicestest
