#pragma once
// Push messages: every message that arrives is reported to analytics, and the data key "action"
// with the value "update" (exactly) opens this app's store page, so a message can ask players to
// update. The registration token is never written anywhere by the game.

#include <string>

#include "framework/foundation/SingletonComponent.h"
#include "framework/services/MessagingSubscription.h"
#include "platform/cloud/Messaging.h"

class PushNotification : public Tallowcraft::SingletonComponent<PushNotification> {
public:
    // The "action" of the last message that carried one.
    std::string action;
    // This app's store ids (build configuration; the iOS one is not used here).
    std::string appID_ForApple;
    std::string bundleID_ForAndroid;

    // Listener of the services-ready signal: attaches to the messaging service.
    void OnServicesInit();
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const platform::CloudMessage& message);
    // Opens this app's page in the Android store.
    void UpdateApp();

    bool Attached() const { return subscription.Attached(); }
    // Messages handled in this run.
    int MessagesReceived() const { return messagesReceived; }

    void OnDestroy() override;

private:
    MessagingSubscription subscription;
    int messagesReceived = 0;
};
