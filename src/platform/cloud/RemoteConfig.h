#pragma once
// Remote configuration: values by key that the service can change without a new build. The game
// sets defaults, fetches (a task), activates what was fetched (a task) and reads values. A value
// read before any activation comes from the defaults, or is the empty static value.

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/common/Task.h"

namespace platform {

enum class ConfigValueSource { StaticValue, DefaultValue, RemoteValue };

class ConfigValue {
public:
    ConfigValue() = default;
    ConfigValue(std::string text, ConfigValueSource source) : text_(std::move(text)), source_(source) {}

    const std::string& StringValue() const { return text_; }
    // Numbers are parsed from the text; the empty static value reads as 0 and false. Text that is
    // not a number (or not a boolean) throws std::invalid_argument, so a bad value never passes
    // silently as 0.
    double DoubleValue() const;
    std::int64_t LongValue() const;
    bool BooleanValue() const;
    ConfigValueSource Source() const { return source_; }

private:
    std::string text_;
    ConfigValueSource source_ = ConfigValueSource::StaticValue;
};

enum class LastFetchStatus { NoFetchYet, Success, Failure, Pending };

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::NoFetchYet;
    std::int64_t fetchTimeMs = 0;  // wall clock of the last successful fetch
};

class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;

    // Values used for keys the active configuration lacks.
    virtual void SetDefaults(const std::map<std::string, std::string>& defaults) = 0;
    // Fetches from the source unless the last successful fetch is younger than `cacheExpiration`
    // (zero: always from the source). Faults with the reason when the source cannot be read.
    virtual Task<> FetchAsync(std::chrono::milliseconds cacheExpiration) = 0;
    // Makes the last fetched values the active ones; true when that changed anything.
    virtual Task<bool> ActivateAsync() = 0;
    virtual ConfigValue GetValue(const std::string& key) const = 0;
    virtual std::vector<std::string> Keys() const = 0;
    virtual ConfigInfo Info() const = 0;

    // Built on first use from the "remote_config" settings.
    static RemoteConfig& Default();
    static void SetDefault(std::shared_ptr<RemoteConfig> config);
};

}  // namespace platform
