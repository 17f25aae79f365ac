#pragma once
// Settings of the local service stand-ins, read from "services.json" in the settings folder (or a
// file named by LEXIWEAVE_SERVICES): one JSON object with a section per service, e.g.
//   {"dependencies": {"status": "unavailable_missing"}, "game_services": {"sign_in": "failure"}}
// A missing file or section means every default; a broken file is reported once and ignored, so a
// typo there can never stop the game.

#include <nlohmann/json.hpp>

#include <string>

namespace platform {

class Settings {
public:
    // The named section (an empty object when absent). Read fresh on every call, so tests and
    // runs with their own data folder each see their own file.
    static nlohmann::json Section(const std::string& name);
    static std::string FilePath();

    // Typed reads from a section with a fallback for a missing or mistyped value.
    static std::string Text(const nlohmann::json& section, const char* key, const std::string& fallback);
    static long Number(const nlohmann::json& section, const char* key, long fallback);
    static bool Flag(const nlohmann::json& section, const char* key, bool fallback);
};

}  // namespace platform
