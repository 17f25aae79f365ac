/*
 * Waits for the service dependencies, then reports the install and the app open. OnCreate starts
 * the asynchronous check, and OnDependenciesChecked handles its result on the main thread; when
 * the check fails, no event is sent from there and isServicesInitialized stays false.
 */
#include "framework/services/AnalyticsManager.h"

#include "engine/core/Log.h"
#include "engine/io/Preferences.h"
#include "framework/services/internal/ServiceHelpers.h"
#include "platform/cloud/Analytics.h"

namespace {
constexpr const char* kFirstInstallKey = "First_Install";
}

void AnalyticsManager::OnCreate() {
    // Returning here keeps a duplicate from starting its own check, which would send a second
    // "AppOpen" in the same run.
    if (instance && instance.Get() != this) {
        services_detail::DestroyFromCreation(Object());
        return;
    }
    instance = this;
    InitilizeServices();
    services_detail::KeepAcrossScenes(Object());
}

void AnalyticsManager::InitilizeServices() {
    // The check may finish after this component is gone; the Ref then gives null and the result is
    // dropped.
    engine::Ref<AnalyticsManager> self(this);
    platform::DependencyChecker::Default().CheckAndFixDependenciesAsync().ContinueOnMainThread(
        [self](const platform::Task<platform::DependencyStatus>& check) {
            if (AnalyticsManager* manager = self.Get()) manager->OnDependenciesChecked(check);
        });
}

void AnalyticsManager::OnDependenciesChecked(const platform::Task<platform::DependencyStatus>& check) {
    // Result() is read only after the task has succeeded. A failed task and a finished check with
    // another status are told apart for the log text.
    if (!check.IsCompletedSuccessfully() || check.Result() != platform::DependencyStatus::Available) {
        const std::string why = check.IsCompletedSuccessfully() ? platform::DependencyStatusName(check.Result())
                                                                : services_detail::FailureText(check);
        engine::Log::Error("[AnalyticsManager] Could not resolve all dependencies: " + why);
        return;
    }
    app = platform::CloudApp::DefaultInstance();
    isServicesInitialized = true;
    engine::Log::Info("[AnalyticsManager] Services initialized");
    // Only the key's presence counts, not its value. A failed check returns before this point and
    // leaves the key unset, so a later run can still report the install.
    if (!engine::Preferences::HasKey(kFirstInstallKey)) {
        engine::Preferences::SetInt(kFirstInstallKey, 1);
        RegisterInstallEvent();
    }
    RegisterAppOpenEvent();
}

void AnalyticsManager::RegisterInstallEvent() {
    engine::Log::Info("Install Event added");
    platform::Analytics::Default().LogEvent("InstallCount", "install_count", std::int64_t{1});
}

void AnalyticsManager::RegisterAppOpenEvent() {
    engine::Log::Info("AppOpen Event added");
    platform::Analytics::Default().LogEvent("AppOpen", "app_open", std::int64_t{1});
}

void AnalyticsManager::_TestEvent() {
    engine::Log::Info("Event added");
    ++m_click_times;
    RegisterAppOpenEvent();
}
