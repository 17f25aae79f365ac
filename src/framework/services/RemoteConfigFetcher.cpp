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
    if (engine::Preferences::HasKey(remoteConfigKeyForDisplay_Ads_After)) {
        const int stored = engine::Preferences::GetInt(remoteConfigKeyForDisplay_Ads_After, 0);
        // An interval under one level (a run before this check stored 0) would stop interstitials.
        if (stored >= kLeastInterval) display_Ads_After = stored;
    }
    // Stored only once checked, but the store is the player's to edit: held to the same rules.
    auto stored = [](const std::string& key, int& value, int max) {
        if (!engine::Preferences::HasKey(key)) return;
        const int v = engine::Preferences::GetInt(key, 0);
        if (v >= 1 && v <= max) value = v;
    };
    stored(remoteConfigKeyForBonus_Words_Per_Chest, bonus_Words_Per_Chest, kMaxBonusWordsPerChest);
    stored(remoteConfigKeyForBonus_Chest_Coins, bonus_Chest_Coins, kMaxBonusChestCoins);
}

void RemoteConfigFetcher::ApplyMeterValues() {
    ApplyWholeValue(remoteConfigKeyForBonus_Words_Per_Chest, bonus_Words_Per_Chest, kMaxBonusWordsPerChest);
    ApplyWholeValue(remoteConfigKeyForBonus_Chest_Coins, bonus_Chest_Coins, kMaxBonusChestCoins);
    engine::Preferences::Flush();
}

void RemoteConfigFetcher::ApplyWholeValue(const std::string& key, int& value, int max) {
    const platform::ConfigValue remote = platform::RemoteConfig::Default().GetValue(key);
    // A configuration from before the meter simply does not name it.
    if (remote.Source() == platform::ConfigValueSource::StaticValue) return;
    double fetched = std::numeric_limits<double>::quiet_NaN();
    try {
        fetched = remote.DoubleValue();
    } catch (const std::invalid_argument&) {}
    if (!std::isfinite(fetched) || fetched < 1 || fetched > max || std::trunc(fetched) != fetched) {
        engine::Log::Error("[RemoteConfigFetcher] The remote " + key + " '" +
                           services_detail::LogSafe(remote.StringValue(), 40) + "' is not a whole number from 1 to " +
                           std::to_string(max) + "; keeping " + std::to_string(value));
        return;
    }
    value = static_cast<int>(fetched);
    engine::Log::Info("From remote " + key + " : " + std::to_string(value));
    engine::Preferences::SetInt(key, value);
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

    ApplyMeterValues();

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
