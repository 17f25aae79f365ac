#pragma once
// Analytics: named events with parameters, the predefined screen-view event, a user id and user
// properties. Calls are made on the main thread; how events are kept is the service's.

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace platform {

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, std::int64_t, double> value;
};

class Analytics {
public:
    // The service's predefined screen-view event and its two parameters.
    static constexpr const char* EventScreenView = "screen_view";
    static constexpr const char* ParameterScreenName = "screen_name";
    static constexpr const char* ParameterScreenClass = "screen_class";

    virtual ~Analytics() = default;

    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual bool AnalyticsCollectionEnabled() const = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    // Parameters are kept in the order given.
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;

    void LogEvent(const std::string& name) { LogEvent(name, std::vector<AnalyticsParameter>{}); }
    void LogEvent(const std::string& name, const std::string& parameter, const std::string& value) {
        LogEvent(name, {{parameter, value}});
    }
    void LogEvent(const std::string& name, const std::string& parameter, std::int64_t value) {
        LogEvent(name, {{parameter, value}});
    }
    void LogEvent(const std::string& name, const std::string& parameter, double value) {
        LogEvent(name, {{parameter, value}});
    }

    // The file writer below unless a test or the app set another.
    static Analytics& Default();
    static void SetDefault(std::shared_ptr<Analytics> analytics);
};

}  // namespace platform
