#pragma once
// Plays sound clips on voices. Two back ends behind one interface: SDL_mixer channels on a real
// sound device, and a null mixer for headless runs and machines without sound. The null mixer
// decodes the same clips and tracks every voice by its clip's length against the frame clock, so
// "is it still playing?" answers the same as on a device and game logic does not change.
//
// While nothing plays, the device's mixing thread is parked on the device's lock (no silence is
// mixed, nothing wakes); the next voice wakes it. Clips are therefore loaded, played and freed on
// the main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

class SoundClip;

enum class AudioBackend {
    Auto,    // a real device when one opens, else the null mixer
    Device,  // a real device; falls back to the null mixer (with a warning) when none opens
    Null,    // never make a sound
    // SDL_mixer channels even on SDL's dummy driver: plays through the device path in real time
    // without hardware, so tests can exercise it.
    DeviceAnyDriver,
};

using VoiceId = std::uint64_t;

class AudioMixer {
public:
    virtual ~AudioMixer();

    // The mixer of this run; opened on first use with the preferred back end (Auto unless told).
    static AudioMixer& Current();
    // The back end Current() opens when no mixer is open, so the sound output (and the library
    // behind it) opens when the game first needs it rather than before its first frame.
    static void Prefer(AudioBackend backend);
    // Opens (or re-opens) the mixer of this run. Clips decoded before stay valid only for the same
    // output format, so call this before loading clips.
    static AudioMixer& Open(AudioBackend backend);
    static void Shutdown();
    // For the end of the process: stops every voice and silences the device without waiting for
    // SDL to close it (SDL_Quit must then not be called: the process's exit closes the device).
    // Returns true when a device was left so; false when there was none to leave.
    static bool ShutdownForExit();
    static bool LeftOpenForExit();
    // Whether the device's mixing thread is parked: nothing plays, nothing is mixed.
    static bool DeviceParked();
    // The open mixer, or nullptr (does not open one).
    static AudioMixer* Existing();
    // Seconds that voices are timed against; by default the engine's unscaled frame time, so a
    // paused or slowed game does not stretch sounds and fixed-step tests are exact.
    static void SetTimeSource(std::function<double()> now);
    // Scales every voice, 0..1; kept for the whole run, across re-opening the mixer.
    static void SetMasterVolume(float volume);
    static float MasterVolume();
    // Holds every voice where it is (the window is minimised): nothing is heard, nothing ends and
    // no waiting voice starts; unpaused, each goes on from where it stood. A voice started while
    // paused waits for the end of the pause. Kept across re-opening the mixer.
    static void SetPaused(bool paused);
    static bool Paused();

    virtual bool HasDevice() const = 0;
    virtual const char* BackendName() const = 0;

    // Starts a clip `delay` seconds from now, `offset` seconds into it. Returns 0 for no clip.
    VoiceId Start(const std::shared_ptr<SoundClip>& clip, bool loop, float volume, double offset = 0.0,
                  double delay = 0.0);
    void Stop(VoiceId voice);
    // True from Start (including a pending delay) until the clip ends or the voice is stopped.
    bool IsPlaying(VoiceId voice);
    void SetVolume(VoiceId voice, float volume);
    void SetLoop(VoiceId voice, bool loop);
    // Seconds into the clip (wrapping for loops); 0 for a voice that is not playing.
    double Position(VoiceId voice);
    int ActiveVoices();

    // What a voice is doing, for tests and diagnostics.
    struct VoiceState {
        VoiceId id = 0;
        std::string clip;     // the clip's name
        float volume = 0.0f;  // as heard: the voice's volume times the master volume
        bool loop = false;
        bool started = false;  // false while it waits for its delay
    };
    // Every voice that plays or waits, oldest first.
    std::vector<VoiceState> Voices();

    // Starts delayed voices that are due and forgets finished ones; every call above does it too.
    void Update();
    double Now() const;

protected:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<SoundClip> clip;
        bool loop = false;
        float volume = 1.0f;
        double offset = 0.0;
        double startAt = 0.0;  // when the clip (from offset) begins
        bool started = false;  // handed to the device
        int channel = -1;
        Mix_Chunk* view = nullptr;    // the part of the clip after `offset`, when it is not 0
        _Mix_Music* music = nullptr;  // set while the voice streams its clip from the file
        double expireAt = -1.0;       // a stream told to stop looping ends here
    };
    // The volume the device plays a voice at.
    static float OutputVolume(const Voice& voice);

    AudioMixer() = default;
    // Device hooks. DeviceStart returns false when the voice could not be started; DeviceStop
    // also releases what DeviceStart took, and runs for voices that ended by themselves.
    virtual bool DeviceStart(Voice& voice) = 0;
    virtual void DeviceStop(Voice& voice) = 0;
    virtual bool DeviceFinished(const Voice& voice, double now) = 0;
    virtual void DeviceSetVolume(Voice& voice) = 0;
    // `remaining`: seconds left in the current pass when looping was just turned off.
    virtual void DevicePause(bool /*paused*/) {}
    virtual void DeviceSetLoop(Voice& voice, double remaining) {
        (void)voice;
        (void)remaining;
    }
    static bool ClockFinished(const Voice& voice, double now);

    std::unordered_map<VoiceId, Voice> voices_;

private:
    // Unparks the device before a voice starts.
    void WakeDevice();
    double idleSince_ = -1.0;  // when the last voice ended, while none plays
};

}  // namespace engine
