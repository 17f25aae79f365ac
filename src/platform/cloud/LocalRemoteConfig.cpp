/*
 * Fetches key-value settings from a file or an http(s) address and serves them in two steps.
 * FetchAsync reads and parses the source on the queue and stores the result as fetched;
 * ActivateAsync then makes it the active set, and until that call GetValue and Keys go on
 * answering from the earlier one. Defaults lie beneath the active set and fill in for keys it
 * lacks. One mutex guards the options, the value maps and the fetch information, and is not held
 * while the source is read. Values are kept as text and converted when a ConfigValue is asked for
 * a number or a boolean.
 */
#include "platform/cloud/LocalRemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/io/File.h"
#include "engine/io/Resources.h"
#include "platform/common/DefaultService.h"
#include "platform/common/Settings.h"

namespace platform {

namespace {

// A configuration of key-value pairs is a few kilobytes; a fetch that needs minutes has failed.
constexpr std::size_t kLargestConfigBytes = 16 * 1024 * 1024;
constexpr long kLongestTimeoutMs = 5 * 60 * 1000;

// Works on the half-open range [b, e): for " 12 " it ends with b = 1 and e = 3 and returns "12".
// Text of blanks alone gives an empty string. The casts matter because isspace is undefined for
// negative char values.
std::string Trimmed(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// "scheme:" at the start of a source, lower-cased; empty for a plain path.
std::string SchemeOf(const std::string& source) {
    std::size_t colon = source.find(':');
    if (colon == std::string::npos || colon < 2) return "";  // "C:" style or none
    for (std::size_t i = 0; i < colon; ++i) {
        char c = source[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return "";
    }
    std::string scheme = source.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme;
}

}  // namespace

// ---------------------------------------------------------------- ConfigValue

double ConfigValue::DoubleValue() const {
    const std::string t = Trimmed(text_);
    // Blank text counts as 0 just for a key found nowhere; a blank value that was fetched or set
    // as a default throws below.
    if (t.empty() && source_ == ConfigValueSource::StaticValue) return 0.0;
    double v = 0.0;
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // from_chars stops at the first character it cannot use, so the end pointer must be checked
    // too: "12px" parses as 12 but leaves "px" and is refused. It also accepts "inf" and "nan",
    // which isfinite turns away.
    if (t.empty() || ec != std::errc() || ptr != t.data() + t.size() || !std::isfinite(v)) {
        throw std::invalid_argument("The configuration value '" + text_ + "' is not a number");
    }
    return v;
}

// Goes through DoubleValue, so the same text is refused, and a fraction is cut toward zero: "3.9"
// gives 3 and "-3.9" gives -3.
std::int64_t ConfigValue::LongValue() const {
    const double v = DoubleValue();
    // Converting a double outside the int64 range is undefined, so the limit sits a little inside
    // 2^63, about 9.22e18.
    if (v >= 9.2e18 || v <= -9.2e18) {
        throw std::invalid_argument("The configuration value '" + text_ + "' is out of range");
    }
    return static_cast<std::int64_t>(v);
}

// Case and surrounding blanks do not matter, so " Yes " is true. Other numbers are not read as
// booleans: "2" throws.
bool ConfigValue::BooleanValue() const {
    std::string t = Trimmed(text_);
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
    if (t == "true" || t == "1" || t == "yes" || t == "on") return true;
    if (t == "false" || t == "0" || t == "no" || t == "off") return false;
    if (t.empty() && source_ == ConfigValueSource::StaticValue) return false;
    throw std::invalid_argument("The configuration value '" + text_ + "' is not a boolean");
}

// ---------------------------------------------------------------- options

RemoteConfigOptions RemoteConfigOptions::FromSettings() {
    RemoteConfigOptions o;
    const auto s = Settings::Section("remote_config");
    o.source = Settings::Text(s, "source", o.source);
    // A time-out of 0 would mean none at all and a negative cap no cap: both are held in range.
    o.http.timeoutMs = Settings::Number(s, "timeout_ms", o.http.timeoutMs, 1, kLongestTimeoutMs);
    // Must follow the line that reads timeoutMs: connecting may not take longer than the whole
    // request, so with a time-out of 500 a connect limit of 3000 becomes 500.
    o.http.connectTimeoutMs = std::min(o.http.connectTimeoutMs, o.http.timeoutMs);
    o.http.maxBytes = static_cast<std::size_t>(Settings::Number(s, "max_bytes", static_cast<long>(o.http.maxBytes), 1,
                                                                static_cast<long>(kLargestConfigBytes)));
    o.delayMs = Settings::Number(s, "delay_ms", o.delayMs, 0, Settings::kLongestDelayMs);
    o.activateFailure = Settings::Text(s, "activate_failure", "");
    return o;
}

// ---------------------------------------------------------------- LocalRemoteConfig

LocalRemoteConfig::LocalRemoteConfig(RemoteConfigOptions options, std::shared_ptr<HttpClient> client)
    : options_(std::move(options)), client_(std::move(client)) {}

void LocalRemoteConfig::SetOptions(RemoteConfigOptions options) {
    std::lock_guard lock(mutex_);
    options_ = std::move(options);
}

// Replaces the whole set rather than merging: a default missing from the new map is gone.
void LocalRemoteConfig::SetDefaults(const std::map<std::string, std::string>& defaults) {
    std::lock_guard lock(mutex_);
    defaults_ = defaults;
}

// On failure it returns false with the reason in error and leaves out untouched, since out is
// cleared only after the root has proved to be an object.
bool LocalRemoteConfig::Parse(const std::string& text, std::map<std::string, std::string>& out, std::string& error) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // This handler has to stand before the general one, because parse_error derives from
        // nlohmann's exception and would be caught there without its byte position.
        error = "The configuration is not valid JSON (byte " + std::to_string(e.byte) + ")";
        return false;
    } catch (const nlohmann::json::exception&) {
        // A number past a double's range: the answer is as unusable as a torn one.
        error = "The configuration holds a number out of range";
        return false;
    }
    if (!root.is_object()) {
        error = "The configuration is not a JSON object";
        return false;
    }
    out.clear();
    for (auto it = root.begin(); it != root.end(); ++it) {
        const auto& v = it.value();
        // A null is treated as if the key were absent, so after activation GetValue falls back to
        // the default for it.
        if (v.is_null()) continue;
        if (v.is_string()) {
            out[it.key()] = v.get<std::string>();
        } else if (v.is_boolean()) {
            out[it.key()] = v.get<bool>() ? "true" : "false";
        } else {
            // Numbers, arrays and objects are kept as compact JSON text: 5 becomes "5" and [1, 2]
            // becomes "[1,2]".
            out[it.key()] = v.dump();
        }
    }
    return true;
}

// Runs in the queued job with its own copy of the options and without the mutex, so a slow source
// does not hold up GetValue. It returns false with the reason in error.
bool LocalRemoteConfig::ReadSource(const RemoteConfigOptions& o, std::string& text, std::string& error) {
    const std::string scheme = SchemeOf(o.source);
    if (scheme == "http" || scheme == "https") {
        // The callback lets the client see that the queue is stopping, so a request need not hold
        // up the shutdown until its time-out.
        HttpResponse r = client_->Get(o.source, o.http, [this] { return queue_.Stopping(); });
        if (!r.Ok()) {
            error = r.message;
            return false;
        }
        text = std::move(r.body);
        return true;
    }
    if (!scheme.empty()) {
        error = "The configuration source must be a file or an http(s) address";
        return false;
    }
    std::filesystem::path path(o.source);
    std::string folder;  // what a link may not lead out of: the named file's own folder
    std::error_code ec;
    if (path.is_relative()) {
        // The settings folder's copy (a tester's or a test's) wins; otherwise the copy the game ships
        // with plays the server's answer, so a new player's first fetch finds one.
        const std::filesystem::path local = std::filesystem::path(engine::Application::ConfigPath()) / path;
        const std::filesystem::path shipped = std::filesystem::path(engine::Resources::Root()) / path;
        // The shipped copy is taken only if nothing exists at the local path, so a local file that
        // cannot be read makes the fetch fail instead of being passed over. The error_code
        // overloads keep a file system error from throwing here.
        const bool useShipped = !std::filesystem::exists(local, ec) && !engine::Resources::Root().empty() &&
                                std::filesystem::is_regular_file(shipped, ec);
        path = useShipped ? shipped : local;
        folder = useShipped ? engine::Resources::Root() : engine::Application::ConfigPath();
    }
    engine::FileReadError why;
    std::optional<std::string> read = engine::File::ReadFileInFolder(path.string(), o.http.maxBytes, &why, folder);
    if (!read) {
        error = why.kind == engine::FileReadError::Kind::TooLarge
                    ? "The configuration is larger than " + std::to_string(o.http.maxBytes) + " bytes"
                    : "The configuration file " + path.filename().string() + " cannot be read";
        return false;
    }
    text = std::move(*read);
    return true;
}

// An expiration of zero or less always asks the source. With 60000, a success 45 seconds old
// completes the task at once, while one exactly 60 seconds old is fetched again. The age counts
// from the last successful fetch.
Task<> LocalRemoteConfig::FetchAsync(std::chrono::milliseconds cacheExpiration) {
    RemoteConfigOptions o;
    {
        std::lock_guard lock(mutex_);
        o = options_;
        if (fetched_ && cacheExpiration.count() > 0 && NowMs() - info_.fetchTimeMs < cacheExpiration.count()) {
            // Young enough: the service is not asked again.
            return Task<>::FromResult({});
        }
        info_.lastFetchStatus = LastFetchStatus::Pending;
    }
    TaskCompletionSource<> source;
    queue_.RunAfter(
        o.delayMs,
        [this, source, o]() mutable {
            std::string text, error;
            std::map<std::string, std::string> values;
            const bool ok = ReadSource(o, text, error) && Parse(text, values, error);
            {
                std::lock_guard lock(mutex_);
                // Values, time and status change under one lock, so Info never shows a success
                // whose values are not stored yet. A failure changes the status alone: the earlier
                // values and their fetch time stay, and can still satisfy a later call's
                // expiration.
                if (ok) {
                    fetched_ = std::move(values);
                    fetchedActivated_ = false;
                    info_.fetchTimeMs = NowMs();
                    info_.lastFetchStatus = LastFetchStatus::Success;
                } else {
                    info_.lastFetchStatus = LastFetchStatus::Failure;
                }
            }
            // The task is completed after the lock is released, so code that runs on completion
            // can call ActivateAsync or GetValue, which take the same mutex.
            if (ok) {
                source.SetResult();
            } else {
                source.SetException(TaskFailure(error, "FetchFailed"));
            }
        },
        source.Canceller());
    return source.GetTask();
}

Task<bool> LocalRemoteConfig::ActivateAsync() {
    std::lock_guard lock(mutex_);
    if (!options_.activateFailure.empty()) return Task<bool>::FromFailure(TaskFailure(options_.activateFailure));
    // Each fetched set is activated once: a second call without a new fetch in between answers
    // false.
    if (!fetched_ || fetchedActivated_) return Task<bool>::FromResult(false);
    // Compared before the assignment below, which would make the two equal. A fetch that brought
    // the same values is marked as activated but answers false.
    const bool changed = active_ != *fetched_;
    // The whole set is replaced, so a key the new set lacks falls back to its default instead of
    // keeping its old value.
    active_ = *fetched_;
    fetchedActivated_ = true;
    return Task<bool>::FromResult(changed);
}

// The active set wins over the defaults, and the source in the result tells the caller which one
// answered. Values fetched but not yet activated are not looked at.
ConfigValue LocalRemoteConfig::GetValue(const std::string& key) const {
    std::lock_guard lock(mutex_);
    if (auto it = active_.find(key); it != active_.end()) {
        return ConfigValue(it->second, ConfigValueSource::RemoteValue);
    }
    if (auto it = defaults_.find(key); it != defaults_.end()) {
        return ConfigValue(it->second, ConfigValueSource::DefaultValue);
    }
    return ConfigValue("", ConfigValueSource::StaticValue);
}

std::vector<std::string> LocalRemoteConfig::Keys() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> keys;
    for (const auto& [k, v] : active_) keys.push_back(k);
    for (const auto& [k, v] : defaults_) {
        // Skipping keys already taken from the active set keeps the list free of duplicates:
        // active {b, c} with defaults {a, b} collects b, c, a, which the sort then puts in order.
        if (!active_.count(k)) keys.push_back(k);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

ConfigInfo LocalRemoteConfig::Info() const {
    std::lock_guard lock(mutex_);
    return info_;
}

RemoteConfig& RemoteConfig::Default() {
    return DefaultService<RemoteConfig>::Get(
        [] { return std::make_shared<LocalRemoteConfig>(RemoteConfigOptions::FromSettings()); });
}

void RemoteConfig::SetDefault(std::shared_ptr<RemoteConfig> config) {
    DefaultService<RemoteConfig>::Set(std::move(config));
}

}  // namespace platform
