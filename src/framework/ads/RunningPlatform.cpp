/*
 * Translates between the platform name in the settings and the enum. Current reads the setting on
 * each call and caches nothing.
 */
#include "framework/ads/RunningPlatform.h"

#include "engine/core/Log.h"
#include "platform/common/Settings.h"

RunningPlatform RunningPlatformInfo::Current() {
    const std::string name = platform::Settings::Text(platform::Settings::Section("platform"), "name", "desktop");
    if (name == "android") return RunningPlatform::Android;
    if (name == "ios") return RunningPlatform::IOS;
    // The comparison is case-sensitive, so "Android" is unknown, logs a warning and runs as
    // desktop.
    if (name != "desktop") {
        engine::Log::Warning("[RunningPlatform] Unknown platform name '" + name + "'; running as desktop");
    }
    return RunningPlatform::Desktop;
}

const char* RunningPlatformInfo::Name(RunningPlatform platform) {
    switch (platform) {
        case RunningPlatform::Android: return "android";
        case RunningPlatform::IOS: return "ios";
        case RunningPlatform::Desktop: break;
    }
    // Also covers a value outside the enum, so the result is never null.
    return "desktop";
}
