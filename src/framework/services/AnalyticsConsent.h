#pragma once
// The player's say over analytics: a switch in the settings, kept in the preferences store
// ("analytics_consent", on until the player turns it off). With it off the analytics service
// collects nothing (no event, no user id is written) and the game plays the same. The first run
// tells the player the switch exists, once ("analytics_notice_shown").

#include "engine/ui/UIEvent.h"

class AnalyticsConsent {
public:
    static constexpr const char* kConsentKey = "analytics_consent";
    static constexpr const char* kNoticeKey = "analytics_notice_shown";
    static constexpr const char* kNoticeText =
        "Lexiweave counts how it is played, on this computer. Settings > Share usage data turns it off.";

    static bool Granted();
    // Kept at once and put into effect on the analytics service; OnChanged hears a change.
    static void Set(bool granted);
    // Puts the kept choice into effect on the analytics service (at start, and when the service
    // is made anew).
    static void Apply();
    // The first-run notice has not been shown yet.
    static bool NoticeDue();
    static void MarkNoticeShown();
    // Raised with the new choice after it changed.
    static engine::UIEvent<bool>& OnChanged();
};
