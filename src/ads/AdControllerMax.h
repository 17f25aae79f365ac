#pragma once
// The ad controller. The ad SDK and its local stand-in arrive with the advertising issue; until
// then the controller reports itself as not initialised, so no interstitial is ever shown.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AdControllerMax : public engine::Component {
public:
    bool ads_Initilized = false;
    bool ads_Removed = false;

    static AdControllerMax* Instance() { return instance.Get(); }

    // True when an interstitial was shown.
    bool ShowInterstitial();

    void OnCreate() override;

private:
    static inline engine::Ref<AdControllerMax> instance;
};
