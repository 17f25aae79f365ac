/*
 * Reacts to push messages while attached to the messaging service. OnServicesInit subscribes two
 * callbacks that forward to the component, and OnDestroy removes them. Each message is counted,
 * logged by sender and id, passed to analytics, and then checked for an action.
 */
#include "framework/services/PushNotification.h"

#include "engine/core/Log.h"
#include "framework/services/AnalyticsLogEvent.h"
#include "framework/services/internal/ServiceHelpers.h"
#include "platform/store/LinkOpener.h"
#include "platform/store/StorePage.h"

void PushNotification::OnServicesInit() {
    // A repeated signal must not subscribe again.
    if (Attached()) return;
    // The callbacks hold a Ref and do nothing once it no longer yields the component.
    engine::Ref<PushNotification> self(this);
    subscription.Attach(
        platform::Messaging::Default(),
        [self](const std::string& token) {
            if (PushNotification* p = self.Get()) p->OnTokenReceived(token);
        },
        [self](const platform::CloudMessage& message) {
            if (PushNotification* p = self.Get()) p->OnMessageReceived(message);
        });
}

void PushNotification::OnDestroy() { subscription.Detach(); }

void PushNotification::OnTokenReceived(const std::string& /*token*/) {
    engine::Log::Info("[PushNotification] Received a registration token");
}

void PushNotification::OnMessageReceived(const platform::CloudMessage& message) {
    ++messagesReceived;
    const std::string sender = services_detail::LogSafe(message.From);
    engine::Log::Info("Received a new message from: " + sender);
    engine::Log::Info("From: " + sender);
    engine::Log::Info("Message ID: " + services_detail::LogSafe(message.MessageId));
    // The text is whatever the sender wrote, possibly about the player: analytics gets it, the
    // log does not.
    if (AnalyticsLogEvent* analytics = AnalyticsLogEvent::Instance()) {
        analytics->LogEventWithPrivateDetail("push_notification", "user_action", "message/" + message.ToString());
    }
    const auto it = message.Data.find("action");
    // A message without an action leaves the previous one in place and triggers nothing.
    if (it == message.Data.end()) return;
    action = it->second;
    // Any other text, such as "Update", is stored but opens no page.
    if (action == "update") UpdateApp();
}

void PushNotification::UpdateApp() {
    platform::LinkOpener::Default().OpenUrl(platform::StorePage::AndroidDetails(bundleID_ForAndroid));
}
