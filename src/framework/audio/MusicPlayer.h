#pragma once
// Background music: random tracks from the "Music" resource folder one after another, never the
// same track twice in a row when there are two or more. A check 2 s after creation and then every
// 10 s starts the next track when none plays. The on/off state is the preference "music_enabled";
// music that is off still plays, muted, so tracks keep advancing.

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Picture.h"

class MusicPlayer : public engine::Component {
public:
    // Designer data: the music button and its two pictures.
    engine::Ref<engine::Button> musicToggle;
    std::shared_ptr<const engine::Picture> musicOn;
    std::shared_ptr<const engine::Picture> musicOff;

    std::vector<std::shared_ptr<engine::SoundClip>> clips;
    engine::Ref<engine::AudioSource> audioSource;
    int mute = 0;  // a copy of "music_enabled": 1 means music on

    void ToggleMusic();
    void UpdateButtons();
    void CheckForMusic();
    // A track other than the one set on the source; the only track when there is one; none when
    // the folder holds no tracks.
    std::shared_ptr<engine::SoundClip> GetRandomClip() const;
    void ChangeMusic();

    void OnCreate() override;
    void VisitRefs(engine::RefVisitor& v) override {
        v(musicToggle);
        v(audioSource);
    }

private:
    void PlayNext(const char* logPrefix);
};
