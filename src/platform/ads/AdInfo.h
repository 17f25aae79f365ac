#pragma once
// What the SDK tells the game about one ad: where it came from, what it earned, and (for our
// own network) which made-up product it advertises.

#include <string>

#include "platform/ads/AdFormat.h"

namespace platform {

struct AdInfo {
    std::string adUnitId;
    AdFormat format = AdFormat::Interstitial;
    std::string networkName;  // the demand source that filled the request
    std::string placement;    // as passed to the show call
    std::string creativeId;
    double revenue = 0.0;   // US dollars for this impression
    int productIndex = -1;  // the advertised product (-1 before an ad has loaded)

    // "AdInfo{adUnitId: ..., format: INTER, network: ..., creativeId: ..., revenue: 0.0042}".
    std::string ToString() const;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

}  // namespace platform
