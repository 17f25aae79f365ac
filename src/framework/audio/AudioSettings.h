#pragma once
// The player's master volume, kept in the preferences store as "master_volume" (percent, 0 to
// 100; 100 when never set) and applied to the mixer for the whole run. A run can also be muted
// without touching the stored value (quiet runs from the command line).

class AudioSettings {
public:
    static constexpr const char* kMasterVolumeKey = "master_volume";

    // Reads the stored volume and hands it to the mixer.
    static void Apply();
    static int MasterVolumePercent();
    // Stores the volume (clamped to 0..100) and applies it.
    static void SetMasterVolumePercent(int percent);
    // Silences this run (or lifts that) without changing what is stored.
    static void SetMutedForRun(bool muted);
    static bool MutedForRun();
};
