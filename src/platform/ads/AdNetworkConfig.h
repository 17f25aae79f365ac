#pragma once
// How the local ad network behaves, read from a JSON file (the settings folder's "ads.json" or a
// file named on the command line). Every key is optional:
//
//   {
//     "seed": 7,                                  // makes every random choice repeatable
//     "initialization": { "delaySeconds": 1.5, "fail": false, "errorCode": "NoNetwork",
//                         "failAttempts": 2 },           // the first two starts fail, the third works
//     "interstitial": {
//       "fillRate": 0.9,                          // chance that a load fills, 0 to 1
//       "loadLatencySeconds": [0.5, 2.0],         // a number, or a range drawn from
//       "failureCodes": ["NoFill", "NetworkTimeout"],   // drawn from when a load does not fill
//       "outcomes": ["NoFill", "fill"],           // played in order before fillRate applies
//       "displayFailureRate": 0.0,
//       "adDurationSeconds": 8, "skipAfterSeconds": 5,
//       "revenueUsd": [0.004, 0.012]
//     },
//     "rewarded": { ..., "rewardAmount": 20, "rewardLabel": "Coins" },
//     "appOpen": { ... },
//     "banner": { ... }
//   }
//
// A file that is not valid JSON, or a value of the wrong kind or outside its range, is refused
// with an AdNetworkConfigError naming the key; unknown keys are logged and ignored. A file named on
// the command line that cannot be used stops the start; the data folder's own is set aside.

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ads/AdError.h"
#include "platform/ads/AdFormat.h"

namespace platform {

class AdNetworkConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct AdFormatSettings {
    double fillRate = 1.0;
    double minLatency = 1.0;  // seconds
    double maxLatency = 1.0;
    std::vector<AdErrorCode> failureCodes{AdErrorCode::NoFill};
    // Scripted outcomes: none means the load fills, a code means it fails with that code.
    std::vector<std::optional<AdErrorCode>> outcomes;
    double displayFailureRate = 0.0;
    double adDuration = 8.0;  // seconds the ad plays
    double skipAfter = 5.0;   // seconds before the close control appears (at most adDuration)
    double minRevenue = 0.001;
    double maxRevenue = 0.01;
    int rewardAmount = 20;
    std::string rewardLabel = "Coins";
};

struct AdNetworkConfig {
    static constexpr const char* kFileName = "ads.json";
    // A hand-written settings file is a few kilobytes.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

    // None: a fresh seed each run (the network logs it, so a run can be repeated).
    std::optional<std::uint64_t> seed;
    double initDelay = 1.0;
    bool initFails = false;    // every start fails
    int initFailAttempts = 0;  // the first this many starts fail (a network that comes up late)
    AdErrorCode initErrorCode = AdErrorCode::NoNetwork;
    std::array<AdFormatSettings, 4> formats = Defaults();

    AdFormatSettings& Format(AdFormat f) { return formats[FormatIndex(f)]; }
    const AdFormatSettings& Format(AdFormat f) const { return formats[FormatIndex(f)]; }

    // The settings a run without a file gets: every format fills after a second.
    static std::array<AdFormatSettings, 4> Defaults();

    // Throws AdNetworkConfigError.
    static AdNetworkConfig Parse(const std::string& jsonText);
    // Throws AdNetworkConfigError when the file is missing, unreadable or invalid.
    static AdNetworkConfig Load(const std::string& path);
    // The defaults when there is no file; an invalid file still throws.
    static AdNetworkConfig LoadIfPresent(const std::string& path);
    // For the file the game finds by itself: one that cannot be used is logged, set aside (as
    // "ads.json.corrupt") and the defaults serve, so a typo there never stops the game.
    static AdNetworkConfig LoadOrSetAside(const std::string& path);
};

}  // namespace platform
