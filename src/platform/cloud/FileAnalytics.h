#pragma once
// Analytics kept as JSON lines, one per event, appended to "analytics.jsonl" in the state folder
// (or a file given at construction). The event lines are what reports downstream read:
//   {"event":"evnt_level_started","params":{"evnt_type":"user_action","evnt_detail":"P/level_started/1"}}
// The user id and user properties get lines of their own:
//   {"user_id":"..."}   {"user_property":"name","value":"..."}
// With collection switched off nothing is written. When the file would pass maxBytes it is renamed
// to "analytics.jsonl.1" (replacing an older one) and a new file begins, so the events never take
// more than about twice maxBytes.

#include <atomic>
#include <mutex>
#include <string>

#include "platform/cloud/Analytics.h"

namespace platform {

class FileAnalytics : public Analytics {
public:
    static constexpr std::size_t kDefaultMaxBytes = 4 * 1024 * 1024;

    // An empty path means "analytics.jsonl" in the state folder current at each write.
    explicit FileAnalytics(std::string path = "", std::size_t maxBytes = kDefaultMaxBytes)
        : path_(std::move(path)), maxBytes_(maxBytes) {}

    void SetAnalyticsCollectionEnabled(bool enabled) override { enabled_ = enabled; }
    bool AnalyticsCollectionEnabled() const override { return enabled_; }
    void SetUserId(const std::string& userId) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    using Analytics::LogEvent;

    std::string FilePath() const;
    // The event line for an event, exactly as written (tests and tools).
    static std::string EventLine(const std::string& name, const std::vector<AnalyticsParameter>& parameters);

private:
    void Append(const std::string& line);
    std::string path_;
    std::size_t maxBytes_;
    std::atomic<bool> enabled_{true};
    std::mutex mutex_;
    // A file that cannot be written is told once, not at every event.
    bool failing_ = false;
};

}  // namespace platform
