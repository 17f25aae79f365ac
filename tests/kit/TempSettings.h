// The player's settings in a store of the test's own, in a folder of its own that goes with it,
// so that no test reads or writes the settings of whoever runs it (the store otherwise opens in
// the user's configuration folder on first use). Make it before anything that reads a setting.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/io/Preferences.h"

namespace testkit {

struct TempSettings {
    std::filesystem::path dir;
    TempSettings() {
        static int counter = 0;
        dir = std::filesystem::temp_directory_path() /
              ("lexi_settings_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Preferences::Open((dir / "prefs.db").string());
    }
    ~TempSettings() {
        engine::Preferences::Close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    TempSettings(const TempSettings&) = delete;
    TempSettings& operator=(const TempSettings&) = delete;
};

}  // namespace testkit
