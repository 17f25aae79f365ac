#pragma once
// The mixer without a sound device: voices live exactly as long as their clips would play.

#include "engine/audio/AudioMixer.h"

namespace engine {

class NullAudioMixer : public AudioMixer {
public:
    bool HasDevice() const override { return false; }
    const char* BackendName() const override { return "null"; }

protected:
    bool DeviceStart(Voice&) override { return true; }
    void DeviceStop(Voice&) override {}
    bool DeviceFinished(const Voice& voice, double now) override { return ClockFinished(voice, now); }
    void DeviceSetVolume(Voice&) override {}
};

}  // namespace engine
