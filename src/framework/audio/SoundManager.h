#pragma once
// Designer-configured sounds by id, each on a short-lived audio source of its own, with separate
// switches for effects and music that live in the save file. Entries marked to play and loop on
// start (background loops) begin on the first frame and again whenever their switch comes back on.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Ref.h"
#include "framework/foundation/ISaveable.h"
#include "framework/foundation/SingletonComponent.h"

namespace Tallowcraft {

class SoundManager : public SingletonComponent<SoundManager>, public ISaveable {
public:
    enum class SoundType { SoundEffect = 0, Music = 1 };

    struct SoundInfo {
        std::string id;
        std::shared_ptr<engine::SoundClip> audioClip;
        SoundType type = SoundType::SoundEffect;
        bool playAndLoopOnStart = false;
        float clipVolume = 1.0f;
    };

    struct PlayingSound {
        SoundInfo soundInfo;
        engine::Ref<engine::AudioSource> audioSource;
    };

    // Designer data.
    std::vector<SoundInfo> soundInfos;

    bool IsMusicOn() const { return isMusicOn; }
    bool IsSoundEffectsOn() const { return isSoundEffectsOn; }

    std::string SaveId() const override { return "sound_manager"; }
    SaveMap Save() override;
    bool LoadSave();

    void Play(const std::string& id) { Play(id, false, 0.0f); }
    void Play(const std::string& id, bool loop, float playDelay);
    // Every playing instance of the id, or every sound of the type.
    void Stop(const std::string& id);
    void Stop(SoundType type);
    void SetSoundTypeOnOff(SoundType type, bool isOn);

    const std::vector<PlayingSound>& PlayingAudioSources() const { return playingAudioSources; }
    const std::vector<PlayingSound>& LoopingAudioSources() const { return loopingAudioSources; }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void PlayAtStart(SoundType type);
    template <class Match>
    void StopAllSounds(Match matches, std::vector<PlayingSound>& list);
    const SoundInfo* GetSoundInfo(const std::string& id) const;
    engine::AudioSource* CreateAudioSource(const std::string& id);
    void DestroySource(PlayingSound& sound);

    std::vector<PlayingSound> playingAudioSources;
    std::vector<PlayingSound> loopingAudioSources;
    bool isMusicOn = true;
    bool isSoundEffectsOn = true;
};

}  // namespace Tallowcraft
