#pragma once
// Crash reporting: exceptions that escape the game's code, recorded as reports. Whether an
// uncaught exception counts as fatal is switchable; exceptions the game records itself are
// always non-fatal.

#include <memory>
#include <string>

namespace platform {

class CrashReporter {
public:
    virtual ~CrashReporter() = default;

    virtual void SetReportUncaughtExceptionsAsFatal(bool fatal) = 0;
    virtual bool ReportUncaughtExceptionsAsFatal() const = 0;
    virtual void SetCrashCollectionEnabled(bool enabled) = 0;
    virtual bool CrashCollectionEnabled() const = 0;
    // A non-fatal report of an exception the caller handled.
    virtual void RecordException(const std::string& message, const std::string& where) = 0;

    static CrashReporter& Default();
    static void SetDefault(std::shared_ptr<CrashReporter> reporter);
};

}  // namespace platform
