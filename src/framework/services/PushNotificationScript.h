#pragma once
// A second attachment to the messaging service: once the analytics manager has the services up,
// it asks for notification permission and logs what arrives. It acts on nothing; while the
// services never come up it keeps waiting and never attaches. Kept across scene loads; a second
// one destroys itself.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/services/MessagingSubscription.h"
#include "platform/cloud/CloudApp.h"
#include "platform/cloud/Messaging.h"

class PushNotificationScript : public engine::Component {
public:
    std::shared_ptr<platform::CloudApp> app;
    // Set once messaging is attached.
    bool isServicesInitialized = false;

    static PushNotificationScript* Instance() { return instance.Get(); }

    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const platform::CloudMessage& message);
    // Logs how the task ended; true when it completed successfully.
    static bool LogTaskCompletion(const platform::Task<>& task, const std::string& operation);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    engine::Routine WaitForServices();
    void InitializeMessaging();

    MessagingSubscription subscription;
    static inline engine::Ref<PushNotificationScript> instance;
};
