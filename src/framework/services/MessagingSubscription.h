#pragma once
// One component's attachment to the messaging service: its token and message subscriptions,
// taken off again from the same service they were made on (a service set up since hands out ids
// of its own, which belong to someone else).

#include "platform/cloud/Messaging.h"

class MessagingSubscription {
public:
    void Attach(platform::Messaging& messaging, platform::Messaging::TokenHandler onToken,
                platform::Messaging::MessageHandler onMessage);
    void Detach();
    bool Attached() const { return service != nullptr; }

private:
    platform::Messaging* service = nullptr;
    int tokenId = 0;
    int messageId = 0;
};
