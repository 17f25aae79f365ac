/*
 * Sends the game's events to the analytics service and mirrors them in the log. The LogEventWith
 * family goes through Send, which adds the prefix and cleans the name; the screen views and the
 * last three methods call the service directly. The first instance applies the stored consent when
 * created, and OnServicesInit later sets the user id.
 */
#include "framework/services/AnalyticsLogEvent.h"

#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "framework/services/AnalyticsConsent.h"
#include "platform/cloud/Analytics.h"
#include "platform/device/DeviceId.h"

void AnalyticsLogEvent::OnCreate() {
    preFix = "evnt_";
    // A later instance stops here: it neither becomes Instance() nor listens for consent changes,
    // so the user id is not set twice.
    if (instance) return;
    instance = this;
    // Before the first event: the player may have said no in an earlier run.
    AnalyticsConsent::Apply();
    // Before OnServicesInit has run, switching on does nothing here, because that method sets the
    // id itself. The captured Ref is tested in case the component has gone.
    consentListener_ =
        AnalyticsConsent::OnChanged().AddListener([self = engine::Ref<AnalyticsLogEvent>(this)](bool on) {
            // Turned on later in the run: the id the service dropped while collection was off.
            if (on && self && self->servicesReady_) platform::Analytics::Default().SetUserId(self->UserId());
        });
}

// An id of 0 means this instance holds no listener; writing 0 back keeps a second call from
// removing anything.
void AnalyticsLogEvent::OnDestroy() {
    if (consentListener_ && instance.Get() == this) AnalyticsConsent::OnChanged().RemoveListener(consentListener_);
    consentListener_ = 0;
}

std::string AnalyticsLogEvent::UserId() const { return userIdSource ? userIdSource() : platform::DeviceId::Get(); }

std::string AnalyticsLogEvent::EventFilePath() { return engine::Application::StatePath() + "/analytics.jsonl"; }

void AnalyticsLogEvent::OnServicesInit() {
    platform::Analytics& analytics = platform::Analytics::Default();
    // Collection first: a service that drops everything while collection is off would lose the id.
    // Only as far as the player allows it.
    analytics.SetAnalyticsCollectionEnabled(AnalyticsConsent::Granted());
    analytics.SetUserId(UserId());
    servicesReady_ = true;
}

// Rewrites event_name in place, which is why the public methods take their name by value. With the
// default prefix, "level started" goes out as "evnt_level_started"; blanks in the type and detail
// stay as they are. Only the log line uses detailForLog.
void AnalyticsLogEvent::Send(std::string& event_name, const std::string& event_type, const std::string& event_detail,
                             const std::string& detailForLog) {
    for (char& c : event_name) {
        if (c == ' ') c = '_';
    }
    engine::Log::Info("Event Fire with following param => evnt_name : " + preFix + event_name +
                      " , evnt_type : " + event_type + " , evnt_detail : " + detailForLog + " , profile_type : free ");
    platform::Analytics::Default().LogEvent(preFix + event_name,
                                            {{"evnt_type", event_type}, {"evnt_detail", event_detail}});
}

void AnalyticsLogEvent::LogEventWith(std::string event_name, const std::string& event_type,
                                     const std::string& event_detail) {
    Send(event_name, event_type, event_detail, event_detail);
}

// A detail of 120 bytes is logged as "(120 characters, not logged)". size() counts bytes, so
// accented UTF-8 text shows a higher number than its letters.
void AnalyticsLogEvent::LogEventWithPrivateDetail(std::string event_name, const std::string& event_type,
                                                  const std::string& event_detail) {
    Send(event_name, event_type, event_detail, "(" + std::to_string(event_detail.size()) + " characters, not logged)");
}

void AnalyticsLogEvent::SetEventScreenView(const std::string& viewName) {
    SetEventScreenViewForPlayScreen(viewName, viewName);
}

void AnalyticsLogEvent::SetEventScreenViewForPlayScreen(const std::string& viewName, const std::string& catagory) {
    platform::Analytics::Default().LogEvent(
        platform::Analytics::EventScreenView,
        {{platform::Analytics::ParameterScreenName, viewName}, {platform::Analytics::ParameterScreenClass, catagory}});
    engine::Log::Info("SetEventScreenView first arg: " + viewName + " second arg : " + catagory);
}

// The category is ignored. A val of "5" sends "evnt_learning_completed" with the detail
// "learning_completed/5".
void AnalyticsLogEvent::LogGameCompleteEvent(const std::string& /*catagory*/, const std::string& val) {
    LogEventWith("learning_completed", "user_learning", "learning_completed/" + val);
}

// The name goes out without preFix, and the number is sent as text, unlike in logWithParamitor,
// which sends an integer.
void AnalyticsLogEvent::setAnalitcLog(const std::string& number) {
    platform::Analytics::Default().LogEvent("charactorFill", "TimeTake", number);
    engine::Log::Info("charactorFill event called");
}

void AnalyticsLogEvent::setAnalitcLog2() {
    platform::Analytics::Default().LogEvent("draw_scene_open");
    engine::Log::Info("draw_scene_open event called");
}

void AnalyticsLogEvent::logWithParamitor(int number) {
    platform::Analytics::Default().LogEvent("log_with_number", "numberp", static_cast<std::int64_t>(number));
    engine::Log::Info("log_with_number event called");
}
