#include "platform/common/Settings.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/io/File.h"

namespace platform {

std::string Settings::FilePath() {
    if (const char* path = std::getenv("LEXIWEAVE_SERVICES"); path && *path) return path;
    return engine::Application::ConfigPath() + "/services.json";
}

nlohmann::json Settings::Section(const std::string& name) {
    const std::string path = FilePath();
    auto text = engine::File::ReadAllText(path);
    if (!text) return nlohmann::json::object();
    auto root = nlohmann::json::parse(*text, nullptr, false);
    if (!root.is_object()) {
        engine::Log::Error("[Services] " + path + " is not a JSON object; using the default settings");
        return nlohmann::json::object();
    }
    auto it = root.find(name);
    if (it == root.end() || !it->is_object()) return nlohmann::json::object();
    return *it;
}

std::string Settings::Text(const nlohmann::json& section, const char* key, const std::string& fallback) {
    auto it = section.find(key);
    return it != section.end() && it->is_string() ? it->get<std::string>() : fallback;
}

long Settings::Number(const nlohmann::json& section, const char* key, long fallback) {
    using Limits = std::numeric_limits<long>;
    auto it = section.find(key);
    if (it == section.end() || !it->is_number()) return fallback;
    // A number no long can hold (1e300, a 20-digit count) is a typo, not a setting.
    if (it->is_number_unsigned()) {
        const auto u = it->get<std::uint64_t>();
        return u <= static_cast<std::uint64_t>(Limits::max()) ? static_cast<long>(u) : fallback;
    }
    if (it->is_number_integer()) {
        const auto v = it->get<std::int64_t>();
        return v >= Limits::min() && v <= Limits::max() ? static_cast<long>(v) : fallback;
    }
    // A fraction is cut toward zero.
    const double d = it->get<double>();
    const double limit = std::ldexp(1.0, Limits::digits);
    if (!std::isfinite(d) || d >= limit || d < -limit) return fallback;
    return static_cast<long>(d);
}

bool Settings::Flag(const nlohmann::json& section, const char* key, bool fallback) {
    auto it = section.find(key);
    return it != section.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

}  // namespace platform
