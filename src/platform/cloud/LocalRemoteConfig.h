#pragma once
// Remote configuration read from a JSON object of key -> value, either a local file or an
// http(s) address. Fetches run on the workers with a time-out and a size cap; the
// fetched and active values live for the run.

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/cloud/RemoteConfig.h"
#include "platform/common/BackgroundQueue.h"
#include "platform/net/HttpClient.h"

namespace platform {

struct RemoteConfigOptions {
    // A path (a relative path is looked for in the settings folder, then among the game's resources)
    // or an http(s) address. Addresses with any other scheme are refused at fetch time.
    std::string source = "remote_config.json";
    HttpOptions http{5000, 3000, 64 * 1024, 3};
    long delayMs = 0;             // extra latency before each fetch
    std::string activateFailure;  // non-empty: activation faults with this text

    // From the "remote_config" settings: {"source": ..., "timeout_ms": ..., "max_bytes": ...,
    // "delay_ms": ..., "activate_failure": ...}.
    static RemoteConfigOptions FromSettings();
};

class LocalRemoteConfig : public RemoteConfig {
public:
    explicit LocalRemoteConfig(RemoteConfigOptions options = {},
                               std::shared_ptr<HttpClient> client = HttpClient::Default());

    void SetDefaults(const std::map<std::string, std::string>& defaults) override;
    Task<> FetchAsync(std::chrono::milliseconds cacheExpiration) override;
    Task<bool> ActivateAsync() override;
    ConfigValue GetValue(const std::string& key) const override;
    std::vector<std::string> Keys() const override;
    ConfigInfo Info() const override;

    void SetOptions(RemoteConfigOptions options);

    // Parses the configuration text: a JSON object whose values become their text form. Public
    // for tests; false with the reason in `error` for anything else.
    static bool Parse(const std::string& text, std::map<std::string, std::string>& out, std::string& error);

private:
    // Reads the source; false with the failure text.
    bool ReadSource(const RemoteConfigOptions& o, std::string& text, std::string& error);

    mutable std::mutex mutex_;
    RemoteConfigOptions options_;
    std::shared_ptr<HttpClient> client_;
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> active_;
    std::optional<std::map<std::string, std::string>> fetched_;
    bool fetchedActivated_ = false;
    ConfigInfo info_;
    BackgroundQueue queue_{"RemoteConfig"};
};

}  // namespace platform
