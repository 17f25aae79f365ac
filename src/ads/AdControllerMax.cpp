#include "ads/AdControllerMax.h"

#include <string>

#include "engine/core/Log.h"

void AdControllerMax::OnCreate() {
    if (!instance) instance = this;
}

bool AdControllerMax::ShowInterstitial() {
    engine::Log::Info(std::string("Interstitial ads_Initilized = ") + (ads_Initilized ? "True" : "False") +
                      " , ads_Removed=" + (ads_Removed ? "True" : "False"));
    if (!ads_Initilized || ads_Removed) {
        engine::Log::Info("ADS NOT INITILIZED OR ADS HAS BEEN REMOVED");
        return false;
    }
    // No ad network is attached yet, so there is never an interstitial ready to show.
    return false;
}
