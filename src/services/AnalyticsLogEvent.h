#pragma once
// The game's analytics wrapper. Events go to the platform's analytics service, whose local stand-in
// writes one JSON line per event to "analytics.jsonl" in the data folder, in the shape the
// dashboards expect: {"event":"evnt_level_started","params":{"evnt_type":"...","evnt_detail":"..."}}.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AnalyticsLogEvent : public engine::Component {
public:
    std::string preFix = "evnt_";

    static AnalyticsLogEvent* Instance() { return instance.Get(); }

    void LogEventWith(std::string event_name, const std::string& event_type, const std::string& event_detail);
    void SetEventScreenView(const std::string& viewName);

    // Data folder + "/analytics.jsonl".
    static std::string EventFilePath();

    void OnCreate() override;

private:
    static inline engine::Ref<AnalyticsLogEvent> instance;
};
