#pragma once
// A component that plays sound clips: one main clip (play, play after a delay, stop, loop, play
// position) and any number of overlapping one-shots. Volume and mute apply to everything it plays;
// a muted source keeps playing silently, so timing and "is playing" do not depend on the switch.

#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

class SoundClip;

class AudioSource : public Component {
public:
    AudioSource() = default;
    // A copy carries the settings (clip, loop, volume, mute), never what the original is playing.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const std::shared_ptr<SoundClip>& Clip() const { return clip_; }
    // Changing the clip stops the main clip, as a new tape would.
    void SetClip(std::shared_ptr<SoundClip> clip);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    float Volume() const { return volume_; }
    void SetVolume(float volume);  // 0..1
    bool Mute() const { return mute_; }
    void SetMute(bool mute);

    // Starts the main clip from the play position (restarting it if it plays).
    void Play();
    // Starts the main clip after `seconds`; the source counts as playing while it waits.
    void PlayDelayed(float seconds);
    // Plays a clip once on top of whatever plays, at volume × volumeScale; Stop ends it too.
    void PlayOneShot(std::shared_ptr<SoundClip> clip, float volumeScale = 1.0f);
    void Stop();
    // True while the main clip or any one-shot plays (or waits for its delay).
    bool IsPlaying() const;
    // Seconds into the main clip. Set while stopped, it is where the next Play starts.
    float Time() const;
    void SetTime(float seconds);

    void OnDisable() override;
    void OnDestroy() override;

private:
    float EffectiveVolume(float scale = 1.0f) const { return mute_ ? 0.0f : volume_ * scale; }
    void StopVoices();

    std::shared_ptr<SoundClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool mute_ = false;
    float startTime_ = 0.0f;
    VoiceId main_ = 0;
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    mutable std::vector<OneShot> oneShots_;
};

}  // namespace engine
