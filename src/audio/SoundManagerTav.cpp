/*
 * Records the sound ids it accepts in static state shared by all instances, so callers need no
 * object. OnStart opens the record and OnDestroy closes it.
 */
#include "audio/SoundManagerTav.h"

#include <array>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/io/Preferences.h"

namespace {
constexpr std::array<std::string_view, 9> kIds = {"button", "button-low", "shake",    "shake-alt", "success",
                                                  "extraFound", "hint",   "coin", "flair-text"};
}

bool SoundManagerTav::IsKnownId(const std::string& id) {
    // The match is exact, including case.
    for (auto known : kIds) {
        if (known == id) return true;
    }
    return false;
}

void SoundManagerTav::PlaySound(const std::string& id) {
    if (!started || !IsKnownId(id)) return;
    played.push_back(id);
}

void SoundManagerTav::OnStart() {
    started = true;
    played.clear();
    int v = engine::Preferences::GetInt("sound_enabled", 0);
    engine::Log::Info("sound = " + std::to_string(v));
}

// The list stays readable afterwards; the next OnStart empties it.
void SoundManagerTav::OnDestroy() { started = false; }
