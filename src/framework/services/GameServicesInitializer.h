#pragma once
// Starts the game-services client when the game starts (no cloud save, automatic sign-in,
// automatic cloud load) and reports the sign-in to analytics: success once, when the client says
// the player is signed in, and each failure the client raises.

#include "engine/core/Component.h"

namespace platform {
class GameServicesClient;
}

class GameServicesInitializer : public engine::Component {
public:
    void GameServicesInitializeComplete();
    void SignedInFailed();

    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::Routine SignedInSuccess();

    platform::GameServicesClient* subscribedTo = nullptr;
    int initializeCompleteSubscription = 0;
    int signedInFailedSubscription = 0;
};
