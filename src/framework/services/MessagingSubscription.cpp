/*
 * Pairs the two messaging subscriptions so that they are made and removed together.
 */
#include "framework/services/MessagingSubscription.h"

void MessagingSubscription::Attach(platform::Messaging& messaging, platform::Messaging::TokenHandler onToken,
                                   platform::Messaging::MessageHandler onMessage) {
    // Without this, a second Attach would overwrite the ids of live subscriptions, which could
    // then no longer be removed.
    Detach();
    service = &messaging;
    messageId = messaging.SubscribeMessageReceived(std::move(onMessage));
    tokenId = messaging.SubscribeTokenReceived(std::move(onToken));
}

void MessagingSubscription::Detach() {
    if (service == nullptr) return;
    platform::Messaging& current = platform::Messaging::Default();
    // The stored pointer is only compared, not dereferenced.
    if (&current == service) {
        current.UnsubscribeMessageReceived(messageId);
        current.UnsubscribeTokenReceived(tokenId);
    }
    service = nullptr;
}
