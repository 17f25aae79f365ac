/*
 * Formats the facts about one ad as a line of text, without productIndex.
 */
#include "platform/ads/AdInfo.h"

#include <cstdio>

namespace platform {

std::string AdInfo::ToString() const {
    char money[32];
    // Six decimals keep tiny amounts visible: 0.0005 becomes "0.000500".
    std::snprintf(money, sizeof money, "%.6f", revenue);
    return "AdInfo{adUnitId: " + adUnitId + ", format: " + FormatLabel(format) + ", network: " + networkName +
           ", creativeId: " + creativeId + ", placement: " + placement + ", revenue: " + money + "}";
}

}  // namespace platform
