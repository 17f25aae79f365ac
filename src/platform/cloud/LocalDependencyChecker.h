#pragma once
// The local check: answers after a delay, from the workers, with the configured status, or
// faults with the configured failure text (the services could not even be asked).

#include <mutex>
#include <string>

#include "platform/cloud/DependencyChecker.h"
#include "platform/common/BackgroundQueue.h"

namespace platform {

struct DependencyCheckOptions {
    DependencyStatus status = DependencyStatus::Available;
    long delayMs = 20;
    std::string failure;  // non-empty: the task faults with this text

    // From the "dependencies" settings: {"status": "unavailable_missing", "delay_ms": 20, "failure": "..."}.
    static DependencyCheckOptions FromSettings();
};

class LocalDependencyChecker : public DependencyChecker {
public:
    explicit LocalDependencyChecker(DependencyCheckOptions options = {}) : options_(std::move(options)) {}
    Task<DependencyStatus> CheckAndFixDependenciesAsync() override;

    void SetOptions(DependencyCheckOptions options);

private:
    std::mutex mutex_;
    DependencyCheckOptions options_;
    BackgroundQueue queue_{"DependencyChecker"};
};

}  // namespace platform
