#pragma once
// The game's analytics wrapper. Events go to the platform's analytics service, whose local stand-in
// writes one JSON line per event to "analytics.jsonl" in the state folder, in the shape the
// dashboards expect: {"event":"evnt_level_started","params":{"evnt_type":"...","evnt_detail":"..."}}.
// Event names, parameter names and values are read downstream: they do not change.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AnalyticsLogEvent : public engine::Component {
public:
    std::string preFix = "evnt_";
    // The analytics user id: the ad controller's user id (the device's unique identifier). When
    // unset, the device id is read directly.
    std::function<std::string()> userIdSource;

    static AnalyticsLogEvent* Instance() { return instance.Get(); }

    // Sends preFix + the name (blanks as "_") with "evnt_type" and "evnt_detail".
    void LogEventWith(std::string event_name, const std::string& event_type, const std::string& event_detail);
    // The same event, for a detail that may carry what someone else wrote (a push message's text):
    // the detail reaches analytics, the log line only tells its length.
    void LogEventWithPrivateDetail(std::string event_name, const std::string& event_type,
                                   const std::string& event_detail);
    void SetEventScreenView(const std::string& viewName);
    void SetEventScreenViewForPlayScreen(const std::string& viewName, const std::string& catagory);
    void LogGameCompleteEvent(const std::string& catagory, const std::string& val);
    void setAnalitcLog(const std::string& number);
    void setAnalitcLog2();
    void logWithParamitor(int number);

    // Listener of the services-ready signal: the user id, and collection on (unless the player
    // said no, AnalyticsConsent).
    void OnServicesInit();

    // State folder + "/analytics.jsonl".
    static std::string EventFilePath();

    void OnCreate() override;
    void OnDestroy() override;

private:
    std::string UserId() const;
    int consentListener_ = 0;
    bool servicesReady_ = false;
    void Send(std::string& event_name, const std::string& event_type, const std::string& event_detail,
              const std::string& detailForLog);
    static inline engine::Ref<AnalyticsLogEvent> instance;
};
