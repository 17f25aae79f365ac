/*
 * Turns the ad settings' JSON text into an AdNetworkConfig. Parse starts from a default config and
 * overwrites just what the text names, handing each format's object to ReadFormat. A wrong type or
 * a value out of range throws an AdNetworkConfigError with the key's full path, while an unknown
 * key is logged and skipped. The three loaders differ in what they forgive: Load needs the file,
 * LoadIfPresent accepts that there is none, and LoadOrSetAside also survives a bad one.
 */
#include "platform/ads/AdNetworkConfig.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <limits>
#include <set>

#include "engine/core/Log.h"
#include "engine/io/File.h"

namespace platform {

using nlohmann::json;

namespace {

// Nothing in an ad takes longer than this; a bigger number is a typo that would stall a run.
constexpr double kMaxSeconds = 3600.0;

// Marked noreturn because callers rely on it: Code ends in this call without returning a value,
// and the checks elsewhere go straight on to use what they tested.
[[noreturn]] void Refuse(const std::string& key, const std::string& why) {
    throw AdNetworkConfigError("ads settings: \"" + key + "\" " + why);
}

void WarnUnknownKeys(const json& object, const std::string& where, const std::set<std::string>& known) {
    for (const auto& [key, value] : object.items()) {
        if (!known.count(key)) engine::Log::Warning("[AdNetworkConfig] Ignoring unknown key \"" + where + key + "\"");
    }
}

// Both limits are allowed values. The type is tested first, because get on a text would throw the
// JSON library's own error instead of one that names the key.
double Number(const json& v, const std::string& key, double low, double high) {
    if (!v.is_number()) Refuse(key, "must be a number");
    const double d = v.get<double>();
    if (!std::isfinite(d) || d < low || d > high) {
        Refuse(key, "must be from " + json(low).dump() + " to " + json(high).dump());
    }
    return d;
}

// A number, or a [low, high] pair.
void Range(const json& v, const std::string& key, double low, double high, double& outMin, double& outMax) {
    // [0.5, 2] gives a low of 0.5 and a high of 2, and a plain 1.5 gives 1.5 for both. Equal ends
    // pass. A bad element is named by its place, as in "interstitial.loadLatencySeconds[1]".
    if (v.is_array()) {
        if (v.size() != 2) Refuse(key, "must be a number or a [low, high] pair");
        outMin = Number(v[0], key + "[0]", low, high);
        outMax = Number(v[1], key + "[1]", low, high);
        if (outMax < outMin) Refuse(key, "has its high end below its low end");
        return;
    }
    outMin = outMax = Number(v, key, low, high);
}

AdErrorCode Code(const json& v, const std::string& key) {
    if (!v.is_string()) Refuse(key, "must be an error code name");
    if (auto code = ParseErrorCode(v.get<std::string>())) return *code;
    Refuse(key, "names no known error code: " + v.dump());
}

// Keys that are absent leave their settings as they came in. An error halfway leaves s partly
// changed, which does no harm because Parse then drops the whole config.
void ReadFormat(const json& j, const std::string& name, AdFormatSettings& s) {
    if (!j.is_object()) Refuse(name, "must be an object");
    WarnUnknownKeys(j, name + ".",
                    {"fillRate", "loadLatencySeconds", "failureCodes", "outcomes", "displayFailureRate",
                     "adDurationSeconds", "skipAfterSeconds", "revenueUsd", "rewardAmount", "rewardLabel"});
    const std::string at = name + ".";
    if (j.contains("fillRate")) s.fillRate = Number(j["fillRate"], at + "fillRate", 0, 1);
    if (j.contains("loadLatencySeconds")) {
        Range(j["loadLatencySeconds"], at + "loadLatencySeconds", 0, kMaxSeconds, s.minLatency, s.maxLatency);
    }
    if (j.contains("failureCodes")) {
        const json& codes = j["failureCodes"];
        if (!codes.is_array() || codes.empty()) Refuse(at + "failureCodes", "must be a non-empty list of code names");
        // The list replaces the default codes instead of adding to them.
        s.failureCodes.clear();
        for (std::size_t i = 0; i < codes.size(); ++i) {
            s.failureCodes.push_back(Code(codes[i], at + "failureCodes[" + std::to_string(i) + "]"));
        }
    }
    if (j.contains("outcomes")) {
        const json& list = j["outcomes"];
        // Unlike failureCodes, this list may be empty, which simply clears the outcomes.
        if (!list.is_array()) Refuse(at + "outcomes", "must be a list of \"fill\" and code names");
        s.outcomes.clear();
        for (std::size_t i = 0; i < list.size(); ++i) {
            // An empty optional stands for a fill, a code for that failure, in the order of the
            // file. An element that is not a text compares unequal here and is refused by Code.
            if (list[i] == "fill") {
                s.outcomes.emplace_back(std::nullopt);
            } else {
                s.outcomes.emplace_back(Code(list[i], at + "outcomes[" + std::to_string(i) + "]"));
            }
        }
    }
    if (j.contains("displayFailureRate")) {
        s.displayFailureRate = Number(j["displayFailureRate"], at + "displayFailureRate", 0, 1);
    }
    if (j.contains("adDurationSeconds"))
        s.adDuration = Number(j["adDurationSeconds"], at + "adDurationSeconds", 0, kMaxSeconds);
    // The cap below has to follow both reads, and it covers defaults too: an interstitial given
    // just a duration of 3 keeps the default skip of 5, which is then cut to 3.
    if (j.contains("skipAfterSeconds"))
        s.skipAfter = Number(j["skipAfterSeconds"], at + "skipAfterSeconds", 0, kMaxSeconds);
    // The close control cannot wait for more than the whole ad.
    if (s.skipAfter > s.adDuration) s.skipAfter = s.adDuration;
    if (j.contains("revenueUsd")) Range(j["revenueUsd"], at + "revenueUsd", 0, 1000, s.minRevenue, s.maxRevenue);
    if (j.contains("rewardAmount")) {
        const json& v = j["rewardAmount"];
        // A number written as 5.0 is refused, since the library reads it as a float. The range
        // check comes before the cast, so the value fits an int.
        if (!v.is_number_integer()) Refuse(at + "rewardAmount", "must be a whole number");
        s.rewardAmount = static_cast<int>(Number(v, at + "rewardAmount", 0, 1'000'000));
    }
    if (j.contains("rewardLabel")) {
        if (!j["rewardLabel"].is_string()) Refuse(at + "rewardLabel", "must be a text");
        s.rewardLabel = j["rewardLabel"].get<std::string>();
        // Counts bytes, not letters: in UTF-8 an accented letter takes two or more.
        if (s.rewardLabel.size() > 40) Refuse(at + "rewardLabel", "must be at most 40 bytes");
    }
}

}  // namespace

// The slots are found by FormatIndex, so the array follows the enum's values. Settings not named
// here keep the initial values of AdFormatSettings.
std::array<AdFormatSettings, 4> AdNetworkConfig::Defaults() {
    std::array<AdFormatSettings, 4> f{};
    auto& inter = f[FormatIndex(AdFormat::Interstitial)];
    inter.adDuration = 8, inter.skipAfter = 5, inter.minRevenue = 0.004, inter.maxRevenue = 0.012;
    // A rewarded ad is closed once it has been watched; it pays more.
    auto& rewarded = f[FormatIndex(AdFormat::Rewarded)];
    rewarded.adDuration = 15, rewarded.skipAfter = 15, rewarded.minRevenue = 0.01, rewarded.maxRevenue = 0.03;
    // An app-open ad can be left at once.
    auto& open = f[FormatIndex(AdFormat::AppOpen)];
    open.adDuration = 5, open.skipAfter = 0, open.minRevenue = 0.002, open.maxRevenue = 0.008;
    auto& banner = f[FormatIndex(AdFormat::Banner)];
    banner.adDuration = 0, banner.skipAfter = 0, banner.minRevenue = 0.0005, banner.maxRevenue = 0.0015;
    return f;
}

AdNetworkConfig AdNetworkConfig::Parse(const std::string& jsonText) {
    json root;
    try {
        // parse_error derives from json::exception, so its handler must stand first or the general
        // one would take syntax errors too.
        root = json::parse(jsonText);
    } catch (const json::parse_error& e) {
        throw AdNetworkConfigError(std::string("ads settings are not valid JSON: ") + e.what());
    } catch (const json::exception& e) {
        // A number past a double's range ({"seed": 1e400}).
        throw AdNetworkConfigError(std::string("ads settings hold a number out of range: ") + e.what());
    }
    if (!root.is_object()) throw AdNetworkConfigError("ads settings must be a JSON object");
    std::set<std::string> known{"seed", "initialization"};
    for (AdFormat f : kAllAdFormats) known.insert(FormatKey(f));
    WarnUnknownKeys(root, "", known);

    AdNetworkConfig c;
    if (root.contains("seed")) {
        const json& s = root["seed"];
        // The library stores a whole number without a minus sign as unsigned, so this one test
        // refuses -1, 1.5 and texts.
        if (!s.is_number_unsigned()) Refuse("seed", "must be a whole number of at least 0");
        c.seed = s.get<std::uint64_t>();
    }
    if (root.contains("initialization")) {
        const json& init = root["initialization"];
        if (!init.is_object()) Refuse("initialization", "must be an object");
        WarnUnknownKeys(init, "initialization.", {"delaySeconds", "fail", "failAttempts", "errorCode"});
        if (init.contains("delaySeconds"))
            c.initDelay = Number(init["delaySeconds"], "initialization.delaySeconds", 0, kMaxSeconds);
        if (init.contains("fail")) {
            if (!init["fail"].is_boolean()) Refuse("initialization.fail", "must be true or false");
            c.initFails = init["fail"].get<bool>();
        }
        if (init.contains("failAttempts")) {
            const json& n = init["failAttempts"];
            // The limit is tested on the 64-bit value, before the cast to int could cut it short.
            if (!n.is_number_unsigned() || n.get<std::uint64_t>() > 1000)
                Refuse("initialization.failAttempts", "must be a whole number from 0 to 1000");
            c.initFailAttempts = static_cast<int>(n.get<std::uint64_t>());
        }
        if (init.contains("errorCode")) c.initErrorCode = Code(init["errorCode"], "initialization.errorCode");
    }
    for (AdFormat f : kAllAdFormats) {
        const std::string key = FormatKey(f);
        if (root.contains(key)) ReadFormat(root[key], key, c.Format(f));
    }
    return c;
}

namespace {

// A file named on the command line is read wherever its links lead (the person chose it); the data
// folder's own may not lead out of the folder.
AdNetworkConfig LoadFile(const std::string& path, bool keepInFolder) {
    engine::FileReadError why;
    // Both readers get the size limit and fill in why, whose reason goes into the message if no
    // text comes back.
    auto text = keepInFolder ? engine::File::ReadFileInFolder(path, AdNetworkConfig::kMaxFileBytes, &why)
                             : engine::File::ReadRegularFile(path, AdNetworkConfig::kMaxFileBytes, &why);
    if (!text) throw AdNetworkConfigError("cannot read the ads settings file " + path + " (" + why.reason + ")");
    try {
        return AdNetworkConfig::Parse(*text);
    } catch (const AdNetworkConfigError& e) {
        // Parse does not know where its text came from, so the path is added here.
        throw AdNetworkConfigError(path + ": " + e.what());
    }
}

}  // namespace

AdNetworkConfig AdNetworkConfig::Load(const std::string& path) { return LoadFile(path, false); }

AdNetworkConfig AdNetworkConfig::LoadIfPresent(const std::string& path) {
    std::error_code ec;
    // Only nothing at all is "no file": a FIFO or a broken link there is a file that cannot be read.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return AdNetworkConfig{};
    return LoadFile(path, true);
}

// Settings errors end here, so a bad file does not stop the caller. Once it is moved aside, the
// next call finds no file and takes the defaults without an error.
AdNetworkConfig AdNetworkConfig::LoadOrSetAside(const std::string& path) {
    try {
        return LoadIfPresent(path);
    } catch (const AdNetworkConfigError& e) {
        const std::string aside = path + ".corrupt";
        const bool moved = engine::File::SetAside(path, aside);
        // The defaults are used even if the move failed; the message then leaves out the part
        // about moving, and the bad file is met again next time.
        engine::Log::Error(std::string("[AdNetworkConfig] ") + e.what() + "; " +
                           (moved ? "it is moved aside to " + aside + " and " : std::string()) +
                           "the default ad settings are used");
        return AdNetworkConfig{};
    }
}

}  // namespace platform
