#pragma once
// Remote configuration: the level interval between interstitial ads. The value of the last run
// comes from the preferences store when the services are ready, then a fetch from the service
// replaces it for this run and is stored for the next. A failed fetch keeps what was there, and
// so does a value under one level (0, negative, 0.5), stored or fetched.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class RemoteConfigFetcher : public engine::Component {
public:
    // The least interval taken from outside.
    static constexpr int kLeastInterval = 1;

    // The remote key and the preference key.
    std::string remoteConfigKeyForDisplay_Ads_After = "Display_Ads_After";
    double display_Ads_After = 2.0;
    // A fetch and activation completed in this run.
    bool isValueFetch = false;

    // The first instance created.
    static RemoteConfigFetcher* Instance() { return instance.Get(); }

    // Listener of the services-ready signal.
    void AfterInit();

    void OnCreate() override;

private:
    void LoadStoredValues();
    void StoreValues();
    engine::Routine FetchRemoteConfigValues();

    static inline engine::Ref<RemoteConfigFetcher> instance;
};
