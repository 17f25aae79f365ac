/*
 * Feeds failures to a crash reporter and reads back the JSON files it leaves in its folder. The
 * failures come from a throwing component, from Engine::Guarded, from RecordException and from
 * std::terminate. Install must come first for guarded exceptions and the terminate handler to be
 * reported, and Uninstall ends that; RecordException also works without it. The files are read in
 * name order, which the first test relies on to tell earlier reports from later ones.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "PlatformTestKit.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "platform/cloud/FileCrashReporter.h"

namespace fs = std::filesystem;

namespace {

struct Thrower : engine::Component {
    int frames = 0;
    void OnUpdate() override {
        // Three throws, then silence: five frames give three errors in the log but one report.
        if (++frames <= 3) throw std::runtime_error("board lost its cells");
    }
};

std::vector<nlohmann::json> Reports(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    // With the error code, a folder that does not exist gives an empty list and no exception.
    for (const auto& e : fs::directory_iterator(folder, ec)) files.push_back(e.path());
    // Directory order is unspecified, so the paths are sorted to make the indexes in the tests
    // stable.
    std::sort(files.begin(), files.end());
    std::vector<nlohmann::json> out;
    for (const auto& f : files) {
        std::ifstream in(f);
        out.push_back(nlohmann::json::parse(in));
    }
    return out;
}

}  // namespace

TEST(CrashReporter, AnExceptionAtADispatchBoundaryIsReportedOnceAsSwitched) {
    testkit::DataFolder data;
    engine::ScopedLogCapture log;
    testkit::EngineLoop loop;
    platform::FileCrashReporter reporter;
    reporter.Install();
    reporter.SetReportUncaughtExceptionsAsFatal(false);
    loop.engine.ActiveScene().CreateObject("Board")->AddComponent<Thrower>();
    for (int i = 0; i < 5; ++i) loop.engine.StepFixed(1.0 / 60.0);

    const auto reports = Reports(data.path / "crashes");
    ASSERT_EQ(reports.size(), 1u) << "the same failure every frame is one report";
    EXPECT_EQ(reports[0]["fatal"], false);
    EXPECT_EQ(reports[0]["kind"], "exception");
    EXPECT_EQ(reports[0]["where"], "OnUpdate of 'Board'");
    EXPECT_EQ(reports[0]["message"], "board lost its cells");
    EXPECT_EQ(reports[0]["time"].get<std::string>().size(), 24u);  // 2024-05-01T12:00:00.123Z
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 3u) << "the log still shows every occurrence";

    // Switched back to fatal (the default), a new failure says so; recorded ones never are.
    reporter.SetReportUncaughtExceptionsAsFatal(true);
    // The place and the message differ from the first failure, so this one is not taken for a
    // repeat of it.
    engine::Engine::Guarded("scheduled call", "Coins.Award", [] { throw std::logic_error("no coins"); });
    reporter.RecordException("handled", "Save");
    const auto more = Reports(data.path / "crashes");
    ASSERT_EQ(more.size(), 3u);
    EXPECT_EQ(more[1]["fatal"], true);
    EXPECT_EQ(more[1]["where"], "scheduled call of 'Coins.Award'");
    EXPECT_EQ(more[2]["fatal"], false);
    EXPECT_EQ(more[2]["kind"], "recorded");

    reporter.Uninstall();
    // Guarded still catches the exception after Uninstall, so the test goes on; only the report is
    // missing.
    engine::Engine::Guarded("OnStart", "Later", [] { throw std::runtime_error("after uninstall"); });
    EXPECT_EQ(Reports(data.path / "crashes").size(), 3u);
}

TEST(CrashReporter, ARunOfDistinctFailuresStopsAtTheCap) {
    testkit::DataFolder data;
    platform::FileCrashReporter reporter(data / "reports", 4);
    reporter.Install();
    for (int i = 0; i < 10; ++i) {
        // The names Obj0 to Obj9 make ten different failures. It is therefore the cap of 4 that
        // stops the reports, not the merging of repeats.
        engine::Engine::Guarded("OnUpdate", "Obj" + std::to_string(i), [] { throw std::runtime_error("x"); });
    }
    EXPECT_EQ(Reports(data.path / "reports").size(), 4u);
    reporter.SetCrashCollectionEnabled(false);
    reporter.RecordException("ignored", "nowhere");
    EXPECT_EQ(reporter.ReportsWritten(), 4);
}

TEST(CrashReporter, OnlyTheNewestReportsAreKeptAcrossRuns) {
    testkit::DataFolder data;
    const fs::path folder = data.path / "reports";
    fs::create_directories(folder);
    // Reports of earlier runs; the shorter time is the older one, whatever the names' order.
    for (const char* name : {"report-999-7-1.json", "report-1000-7-1.json", "report-1000-7-2.json",
                             "report-1001-8-1.json", "report-1002-9-1.json"}) {
        std::ofstream(folder / name) << R"({"message":"earlier"})";
    }
    std::ofstream(folder / "notes.txt") << "not a report";
    // The last argument is the number of reports to keep. The new report and the two newest
    // earlier ones, 1001 and 1002, make three; notes.txt does not count and is left alone, so four
    // files remain.
    platform::FileCrashReporter reporter(folder.string(), 50, 3);
    reporter.RecordException("now", "Save");
    std::set<std::string> left;
    for (const auto& e : fs::directory_iterator(folder)) left.insert(e.path().filename().string());
    EXPECT_EQ(left.size(), 4u);
    EXPECT_TRUE(left.count("notes.txt"));
    EXPECT_TRUE(left.count("report-1001-8-1.json"));
    EXPECT_TRUE(left.count("report-1002-9-1.json"));
    // The planted names have at most 20 characters, so only the new report, with its longer time,
    // can pass 25.
    EXPECT_EQ(std::count_if(left.begin(), left.end(), [](const std::string& n) { return n.size() > 25; }), 1)
        << "the new report, with a time of today";
}

TEST(CrashReporterDeathTest, TheTerminateHandlerWritesAFatalReportFirst) {
    // Forked, so the child writes into the folder this test made.
    GTEST_FLAG_SET(death_test_style, "fast");
    testkit::DataFolder data;
    const std::string folder = data / "crashes";
    // The block runs in a child process that dies. What the parent can check afterwards is the
    // report on disk.
    EXPECT_DEATH(
        {
            platform::FileCrashReporter reporter(folder);
            reporter.Install();
            try {
                throw std::runtime_error("escaped everything");
            } catch (...) {
                // Called inside the catch block, while the exception is still the current one, so
                // a terminate handler can get at its message.
                std::terminate();
            }
        },
        "");
    const auto reports = Reports(folder);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["fatal"], true);
    EXPECT_EQ(reports[0]["kind"], "terminate");
    EXPECT_EQ(reports[0]["message"], "escaped everything");
}
