#pragma once
// What the build sets for advertising: the ad SDK's key and the ad-unit ids of each mobile
// platform, and the store pages of the more-apps list. They are read from "ads_build.json" in
// the resources folder, which each platform's build ships with its own values; the file in the
// source tree leaves them all empty, so a desktop build talks to no real ad account.
//
//   {
//     "android": { "maxSdkKey": "", "interstialKey": "", "rewardedKey": "", "app_open": "",
//                  "reardeddBannerKey": "", "bannerKey": "" },
//     "ios":     { ... },
//     "moreApps": [ "https://...", ... ],
//     "moreAppNames": [ "Pebble Path", ... ]     // what the more-apps list shows, in that order
//   }
//
// A missing file or key means empty values; a file that is not JSON is reported and ignored.

#include <string>
#include <vector>

struct AdPlatformKeys {
    std::string maxSdkKey;      // 86 letters, digits and "-"
    std::string interstialKey;  // ad-unit ids: 16 lower-case hex digits
    std::string rewardedKey;
    std::string app_open;
    std::string reardeddBannerKey;
    std::string bannerKey;
};

struct AdBuildConfig {
    static constexpr const char* kFileName = "ads_build.json";

    AdPlatformKeys android;
    AdPlatformKeys ios;
    std::vector<std::string> moreApps;
    std::vector<std::string> moreAppNames;

    // The file of the resources folder.
    static AdBuildConfig Load();
    static AdBuildConfig Parse(const std::string& jsonText, const std::string& origin);

    // The forms the ad account hands out; a value of another form is reported when read.
    static bool IsSdkKey(const std::string& key);
    static bool IsAdUnitId(const std::string& id);
};
