/*
 * Waits for the analytics manager to report the services ready, then subscribes to messaging and
 * asks for notification permission. OnCreate settles which instance stays, OnStart lets only that
 * one begin waiting, and InitializeMessaging does the rest once. Incoming tokens and messages are
 * only logged, the token without its value.
 */
#include "framework/services/PushNotificationScript.h"

#include "engine/core/Log.h"
#include "framework/services/AnalyticsManager.h"
#include "framework/services/internal/ServiceHelpers.h"

namespace {
// Polled while waiting, so the manager may appear later; until it exists the answer is simply
// false.
bool ServicesReady() {
    AnalyticsManager* manager = AnalyticsManager::Instance();
    return manager != nullptr && manager->isServicesInitialized;
}
}  // namespace

void PushNotificationScript::OnCreate() {
    if (instance && instance.Get() != this) {
        services_detail::DestroyFromCreation(Object());
        return;
    }
    instance = this;
    services_detail::KeepAcrossScenes(Object());
}

void PushNotificationScript::OnStart() {
    // Destruction of a duplicate can be deferred, so it may still get here; the check keeps it
    // from attaching a second time.
    if (instance.Get() == this) StartRoutine(WaitForServices());
}

engine::Routine PushNotificationScript::WaitForServices() {
    if (!ServicesReady()) co_await engine::WaitUntil(ServicesReady);
    InitializeMessaging();
}

void PushNotificationScript::InitializeMessaging() {
    platform::Messaging& messaging = platform::Messaging::Default();
    engine::Ref<PushNotificationScript> self(this);
    subscription.Attach(
        messaging,
        [self](const std::string& token) {
            if (PushNotificationScript* p = self.Get()) p->OnTokenReceived(token);
        },
        [self](const platform::CloudMessage& message) {
            if (PushNotificationScript* p = self.Get()) p->OnMessageReceived(message);
        });
    engine::Log::Info("[PushNotificationScript] Messaging initialized");
    // The callback captures nothing, so it does not depend on this component still existing when
    // the player answers.
    messaging.RequestPermissionAsync().ContinueOnMainThread(
        [](const platform::Task<>& task) { LogTaskCompletion(task, "RequestPermissionAsync"); });
    // Set without waiting for the permission answer, so it says nothing about whether permission
    // was granted.
    isServicesInitialized = true;
}

bool PushNotificationScript::LogTaskCompletion(const platform::Task<>& task, const std::string& operation) {
    // Cancellation and failure are tested first because a task that ended either way can also
    // count as completed.
    if (task.IsCanceled()) {
        engine::Log::Info(operation + " canceled.");
        return false;
    }
    if (task.IsFaulted()) {
        engine::Log::Warning(operation + " encounted an error.");
        for (const platform::Failure& failure : task.Exception().inner) {
            if (failure.IsServicesError()) {
                engine::Log::Warning("Error." + failure.servicesErrorCode + ": " + failure.message);
            } else {
                engine::Log::Warning(failure.message);
            }
        }
        return false;
    }
    if (task.IsCompleted()) {
        engine::Log::Info(operation + " completed");
        return true;
    }
    // A task that is still running ends up here: false, with nothing logged.
    return false;
}

void PushNotificationScript::OnTokenReceived(const std::string& /*token*/) {
    engine::Log::Info("[PushNotificationScript] Received a registration token");
}

void PushNotificationScript::OnMessageReceived(const platform::CloudMessage& message) {
    engine::Log::Info("Received a new message from: " + services_detail::LogSafe(message.From));
}

void PushNotificationScript::OnDestroy() { subscription.Detach(); }
