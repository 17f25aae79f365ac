#pragma once
// The four ad formats the mediation SDK serves.

#include <array>
#include <string>

namespace platform {

enum class AdFormat { Interstitial = 0, Rewarded = 1, AppOpen = 2, Banner = 3 };

inline constexpr std::array<AdFormat, 4> kAllAdFormats{AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen,
                                                       AdFormat::Banner};

inline constexpr int FormatIndex(AdFormat f) { return static_cast<int>(f); }

// The short format text the SDK reports with every ad ("INTER", "REWARDED", "APPOPEN", "BANNER").
std::string FormatLabel(AdFormat format);
// The key of the format in the network's settings file ("interstitial", "rewarded", "appOpen", "banner").
std::string FormatKey(AdFormat format);
// Interstitial, rewarded and app-open ads cover the whole screen; a banner is a strip.
inline constexpr bool IsFullScreen(AdFormat f) { return f != AdFormat::Banner; }

}  // namespace platform
