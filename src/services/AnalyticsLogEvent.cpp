#include "services/AnalyticsLogEvent.h"

#include <cstdio>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "foundation/SaveValue.h"
#include "foundation/Utilities.h"

void AnalyticsLogEvent::OnCreate() {
    preFix = "evnt_";
    if (!instance) instance = this;
}

std::string AnalyticsLogEvent::EventFilePath() { return engine::Application::PersistentDataPath() + "/analytics.jsonl"; }

void AnalyticsLogEvent::AppendLine(const std::string& line) {
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    // One write of the whole line in append mode: a failed or short write can only leave a
    // partial last line, never touch the lines before it.
    std::string text = line + "\n";
    if (std::FILE* f = std::fopen(EventFilePath().c_str(), "ab")) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    } else {
        engine::Log::Warning("[AnalyticsLogEvent] Cannot write " + EventFilePath());
    }
}

void AnalyticsLogEvent::LogEventWith(std::string event_name, const std::string& event_type,
                                     const std::string& event_detail) {
    for (char& c : event_name) {
        if (c == ' ') c = '_';
    }
    Tallowcraft::SaveMap params;
    params.Add("evnt_type", event_type);
    params.Add("evnt_detail", event_detail);
    Tallowcraft::SaveMap event;
    event.Add("event", preFix + event_name);
    event.Add("params", std::move(params));
    engine::Log::Info("Event Fire with following param => evnt_name : " + preFix + event_name + " , evnt_type : " +
                      event_type + " , evnt_detail : " + event_detail + " , profile_type : free ");
    AppendLine(Tallowcraft::Utilities::ConvertToJsonString(event));
}

void AnalyticsLogEvent::SetEventScreenView(const std::string& viewName) {
    Tallowcraft::SaveMap params;
    params.Add("screen_name", viewName);
    params.Add("screen_class", viewName);
    Tallowcraft::SaveMap event;
    event.Add("event", "screen_view");
    event.Add("params", std::move(params));
    AppendLine(Tallowcraft::Utilities::ConvertToJsonString(event));
    engine::Log::Info("SetEventScreenView first arg: " + viewName + " second arg : " + viewName);
}
