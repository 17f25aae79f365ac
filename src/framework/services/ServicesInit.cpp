/*
 * Runs the dependency check as a routine and announces the result through the state and one
 * signal. The state goes from Checking to either Ready or Failed, and both failure paths leave
 * before the app is taken or the signal raised.
 */
#include "framework/services/ServicesInit.h"

#include "engine/core/Log.h"
#include "framework/services/internal/ServiceHelpers.h"
#include "platform/cloud/DependencyChecker.h"

void ServicesInit::OnCreate() {
    if (!instace) instace = this;
}

void ServicesInit::OnStart() {
    engine::Log::Info("[ServicesInit] Start called");
    StartRoutine(InitlizeServicesCoro());
    services_detail::KeepAcrossScenes(Object());
}

engine::Routine ServicesInit::InitlizeServicesCoro() {
    engine::Log::Info("[ServicesInit] Checking the services' dependencies");
    state = State::Checking;
    platform::Task<platform::DependencyStatus> check =
        platform::DependencyChecker::Default().CheckAndFixDependenciesAsync();
    engine::WaitAwaiter untilChecked = services_detail::UntilCompleted(check);
    co_await untilChecked;

    if (!check.IsCompletedSuccessfully()) {
        state = State::Failed;
        engine::Log::Error("[ServicesInit] Could not resolve all dependencies: " + services_detail::FailureText(check));
        co_return;
    }
    // The task can succeed and still report an unusable status, so both need checking.
    if (check.Result() != platform::DependencyStatus::Available) {
        state = State::Failed;
        engine::Log::Error(std::string("[ServicesInit] Could not resolve all dependencies: ") +
                           platform::DependencyStatusName(check.Result()));
        co_return;
    }
    // The app and the state are set before the signal, so listeners can already read them.
    app = platform::CloudApp::DefaultInstance();
    state = State::Ready;
    if (servicesInitilize.ListenerCount() > 0) servicesInitilize.Invoke();
    engine::Log::Info("[ServicesInit] Services initialized");
}
