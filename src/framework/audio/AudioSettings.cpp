/*
 * Keeps the stored percentage apart from a mute flag held only in memory; both setters end in
 * Apply, which combines them.
 */
#include "framework/audio/AudioSettings.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/io/Preferences.h"

namespace {
bool gMuted = false;
}

int AudioSettings::MasterVolumePercent() {
    // Clamped on reading too, so a stored 250 counts as 100.
    return std::clamp(engine::Preferences::GetInt(kMasterVolumeKey, 100), 0, 100);
}

// The mixer takes a fraction: 55 percent becomes 0.55.
void AudioSettings::Apply() { engine::AudioMixer::SetMasterVolume(gMuted ? 0.0f : MasterVolumePercent() / 100.0f); }

void AudioSettings::SetMasterVolumePercent(int percent) {
    engine::Preferences::SetInt(kMasterVolumeKey, std::clamp(percent, 0, 100));
    Apply();
}

void AudioSettings::SetMutedForRun(bool muted) {
    gMuted = muted;
    Apply();
}

bool AudioSettings::MutedForRun() { return gMuted; }
