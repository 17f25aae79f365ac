/*
 * Plays the check of the platform services with an answer read from the settings instead of asking
 * them. One table ties each status to its log name and its settings word, and both lookups walk
 * it. The options are read from the settings when the default checker is built and can be replaced
 * later under a mutex. A check copies them, queues a delayed job and hands back a task that the
 * job completes.
 */
#include "platform/cloud/LocalDependencyChecker.h"

#include "engine/core/Log.h"
#include "platform/common/DefaultService.h"
#include "platform/common/Settings.h"

namespace platform {

namespace {
struct StatusName {
    DependencyStatus status;
    const char* name;
    const char* setting;
};
constexpr StatusName kStatusNames[] = {
    {DependencyStatus::Available, "Available", "available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled", "unavailable_disabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid", "unavailable_invalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing", "unavailable_missing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission", "unavailable_permission"},
    {DependencyStatus::UnavailableUpdateRequired, "UnavailableUpdateRequired", "unavailable_update_required"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating", "unavailable_updating"},
    {DependencyStatus::UnavailableOther, "UnavailableOther", "unavailable_other"},
};

}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    for (const auto& s : kStatusNames) {
        if (s.status == status) return s.name;
    }
    // A status without a row, such as a cast from a stray integer, still gets a printable name.
    return "UnavailableOther";
}

// The match is exact and case-sensitive: "available" is found, while "Available" gives nullopt and
// leaves the choice of fallback to the caller.
std::optional<DependencyStatus> ParseDependencyStatus(const std::string& text) {
    for (const auto& s : kStatusNames) {
        if (text == s.setting) return s.status;
    }
    return std::nullopt;
}

DependencyCheckOptions DependencyCheckOptions::FromSettings() {
    DependencyCheckOptions o;
    const auto section = Settings::Section("dependencies");
    const std::string status = Settings::Text(section, "status", "available");
    if (auto parsed = ParseDependencyStatus(status)) {
        o.status = *parsed;
    } else {
        // The status keeps its initial Available here, so a mistyped setting is logged and does
        // not stop the start.
        engine::Log::Error("[Services] Unknown dependency status '" + status + "'; using available");
    }
    o.delayMs = Settings::Number(section, "delay_ms", o.delayMs, 0, Settings::kLongestDelayMs);
    o.failure = Settings::Text(section, "failure", "");
    return o;
}

void LocalDependencyChecker::SetOptions(DependencyCheckOptions options) {
    std::lock_guard lock(mutex_);
    options_ = std::move(options);
}

Task<DependencyStatus> LocalDependencyChecker::CheckAndFixDependenciesAsync() {
    DependencyCheckOptions o;
    {
        std::lock_guard lock(mutex_);
        // The copy fixes the answer at the time of the call: a later SetOptions affects later
        // checks, not one already waiting out its delay.
        o = options_;
    }
    TaskCompletionSource<DependencyStatus> source;
    queue_.RunAfter(
        o.delayMs,
        [source, o]() mutable {
            // A failure text wins over the status, so with both configured the task faults and the
            // status is not reported.
            if (!o.failure.empty()) {
                source.SetException(TaskFailure(o.failure));
            } else {
                source.SetResult(o.status);
            }
        },
        source.Canceller());
    return source.GetTask();
}

DependencyChecker& DependencyChecker::Default() {
    return DefaultService<DependencyChecker>::Get(
        [] { return std::make_shared<LocalDependencyChecker>(DependencyCheckOptions::FromSettings()); });
}

void DependencyChecker::SetDefault(std::shared_ptr<DependencyChecker> checker) {
    DefaultService<DependencyChecker>::Set(std::move(checker));
}

}  // namespace platform
