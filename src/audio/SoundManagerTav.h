#pragma once
// The game's sound-effect player: a fixed table of ids, played through the static PlaySound.
// Clips are not loaded yet (the audio issue brings the clips and the mixer); a started player
// keeps the ids it was asked to play, in order, like a silent mixer would.

#include <string>
#include <vector>

#include "engine/core/Component.h"

class SoundManagerTav : public engine::Component {
public:
    // Plays the effect once; ids outside the table, or a call before a player has started, do
    // nothing.
    static void PlaySound(const std::string& id);
    static bool IsKnownId(const std::string& id);

    // Ids played since the player started, oldest first.
    static const std::vector<std::string>& PlayedIds() { return played; }
    static void ClearPlayedIds() { played.clear(); }

    void OnStart() override;
    void OnDestroy() override;

private:
    static inline bool started = false;
    static inline std::vector<std::string> played;
};
