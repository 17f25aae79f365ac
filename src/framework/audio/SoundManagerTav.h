#pragma once
// The game's sound-effect player: a fixed table of ids, played by any code through the static
// PlaySound on the one audio source of the player in the scene. Its first frame loads the clips;
// before that, or without a player, nothing plays. Also serves the effects on/off button, whose
// state is the preference "sound_enabled".

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Picture.h"

class SoundManagerTav : public engine::Component {
public:
    // Designer data: the effects button and its two pictures.
    engine::Ref<engine::Button> sfxToggle;
    std::shared_ptr<const engine::Picture> sfxOn;
    std::shared_ptr<const engine::Picture> sfxOff;

    // Plays the effect once; ids outside the table, or a call before a player has started, do
    // nothing. A muted player plays silently.
    static void PlaySound(const std::string& id);
    static bool IsKnownId(const std::string& id);
    // Every id with the name of the sound resource loaded for it, in table order.
    static const std::vector<std::pair<std::string, std::string>>& Table();

    // Ids played since the player started, oldest first: at least the last 1,024.
    static const std::vector<std::string>& PlayedIds() { return played; }
    static void ClearPlayedIds() { played.clear(); }
    // The source every effect plays on (none before the first frame of a player).
    static engine::AudioSource* Source() { return audioSrc.Get(); }

    void ToggleSFX();
    void UpdateButtons();

    void OnStart() override;
    void OnDestroy() override;
    void VisitRefs(engine::RefVisitor& v) override { v(sfxToggle); }

private:
    static inline bool started = false;
    static inline std::vector<std::string> played;
    static inline std::vector<std::shared_ptr<engine::SoundClip>> clips;  // by table index
    static inline engine::Ref<engine::AudioSource> audioSrc;
};
