/*
 * Reads and writes the analytics choice and the notice flag in the preferences store. A change is
 * stored first, then applied to the service, then announced, so listeners find both already up to
 * date.
 */
#include "framework/services/AnalyticsConsent.h"

#include "engine/core/Log.h"
#include "engine/io/Preferences.h"
#include "platform/cloud/Analytics.h"

bool AnalyticsConsent::Granted() { return engine::Preferences::GetInt(kConsentKey, 1) != 0; }

void AnalyticsConsent::Set(bool granted) {
    // The key test lets a first explicit "on" through: Granted() is already true by default, but
    // the choice has not been stored yet.
    if (engine::Preferences::HasKey(kConsentKey) && Granted() == granted) return;
    engine::Preferences::SetInt(kConsentKey, granted ? 1 : 0);
    engine::Log::Info(granted ? "[AnalyticsConsent] Usage data is shared"
                              : "[AnalyticsConsent] Usage data is not shared");
    Apply();
    OnChanged().Invoke(granted);
}

void AnalyticsConsent::Apply() { platform::Analytics::Default().SetAnalyticsCollectionEnabled(Granted()); }

bool AnalyticsConsent::NoticeDue() { return engine::Preferences::GetInt(kNoticeKey, 0) == 0; }

void AnalyticsConsent::MarkNoticeShown() { engine::Preferences::SetInt(kNoticeKey, 1); }

engine::UIEvent<bool>& AnalyticsConsent::OnChanged() {
    static engine::UIEvent<bool> event;
    return event;
}
