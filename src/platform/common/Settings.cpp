#include "platform/common/Settings.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/io/File.h"

namespace platform {

std::string Settings::FilePath() {
    if (const char* path = std::getenv("LEXIWEAVE_SERVICES"); path && *path) return path;
    return engine::Application::PersistentDataPath() + "/services.json";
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
    auto it = section.find(key);
    return it != section.end() && it->is_number() ? it->get<long>() : fallback;
}

bool Settings::Flag(const nlohmann::json& section, const char* key, bool fallback) {
    auto it = section.find(key);
    return it != section.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

}  // namespace platform
