/*
 * Turns failures from three sources, the engine's exception observer, explicit RecordException
 * calls and the process's terminate handler, into JSON report files. All three meet in Write,
 * which drops repeats and anything over the run's limit under the mutex, then writes the file and
 * prunes the folder with the mutex released. Install must run before uncaught failures are seen,
 * while RecordException works without it. The terminate handler is a plain function, so it finds
 * its reporter through a global pointer that Install sets and Uninstall clears.
 */
#include "platform/cloud/FileCrashReporter.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/io/File.h"
#include "platform/common/DefaultService.h"

namespace platform {

namespace {

std::atomic<FileCrashReporter*> g_terminateTarget{nullptr};
std::terminate_handler g_previousTerminate = nullptr;

// Writes the report first, since the previous handler normally ends the process. A terminate
// handler must not return, hence the abort when there is no previous one or it comes back.
[[noreturn]] void OnTerminate() {
    if (FileCrashReporter* r = g_terminateTarget.load()) r->ReportTerminate();
    if (g_previousTerminate) g_previousTerminate();
    std::abort();
}

std::string IsoTime(std::chrono::system_clock::time_point t) {
    using namespace std::chrono;
    const std::time_t secs = system_clock::to_time_t(t);
    // The remainder gives the milliseconds within the second: 1714564800123 ms prints as
    // 2024-05-01T12:00:00.123Z.
    const long ms = static_cast<long>(duration_cast<milliseconds>(t.time_since_epoch()).count() % 1000);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03ldZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
    return buf;
}

}  // namespace

// At least one report is kept, so the pruning after a write cannot empty the folder.
FileCrashReporter::FileCrashReporter(std::string folder, int maxReportsPerRun, int maxReportsKept)
    : folder_(std::move(folder)), maxReports_(maxReportsPerRun), maxKept_(std::max(1, maxReportsKept)) {}

// The observer and the terminate target hold a bare pointer to this object, so both must be
// released before it goes.
FileCrashReporter::~FileCrashReporter() { Uninstall(); }

std::string FileCrashReporter::Folder() const {
    return folder_.empty() ? engine::Application::StatePath() + "/crashes" : folder_;
}

void FileCrashReporter::Install() {
    std::lock_guard lock(mutex_);
    // Zero means not registered, so a second Install adds no second observer.
    if (observerId_ == 0) {
        observerId_ = engine::Engine::AddExceptionObserver(
            [this](const char* what, const std::string& name, const std::string& message) {
                // The fatal switch is read at each exception, so changing it after Install still
                // takes effect.
                Write(fatal_, "exception", std::string(what) + " of '" + name + "'", message);
            });
    }
    if (!terminateInstalled_) {
        terminateInstalled_ = true;
        g_terminateTarget = this;
        previousTerminate_ = std::set_terminate(OnTerminate);
        g_previousTerminate = previousTerminate_;
    }
}

void FileCrashReporter::Uninstall() {
    std::lock_guard lock(mutex_);
    if (observerId_ != 0) {
        engine::Engine::RemoveExceptionObserver(observerId_);
        observerId_ = 0;
    }
    if (terminateInstalled_) {
        terminateInstalled_ = false;
        if (g_terminateTarget.load() == this) {
            std::set_terminate(previousTerminate_);
            g_terminateTarget = nullptr;
            g_previousTerminate = nullptr;
        }
    }
}

void FileCrashReporter::RecordException(const std::string& message, const std::string& where) {
    Write(false, "recorded", where, message);
}

void FileCrashReporter::ReportTerminate() {
    std::string message = "terminate called without an active exception";
    // Null when terminate was called directly; otherwise rethrowing is the way to reach the
    // exception's message.
    if (std::exception_ptr e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            message = ex.what();
        } catch (...) {
            message = "unknown exception";
        }
    }
    Write(true, "terminate", "std::terminate", message);
}

void FileCrashReporter::Write(bool fatal, const std::string& kind, const std::string& where,
                              const std::string& message) {
    // Leaves before the failure is remembered, so one dropped while collection is off can still be
    // reported later.
    if (!enabled_) return;
    const auto now = std::chrono::system_clock::now();
    std::string path;
    {
        std::lock_guard lock(mutex_);
        if (written_ >= maxReports_) return;
        // The kind is not part of the key: the same place and message count as a repeat however
        // they arrived.
        if (!seen_.emplace(where, message).second) return;
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
        // The pid and sequence keep names apart when reports fall in the same millisecond.
        path = Folder() + "/report-" + std::to_string(ms) + "-" + std::to_string(::getpid()) + "-" +
               std::to_string(++sequence_) + ".json";
        ++written_;
    }
    nlohmann::ordered_json report;
    report["time"] = IsoTime(now);
    report["fatal"] = fatal;
    report["kind"] = kind;
    report["where"] = where;
    report["message"] = message;
    try {
        std::filesystem::create_directories(Folder());
        engine::File::WriteAllText(path, report.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
        Prune(Folder());
    } catch (const std::exception& e) {
        // The report is lost, but reporting must never raise a second failure.
        engine::Log::Warning(std::string("[CrashReporter] Cannot write a report: ") + e.what());
    }
}

void FileCrashReporter::Prune(const std::string& folder) {
    // Oldest first by the time in the name (then the pid and the sequence), whatever its width.
    struct Report {
        // Compared as numbers, left to right, so 9 sorts before 10, which text order would
        // reverse.
        std::vector<unsigned long long> key;
        std::filesystem::path path;
    };
    std::vector<Report> reports;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("report-", 0) != 0 || it->path().extension() != ".json") continue;
        Report r{{}, it->path()};
        const std::string stem = it->path().stem().string().substr(7);
        std::size_t at = 0;
        // "1714564800123-4242-7" becomes {1714564800123, 4242, 7}; after the last part the
        // position passes the end and stops the loop.
        while (at <= stem.size()) {
            const std::size_t dash = std::min(stem.find('-', at), stem.size());
            r.key.push_back(std::strtoull(stem.substr(at, dash - at).c_str(), nullptr, 10));
            at = dash + 1;
        }
        reports.push_back(std::move(r));
    }
    if (static_cast<int>(reports.size()) <= maxKept_) return;
    std::sort(reports.begin(), reports.end(), [](const Report& a, const Report& b) { return a.key < b.key; });
    // With 103 reports and 100 kept, indexes 0 to 2, the oldest, are removed; a failed removal
    // does not stop the rest.
    for (std::size_t i = 0; i + static_cast<std::size_t>(maxKept_) < reports.size(); ++i) {
        std::filesystem::remove(reports[i].path, ec);
    }
}

CrashReporter& CrashReporter::Default() {
    return DefaultService<CrashReporter>::Get([] {
        // Like the real service, reporting is live from the moment it is first reached.
        auto reporter = std::make_shared<FileCrashReporter>();
        reporter->Install();
        return reporter;
    });
}

void CrashReporter::SetDefault(std::shared_ptr<CrashReporter> reporter) {
    DefaultService<CrashReporter>::Set(std::move(reporter));
}

}  // namespace platform
