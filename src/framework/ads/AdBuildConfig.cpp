#include "framework/ads/AdBuildConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

namespace {

std::string Text(const nlohmann::json& section, const char* key) {
    auto it = section.find(key);
    return it != section.end() && it->is_string() ? it->get<std::string>() : std::string();
}

AdPlatformKeys ReadKeys(const nlohmann::json& root, const char* platform, const std::string& origin) {
    AdPlatformKeys keys;
    auto it = root.find(platform);
    if (it == root.end() || !it->is_object()) return keys;
    const nlohmann::json& s = *it;
    keys.maxSdkKey = Text(s, "maxSdkKey");
    keys.interstialKey = Text(s, "interstialKey");
    keys.rewardedKey = Text(s, "rewardedKey");
    keys.app_open = Text(s, "app_open");
    keys.reardeddBannerKey = Text(s, "reardeddBannerKey");
    keys.bannerKey = Text(s, "bannerKey");
    if (!keys.maxSdkKey.empty() && !AdBuildConfig::IsSdkKey(keys.maxSdkKey)) {
        engine::Log::Warning("[AdBuildConfig] The " + std::string(platform) + " SDK key in " + origin +
                             " is not 86 letters, digits and dashes");
    }
    for (const std::string* id : {&keys.interstialKey, &keys.rewardedKey, &keys.app_open}) {
        if (!id->empty() && !AdBuildConfig::IsAdUnitId(*id)) {
            engine::Log::Warning("[AdBuildConfig] The " + std::string(platform) + " ad-unit id '" + *id + "' in " +
                                 origin + " is not 16 lower-case hex digits");
        }
    }
    return keys;
}

}  // namespace

bool AdBuildConfig::IsSdkKey(const std::string& key) {
    if (key.size() != 86) return false;
    for (char c : key) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (!ok) return false;
    }
    return true;
}

bool AdBuildConfig::IsAdUnitId(const std::string& id) {
    if (id.size() != 16) return false;
    for (char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

AdBuildConfig AdBuildConfig::Parse(const std::string& jsonText, const std::string& origin) {
    AdBuildConfig config;
    const nlohmann::json root = nlohmann::json::parse(jsonText, nullptr, false);
    if (!root.is_object()) {
        engine::Log::Error("[AdBuildConfig] " + origin + " is not a JSON object; the ad keys stay empty");
        return config;
    }
    config.android = ReadKeys(root, "android", origin);
    config.ios = ReadKeys(root, "ios", origin);
    if (auto it = root.find("moreApps"); it != root.end() && it->is_array()) {
        for (const auto& entry : *it) config.moreApps.push_back(entry.is_string() ? entry.get<std::string>() : "");
    }
    if (auto it = root.find("moreAppNames"); it != root.end() && it->is_array()) {
        for (const auto& entry : *it) config.moreAppNames.push_back(entry.is_string() ? entry.get<std::string>() : "");
    }
    return config;
}

AdBuildConfig AdBuildConfig::Load() {
    const auto text = engine::Resources::ReadText(kFileName);
    if (!text) return {};
    return Parse(*text, kFileName);
}
