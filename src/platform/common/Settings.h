#pragma once
// Settings of the local service stand-ins, read from "services.json" in the settings folder (or a
// file named by LEXIWEAVE_SERVICES): one JSON object with a section per service, e.g.
//   {"dependencies": {"status": "unavailable_missing"}, "game_services": {"sign_in": "failure"}}
// A missing file or section means every default; a broken file is reported once and set aside, so
// a typo there can never stop the game.

#include <nlohmann/json.hpp>

#include <string>

namespace platform {

class Settings {
public:
    // The longest a stand-in may be told to wait before it answers.
    static constexpr long kLongestDelayMs = 10 * 60 * 1000;

    // The named section (an empty object when absent). The file is read once and again only when
    // it changes on disk or another one is named (a run or a test with its own data folder).
    static nlohmann::json Section(const std::string& name);
    static std::string FilePath();

    // Typed reads from a section with a fallback for a missing or mistyped value.
    static std::string Text(const nlohmann::json& section, const char* key, const std::string& fallback);
    static long Number(const nlohmann::json& section, const char* key, long fallback);
    // The same, held to [low, high]: a value outside is logged and the nearest end is used.
    static long Number(const nlohmann::json& section, const char* key, long fallback, long low, long high);
    static bool Flag(const nlohmann::json& section, const char* key, bool fallback);
};

}  // namespace platform
