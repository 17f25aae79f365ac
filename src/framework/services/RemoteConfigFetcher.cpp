#include "framework/services/RemoteConfigFetcher.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/io/Preferences.h"
#include "framework/services/internal/ServiceHelpers.h"
#include "platform/cloud/RemoteConfig.h"

namespace {

// The shortest text that reads back as the same double: 2.7, 4, 0.125.
std::string DecimalText(double value) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(value);
}

}  // namespace

void RemoteConfigFetcher::OnCreate() {
    if (!instance) instance = this;
}

void RemoteConfigFetcher::AfterInit() {
    LoadStoredValues();
    StartRoutine(FetchRemoteConfigValues());
}

void RemoteConfigFetcher::LoadStoredValues() {
    if (!engine::Preferences::HasKey(remoteConfigKeyForDisplay_Ads_After)) return;
    const int stored = engine::Preferences::GetInt(remoteConfigKeyForDisplay_Ads_After, 0);
    // An interval under one level (a run before this check stored 0) would stop interstitials.
    if (stored >= kLeastInterval) display_Ads_After = stored;
}

void RemoteConfigFetcher::StoreValues() {
    engine::Preferences::SetInt(remoteConfigKeyForDisplay_Ads_After, static_cast<int>(display_Ads_After));
    engine::Preferences::Flush();
}

engine::Routine RemoteConfigFetcher::FetchRemoteConfigValues() {
    platform::RemoteConfig& config = platform::RemoteConfig::Default();
    platform::Task<> fetch = config.FetchAsync(std::chrono::milliseconds(0));
    engine::WaitAwaiter untilFetched = services_detail::UntilCompleted(fetch);
    co_await untilFetched;
    if (!fetch.IsCompletedSuccessfully()) {
        engine::Log::Error("Failed to fetch remote config: " + services_detail::FailureText(fetch));
        co_return;
    }

    platform::Task<bool> activate = config.ActivateAsync();
    engine::WaitAwaiter untilActivated = services_detail::UntilCompleted(activate);
    co_await untilActivated;
    if (!activate.IsCompletedSuccessfully()) {
        engine::Log::Error("Failed to activate remote config: " + services_detail::FailureText(activate));
        co_return;
    }

    // A configuration without the key, or with a value that is no usable number, would otherwise
    // read as 0 (no interstitial ever again, and stored so for every later run) or overflow the
    // stored integer; the value in force stays instead.
    const platform::ConfigValue value = config.GetValue(remoteConfigKeyForDisplay_Ads_After);
    if (value.Source() == platform::ConfigValueSource::StaticValue) {
        engine::Log::Error("[RemoteConfigFetcher] The remote config has no " + remoteConfigKeyForDisplay_Ads_After +
                           "; keeping " + DecimalText(display_Ads_After));
        co_return;
    }
    double fetched = 0.0;
    try {
        fetched = value.DoubleValue();
    } catch (const std::invalid_argument&) {
        fetched = std::numeric_limits<double>::quiet_NaN();
    }
    // Under one level is no interval: 0 would stop interstitials for good (no level number is a
    // multiple of it) and so would a negative one, and 0.5 would show one after every level and
    // be stored as 0 for the next run.
    if (!std::isfinite(fetched) || fetched < kLeastInterval || std::trunc(fetched) > std::numeric_limits<int>::max()) {
        engine::Log::Error("[RemoteConfigFetcher] The remote " + remoteConfigKeyForDisplay_Ads_After + " '" +
                           services_detail::LogSafe(value.StringValue(), 40) + "' is not a usable number; keeping " +
                           DecimalText(display_Ads_After));
        co_return;
    }

    display_Ads_After = fetched;
    engine::Log::Info("From remote display_Ads_After        : " + DecimalText(display_Ads_After));
    isValueFetch = true;
    StoreValues();
}
