#pragma once
// The mixer on a sound device: one SDL_mixer channel per voice, more channels when all are busy.
// A streamed clip (a music track) plays on SDL_mixer's single music stream; when that is taken,
// a second one is decoded and plays on a channel like any other clip.

#include <vector>

#include "engine/audio/AudioMixer.h"

namespace engine {

class SdlAudioMixer : public AudioMixer {
public:
    SdlAudioMixer();
    bool HasDevice() const override { return true; }
    const char* BackendName() const override { return "sdl_mixer"; }

protected:
    bool DeviceStart(Voice& voice) override;
    void DeviceStop(Voice& voice) override;
    bool DeviceFinished(const Voice& voice, double now) override;
    void DeviceSetVolume(Voice& voice) override;
    void DeviceSetLoop(Voice& voice, double remaining) override;
    void DevicePause(bool paused) override;

private:
    bool StartStream(Voice& voice);
    bool StartChannel(Voice& voice);

    std::vector<VoiceId> owner_;  // which voice each channel plays
    VoiceId streamOwner_ = 0;     // which voice the music stream plays
};

}  // namespace engine
