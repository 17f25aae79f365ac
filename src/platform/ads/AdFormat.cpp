/*
 * Maps a format to its two fixed spellings, the SDK's label and the settings file's key.
 */
#include "platform/ads/AdFormat.h"

namespace platform {

std::string FormatLabel(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "INTER";
        case AdFormat::Rewarded: return "REWARDED";
        case AdFormat::AppOpen: return "APPOPEN";
        case AdFormat::Banner: return "BANNER";
    }
    // Reached when the value matches no enumerator, for example after a cast from an integer.
    return "UNKNOWN";
}

std::string FormatKey(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::AppOpen: return "appOpen";
        case AdFormat::Banner: return "banner";
    }
    return "unknown";
}

}  // namespace platform
