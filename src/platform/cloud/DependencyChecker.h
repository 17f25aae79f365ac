#pragma once
// The services' start-up check: before anything else the game asks whether the services can run
// on this device. The answer comes as a task, "available" or the reason they cannot.

#include <memory>
#include <optional>
#include <string>

#include "platform/common/Task.h"

namespace platform {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};

// "Available", "UnavailableMissing", ...
const char* DependencyStatusName(DependencyStatus status);
// The settings spelling: "available", "unavailable_missing", ...
std::optional<DependencyStatus> ParseDependencyStatus(const std::string& text);

class DependencyChecker {
public:
    virtual ~DependencyChecker() = default;
    virtual Task<DependencyStatus> CheckAndFixDependenciesAsync() = 0;

    // Built on first use from the "dependencies" settings.
    static DependencyChecker& Default();
    static void SetDefault(std::shared_ptr<DependencyChecker> checker);
};

}  // namespace platform
