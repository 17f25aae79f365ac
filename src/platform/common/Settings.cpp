#include "platform/common/Settings.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <optional>

#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/io/File.h"

namespace platform {

namespace {

// A hand-written settings file is a few hundred bytes.
constexpr std::size_t kMaxFileBytes = 1024 * 1024;

// The file as last read: read once, and again only when it changes on disk, however often the
// services look a setting up.
struct ReadFile {
    bool read = false;
    std::string path;
    std::optional<engine::FileStamp> stamp;
    nlohmann::json root = nlohmann::json::object();
};

std::mutex& CacheMutex() {
    static std::mutex mutex;
    return mutex;
}

ReadFile& Cache() {
    static ReadFile file;
    return file;
}

bool NamedByEnvironment() {
    const char* path = std::getenv("LEXIWEAVE_SERVICES");
    return path && *path;
}

// The settings in the file, or none (with the reason) when they cannot be used.
std::optional<nlohmann::json> ReadSettings(const std::string& path, std::string& problem) {
    engine::FileReadError why;
    const std::optional<std::string> text = engine::File::ReadFileInFolder(path, kMaxFileBytes, &why);
    if (!text) {
        if (why.kind == engine::FileReadError::Kind::Missing) return nlohmann::json::object();
        problem = "cannot be read (" + why.reason + ")";
        return std::nullopt;
    }
    // Without exceptions: a number past a double's range is a broken file like any other.
    nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
    if (root.is_discarded()) {
        problem = "is not valid JSON";
        return std::nullopt;
    }
    if (!root.is_object()) {
        problem = "is not a JSON object";
        return std::nullopt;
    }
    return root;
}

}  // namespace

std::string Settings::FilePath() {
    if (NamedByEnvironment()) return std::getenv("LEXIWEAVE_SERVICES");
    return engine::Application::ConfigPath() + "/services.json";
}

nlohmann::json Settings::Section(const std::string& name) {
    const std::string path = FilePath();
    std::lock_guard lock(CacheMutex());
    ReadFile& file = Cache();
    std::optional<engine::FileStamp> stamp = engine::File::Stamp(path);
    if (!file.read || file.path != path || file.stamp != stamp) {
        std::string problem;
        std::optional<nlohmann::json> root = stamp ? ReadSettings(path, problem) : nlohmann::json::object();
        if (!root) {
            // A typo in a tester's file must never stop the game. The data folder's own file is
            // kept for its author under another name; a file named by the environment is theirs.
            std::string outcome = "the default settings are used";
            if (!NamedByEnvironment()) {
                const std::string aside = path + ".corrupt";
                if (engine::File::SetAside(path, aside)) {
                    outcome = "it is moved aside to " + aside + " and " + outcome;
                    stamp = engine::File::Stamp(path);
                }
            }
            engine::Log::Error("[Services] " + path + " " + problem + "; " + outcome);
            root = nlohmann::json::object();
        }
        file.read = true;
        file.path = path;
        file.stamp = stamp;
        file.root = std::move(*root);
    }
    auto it = file.root.find(name);
    if (it == file.root.end() || !it->is_object()) return nlohmann::json::object();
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
    // Where long has 64 bits, digits is 63 and the limit is 2^63, which a double holds exactly,
    // unlike the maximum 2^63 - 1. So d must stay below the limit, while -2^63 itself still fits.
    // 2.9 becomes 2 and -2.9 becomes -2.
    const double limit = std::ldexp(1.0, Limits::digits);
    if (!std::isfinite(d) || d >= limit || d < -limit) return fallback;
    return static_cast<long>(d);
}

long Settings::Number(const nlohmann::json& section, const char* key, long fallback, long low, long high) {
    const long value = Number(section, key, fallback);
    if (value >= low && value <= high) return value;
    const long used = value < low ? low : high;
    engine::Log::Warning(std::string("[Services] \"") + key + "\": " + std::to_string(value) + " is outside " +
                         std::to_string(low) + " to " + std::to_string(high) + "; using " + std::to_string(used));
    return used;
}

bool Settings::Flag(const nlohmann::json& section, const char* key, bool fallback) {
    auto it = section.find(key);
    return it != section.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

}  // namespace platform
