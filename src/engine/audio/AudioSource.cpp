/*
 * Turns play, stop, seek and volume calls on a component into voices of the shared AudioMixer. The
 * source keeps only voice ids: main_ for its own clip, where 0 means none, and oneShots_ for
 * overlapping sounds. The mixer decides when a voice has ended, so an id can outlive its sound
 * until the next check. startTime_ holds the position for the next start.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/SoundClip.h"

namespace engine {

// Voice ids are left out, so destroying the copy cannot stop the original's sounds; a pending
// start position is carried over.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip_(other.clip_), loop_(other.loop_), volume_(other.volume_), mute_(other.mute_),
      startTime_(other.startTime_) {}

AudioSource::~AudioSource() {
    // The mixer can be gone at exit; a source outliving it has nothing left to stop.
    StopVoices();
}

void AudioSource::SetClip(std::shared_ptr<SoundClip> clip) {
    if (clip == clip_) return;
    if (main_) AudioMixer::Current().Stop(main_);
    main_ = 0;
    clip_ = std::move(clip);
    startTime_ = 0.0f;
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (main_) AudioMixer::Current().SetLoop(main_, loop);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    // Passing the unchanged flag pushes the new volume to live voices: volume 0.5 with a one-shot
    // scale of 0.5 gives 0.25.
    SetMute(mute_);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    AudioMixer& mixer = AudioMixer::Current();
    if (main_) mixer.SetVolume(main_, EffectiveVolume());
    for (const OneShot& s : oneShots_) mixer.SetVolume(s.voice, EffectiveVolume(s.scale));
}

void AudioSource::Play() { PlayDelayed(0.0f); }

void AudioSource::PlayDelayed(float seconds) {
    AudioMixer& mixer = AudioMixer::Current();
    if (main_) mixer.Stop(main_);
    // Cleared before the clip check, so a source without a clip ends up idle.
    main_ = 0;
    if (!clip_) return;
    main_ = mixer.Start(clip_, loop_, EffectiveVolume(), startTime_, seconds);
    // The position applies to one start; the next Play begins at the clip's start again.
    startTime_ = 0.0f;
}

void AudioSource::PlayOneShot(std::shared_ptr<SoundClip> clip, float volumeScale) {
    if (!clip) return;
    AudioMixer& mixer = AudioMixer::Current();
    // Dropping finished one-shots here keeps the list from growing with each sound played.
    std::erase_if(oneShots_, [&](const OneShot& s) { return !mixer.IsPlaying(s.voice); });
    VoiceId v = mixer.Start(clip, false, EffectiveVolume(volumeScale));
    if (v) oneShots_.push_back({v, volumeScale});
}

void AudioSource::StopVoices() {
    if (!main_ && oneShots_.empty()) return;
    // Current() would open a mixer merely to stop voices, so only an existing one is asked.
    AudioMixer* existing = AudioMixer::Existing();
    if (!existing) {
        main_ = 0;
        oneShots_.clear();
        return;
    }
    AudioMixer& mixer = *existing;
    if (main_) mixer.Stop(main_);
    main_ = 0;
    for (const OneShot& s : oneShots_) mixer.Stop(s.voice);
    oneShots_.clear();
}

// Also forgets a pending seek, which OnDisable and OnDestroy leave alone.
void AudioSource::Stop() {
    StopVoices();
    startTime_ = 0.0f;
}

bool AudioSource::IsPlaying() const {
    AudioMixer& mixer = AudioMixer::Current();
    if (main_ && mixer.IsPlaying(main_)) return true;
    std::erase_if(oneShots_, [&](const OneShot& s) { return !mixer.IsPlaying(s.voice); });
    return !oneShots_.empty();
}

float AudioSource::Time() const {
    if (main_) {
        AudioMixer& mixer = AudioMixer::Current();
        if (mixer.IsPlaying(main_)) return static_cast<float>(mixer.Position(main_));
    }
    return startTime_;
}

void AudioSource::SetTime(float seconds) {
    float length = clip_ ? static_cast<float>(clip_->Length()) : 0.0f;
    // Without a clip the length is 0, so the position becomes 0; 5 seconds in a 3-second clip
    // becomes 3.
    float t = std::clamp(seconds, 0.0f, length);
    AudioMixer& mixer = AudioMixer::Current();
    if (main_ && mixer.IsPlaying(main_)) {
        // Seeking a playing clip restarts it from there.
        mixer.Stop(main_);
        main_ = mixer.Start(clip_, loop_, EffectiveVolume(), t);
        return;
    }
    startTime_ = t;
}

void AudioSource::OnDisable() { StopVoices(); }

void AudioSource::OnDestroy() { StopVoices(); }

}  // namespace engine
