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

    // The bonus-word meter: bonus words that fill it, and the coins of the chest it then pays.
    // Each is a whole number above 0 and at most its cap; a remote value that is not (0, below 0, a
    // fraction, too large, not a number) leaves the value in force. Kept for the next run under
    // its remote key, like display_Ads_After.
    std::string remoteConfigKeyForBonus_Words_Per_Chest = "Bonus_Words_Per_Chest";
    std::string remoteConfigKeyForBonus_Chest_Coins = "Bonus_Chest_Coins";
    int bonus_Words_Per_Chest = 10;
    int bonus_Chest_Coins = 25;
    static constexpr int kMaxBonusWordsPerChest = 1000;
    static constexpr int kMaxBonusChestCoins = 10000;

    // The first instance created.
    static RemoteConfigFetcher* Instance() { return instance.Get(); }

    // Listener of the services-ready signal.
    void AfterInit();

    void OnCreate() override;

private:
    void LoadStoredValues();
    void StoreValues();
    // The meter's values from the activated configuration, each kept when it is not usable.
    void ApplyMeterValues();
    void ApplyWholeValue(const std::string& key, int& value, int max);
    engine::Routine FetchRemoteConfigValues();

    static inline engine::Ref<RemoteConfigFetcher> instance;
};
