/*
 * Passes game events and screen views to the platform's analytics service and writes each to the
 * log as well.
 */
#include "services/AnalyticsLogEvent.h"

#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "platform/cloud/Analytics.h"

// The first component created stays the shared instance while it lives; later ones do not replace
// it. The prefix is set again here, so a value given before creation is lost.
void AnalyticsLogEvent::OnCreate() {
    preFix = "evnt_";
    if (!instance) instance = this;
}

std::string AnalyticsLogEvent::EventFilePath() { return engine::Application::PersistentDataPath() + "/analytics.jsonl"; }

void AnalyticsLogEvent::LogEventWith(std::string event_name, const std::string& event_type,
                                     const std::string& event_detail) {
    // The name is a copy, so the caller's string is untouched: "level started" is sent as
    // "evnt_level_started".
    for (char& c : event_name) {
        if (c == ' ') c = '_';
    }
    engine::Log::Info("Event Fire with following param => evnt_name : " + preFix + event_name + " , evnt_type : " +
                      event_type + " , evnt_detail : " + event_detail + " , profile_type : free ");
    platform::Analytics::Default().LogEvent(preFix + event_name,
                                            {{"evnt_type", event_type}, {"evnt_detail", event_detail}});
}

// Screen views use the service's own event name, without the prefix.
void AnalyticsLogEvent::SetEventScreenView(const std::string& viewName) {
    platform::Analytics::Default().LogEvent(platform::Analytics::EventScreenView,
                                            {{platform::Analytics::ParameterScreenName, viewName},
                                             {platform::Analytics::ParameterScreenClass, viewName}});
    engine::Log::Info("SetEventScreenView first arg: " + viewName + " second arg : " + viewName);
}
