#pragma once
// Crash reports as JSON files in a folder ("crashes" in the state folder unless given), one per
// report: {"time":"2024-05-01T12:00:00.123Z","fatal":false,"kind":"exception","where":"OnUpdate
// of 'Board'","message":"..."}.
//
// Install() listens at the engine's dispatch boundaries (every exception a hook, routine or
// scheduled call lets escape) and sets a terminate handler that writes a fatal report before the
// process ends. A run that throws the same exception every frame writes it once, and a run
// writes at most `maxReportsPerRun` reports, so a loop of failures cannot fill the disk; across
// runs the folder keeps only the newest `maxReportsKept`.

#include <atomic>
#include <cstdint>
#include <exception>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "platform/cloud/CrashReporter.h"

namespace platform {

class FileCrashReporter : public CrashReporter {
public:
    explicit FileCrashReporter(std::string folder = "", int maxReportsPerRun = 50, int maxReportsKept = 100);
    ~FileCrashReporter() override;

    void SetReportUncaughtExceptionsAsFatal(bool fatal) override { fatal_ = fatal; }
    bool ReportUncaughtExceptionsAsFatal() const override { return fatal_; }
    void SetCrashCollectionEnabled(bool enabled) override { enabled_ = enabled; }
    bool CrashCollectionEnabled() const override { return enabled_; }
    void RecordException(const std::string& message, const std::string& where) override;

    // Starts listening (engine boundaries and terminate); idempotent. Uninstall undoes it.
    void Install();
    void Uninstall();

    std::string Folder() const;
    int ReportsWritten() const { return written_; }

    // Called by the terminate handler; public so the handler stays a plain function.
    void ReportTerminate();

private:
    void Write(bool fatal, const std::string& kind, const std::string& where, const std::string& message);
    void Prune(const std::string& folder);

    std::string folder_;
    int maxReports_;
    int maxKept_;
    std::atomic<bool> fatal_{true};
    std::atomic<bool> enabled_{true};
    std::atomic<int> written_{0};
    std::mutex mutex_;
    std::set<std::pair<std::string, std::string>> seen_;
    std::uint64_t sequence_ = 0;
    int observerId_ = 0;
    std::terminate_handler previousTerminate_ = nullptr;
    bool terminateInstalled_ = false;
};

}  // namespace platform
