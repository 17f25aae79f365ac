#pragma once
// The platform the game believes it runs on, for the pieces that behave per platform (the ad
// keys, the review prompt). A desktop build is "desktop" unless the services settings name a
// mobile platform, {"platform": {"name": "android"}} or "ios", so the mobile paths can be run
// and tested here.

#include <string>

enum class RunningPlatform { Desktop, Android, IOS };

class RunningPlatformInfo {
public:
    static RunningPlatform Current();
    static const char* Name(RunningPlatform platform);
};
