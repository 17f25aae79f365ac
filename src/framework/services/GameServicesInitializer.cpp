/*
 * Starts the game-services client and reports the sign-in outcome to analytics. OnCreate
 * subscribes and initializes; completion starts a routine that waits for a signed-in player, while
 * a failure is reported directly from its own signal.
 */
#include "framework/services/GameServicesInitializer.h"

#include "engine/core/Log.h"
#include "framework/services/AnalyticsLogEvent.h"
#include "platform/gameservices/GameServicesClient.h"

namespace {
// Success and failure share one event name and differ only in the detail. Without an analytics
// instance the report is dropped.
void ReportSignIn(const char* detail) {
    if (AnalyticsLogEvent* analytics = AnalyticsLogEvent::Instance()) {
        analytics->LogEventWith("gamecenter_signed_in", "user_action", detail);
    }
}
}  // namespace

void GameServicesInitializer::OnCreate() {
    engine::Log::Info("Cloud Login");
    platform::GameServicesClient& client = platform::GameServicesClient::Default();
    subscribedTo = &client;
    engine::Ref<GameServicesInitializer> self(this);
    // Subscribed before Initialize, so a completion raised during that call is still heard.
    initializeCompleteSubscription = client.SubscribeInitializeComplete([self] {
        if (GameServicesInitializer* g = self.Get()) g->GameServicesInitializeComplete();
    });
    client.Initialize(platform::GameServicesConfig{false, true, true});
    signedInFailedSubscription = client.SubscribeSignedInFailed([self] {
        if (GameServicesInitializer* g = self.Get()) g->SignedInFailed();
    });
}

void GameServicesInitializer::OnDestroy() {
    // Only from the client subscribed to: ids of a client set up since mean someone else.
    platform::GameServicesClient& client = platform::GameServicesClient::Default();
    if (&client == subscribedTo) {
        // The id is 0 once completion has been handled, since the handler has already
        // unsubscribed.
        if (initializeCompleteSubscription != 0) client.UnsubscribeInitializeComplete(initializeCompleteSubscription);
        client.UnsubscribeSignedInFailed(signedInFailedSubscription);
    }
    subscribedTo = nullptr;
}

void GameServicesInitializer::GameServicesInitializeComplete() {
    // Completion is handled once: a second signal would start another routine and report the same
    // sign-in twice.
    platform::GameServicesClient::Default().UnsubscribeInitializeComplete(initializeCompleteSubscription);
    initializeCompleteSubscription = 0;
    engine::Log::Info("[GameServicesInitializer] The game-services client is initialized");
    StartRoutine(SignedInSuccess());
}

engine::Routine GameServicesInitializer::SignedInSuccess() {
    // The wait has no time limit, and a failed sign-in does not end it, so a later success can
    // still be reported after a failure.
    co_await engine::WaitUntil([] { return platform::GameServicesClient::Default().IsSignedIn(); });
    ReportSignIn("signed_in/success");
}

void GameServicesInitializer::SignedInFailed() { ReportSignIn("signed_in/failed"); }
