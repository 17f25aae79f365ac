#include "engine/audio/AudioMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/NullAudioMixer.h"
#include "engine/audio/SdlAudioMixer.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

std::unique_ptr<AudioMixer> gMixer;
AudioBackend gPreferred = AudioBackend::Auto;
std::function<double()> gNow;
float gMaster = 1.0f;
bool gAudioOpen = false;
// The SDL device SDL_mixer opened, and whether its thread is parked (see ParkDevice).
SDL_AudioDeviceID gDevice = 0;
bool gParked = false;
bool gLeftOpen = false;
// A pause (SetPaused) and when it began, on the voices' clock.
bool gPaused = false;
double gPausedAt = 0.0;
// Voice ids are unique for the whole run, so a stale id never names a voice of a re-opened mixer.
VoiceId gNextVoice = 1;

// Every device is opened in this one format (SDL converts if the hardware differs), so decoded
// clips stay valid when the mixer is re-opened on another back end.
constexpr int kRate = 44100;
constexpr int kChannels = 2;
// Silence this long on a device parks it.
constexpr double kParkAfterSeconds = 0.25;
constexpr SDL_AudioDeviceID kMaxDeviceId = 64;

// SDL's audio thread mixes and hands the device a buffer every period even when everything is
// paused or silent. Holding the device's lock parks that thread at the start of its next period:
// no mixing, no wake-ups. Only silence was playing, and the next sound starts from its own first
// sample, so neither parking nor waking clicks.
void ParkDevice(bool park) {
    if (!gAudioOpen || !gDevice || park == gParked) return;
    if (park) {
        SDL_PauseAudioDevice(gDevice, 1);
        SDL_LockAudioDevice(gDevice);
    } else {
        SDL_PauseAudioDevice(gDevice, 0);
        SDL_UnlockAudioDevice(gDevice);
    }
    gParked = park;
}

void CloseAudio() {
    if (!gAudioOpen) return;
    ParkDevice(false);  // SDL joins the device's thread on close
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gAudioOpen = false;
    gDevice = 0;
}

bool OpenAudio(const char* forcedDriver) {
    if (forcedDriver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, forcedDriver, SDL_HINT_OVERRIDE);
    bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    std::vector<bool> before(kMaxDeviceId + 1, false);
    for (SDL_AudioDeviceID id = 1; ok && id <= kMaxDeviceId; ++id)
        before[id] = SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED;
    if (ok && Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kChannels, 1024, nullptr, 0) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ok = false;
    }
    if (forcedDriver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    gAudioOpen = ok;
    gDevice = 0;
    gParked = false;
    if (ok) {
        Mix_Init(MIX_INIT_OGG);
        // SDL_mixer does not say which device it opened: it is the one that started playing.
        for (SDL_AudioDeviceID id = 1; id <= kMaxDeviceId; ++id) {
            if (!before[id] && SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) gDevice = id;
        }
    }
    return ok;
}

// Whether this machine may have a sound device at all. Probing ALSA on a machine without one
// prints a page of library errors to the terminal, so it is asked only when there is a sound
// server, a sound card, or the user chose a driver.
bool MayHaveSoundDevice() {
    if (const char* driver = std::getenv("SDL_AUDIODRIVER"); driver && *driver) return true;
    namespace fs = std::filesystem;
    std::error_code ec;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        for (const char* socket : {"pulse/native", "pipewire-0"}) {
            if (fs::exists(fs::path(runtime) / socket, ec)) return true;
        }
    }
    if (const char* server = std::getenv("PULSE_SERVER"); server && *server) return true;
    for (auto it = fs::directory_iterator("/dev/snd", ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (it->path().filename().string().rfind("pcm", 0) == 0) return true;
    }
    return false;
}

bool IsDummyDriver() {
    const char* name = SDL_GetCurrentAudioDriver();
    return name && std::strcmp(name, "dummy") == 0;
}

bool IsRealDriver(const char* name) {
    return name && std::strcmp(name, "dummy") != 0 && std::strcmp(name, "disk") != 0;
}

}  // namespace

AudioMixer::~AudioMixer() = default;

AudioMixer& AudioMixer::Current() {
    if (!gMixer) Open(gPreferred);
    return *gMixer;
}

void AudioMixer::Prefer(AudioBackend backend) { gPreferred = backend; }

AudioMixer& AudioMixer::Open(AudioBackend backend) {
    if (gMixer) {
        for (auto& [id, v] : gMixer->voices_) gMixer->DeviceStop(v);
        gMixer.reset();
    }
    CloseAudio();
    gLeftOpen = false;
    if (backend == AudioBackend::DeviceAnyDriver) {
        if (OpenAudio(nullptr) || OpenAudio("dummy")) {
            gMixer = std::make_unique<SdlAudioMixer>();
            return *gMixer;
        }
    }
    if ((backend == AudioBackend::Auto || backend == AudioBackend::Device) && !MayHaveSoundDevice()) {
        Log::Warning("Audio: no sound device found; the game plays without sound");
        backend = AudioBackend::Null;
    }
    bool decoding = false;
    if (backend == AudioBackend::Auto || backend == AudioBackend::Device) {
        if (OpenAudio(nullptr)) {
            if (IsRealDriver(SDL_GetCurrentAudioDriver())) {
                gMixer = std::make_unique<SdlAudioMixer>();
                return *gMixer;
            }
            // Asked for by SDL_AUDIODRIVER=dummy: already what the null mixer decodes with, so
            // the device is opened once, not closed and opened again.
            decoding = IsDummyDriver();
            if (!decoding) CloseAudio();
        }
        if (backend == AudioBackend::Device) {
            Log::Warning(std::string("Audio: no sound device, sounds are silent (") + SDL_GetError() + ")");
        }
    }
    // The null mixer still needs clips decoded to know their lengths; SDL's dummy driver gives it
    // an output format without touching any hardware.
    if (!decoding) decoding = OpenAudio("dummy");
    if (decoding) {
        Mix_Pause(-1);
        ParkDevice(true);  // it never plays: nothing to mix, ever
    } else {
        Log::Warning(std::string("Audio: cannot open even a silent output; clips will not load (") + SDL_GetError() +
                     ")");
    }
    gMixer = std::make_unique<NullAudioMixer>();
    return *gMixer;
}

void AudioMixer::Shutdown() {
    if (gMixer) {
        for (auto& [id, v] : gMixer->voices_) gMixer->DeviceStop(v);
        gMixer.reset();
    }
    CloseAudio();
    gLeftOpen = false;
}

bool AudioMixer::ShutdownForExit() {
    if (gMixer) {
        for (auto& [id, v] : gMixer->voices_) gMixer->DeviceStop(v);
        gMixer.reset();
    }
    if (!gAudioOpen || !gDevice) {
        CloseAudio();
        return false;
    }
    // Closing joins SDL's audio thread, which first sleeps out its period and then waits two
    // more for the device to drain: some 50 ms of nothing at every exit. Parked, the thread does
    // nothing at all, and the process's end takes the device with it.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    ParkDevice(true);
    gLeftOpen = true;
    return true;
}

bool AudioMixer::LeftOpenForExit() { return gLeftOpen; }

bool AudioMixer::DeviceParked() { return gParked; }

void AudioMixer::WakeDevice() {
    idleSince_ = -1.0;
    ParkDevice(false);
}

AudioMixer* AudioMixer::Existing() { return gMixer.get(); }

void AudioMixer::SetTimeSource(std::function<double()> now) { gNow = std::move(now); }

void AudioMixer::SetMasterVolume(float volume) {
    gMaster = std::clamp(volume, 0.0f, 1.0f);
    if (!gMixer) return;
    for (auto& [id, v] : gMixer->voices_) {
        if (v.started) gMixer->DeviceSetVolume(v);
    }
}

float AudioMixer::MasterVolume() { return gMaster; }

void AudioMixer::SetPaused(bool paused) {
    if (paused == gPaused) return;
    const double now = gMixer ? gMixer->Now() : (gNow ? gNow() : Time::Realtime());
    gPaused = paused;
    if (paused) {
        gPausedAt = now;
        if (gMixer) gMixer->DevicePause(true);
        return;
    }
    if (!gMixer) return;
    // Every voice's clock moves on by the pause, so each ends as late as it was held.
    const double held = std::max(0.0, now - gPausedAt);
    for (auto& [id, v] : gMixer->voices_) {
        v.startAt += held;
        if (v.expireAt >= 0.0) v.expireAt += held;
    }
    gMixer->DevicePause(false);
    gMixer->Update();
}

bool AudioMixer::Paused() { return gPaused; }

float AudioMixer::OutputVolume(const Voice& voice) { return std::clamp(voice.volume, 0.0f, 1.0f) * gMaster; }

std::vector<AudioMixer::VoiceState> AudioMixer::Voices() {
    Update();
    std::vector<VoiceState> out;
    out.reserve(voices_.size());
    for (const auto& [id, v] : voices_) {
        out.push_back({id, v.clip ? v.clip->Name() : std::string(), OutputVolume(v), v.loop, v.started});
    }
    std::sort(out.begin(), out.end(), [](const VoiceState& a, const VoiceState& b) { return a.id < b.id; });
    return out;
}

double AudioMixer::Now() const { return gNow ? gNow() : Time::Realtime(); }

bool AudioMixer::ClockFinished(const Voice& voice, double now) {
    if (voice.loop) return false;
    double length = voice.clip ? voice.clip->Length() : 0.0;
    return now >= voice.startAt + (length - voice.offset);
}

VoiceId AudioMixer::Start(const std::shared_ptr<SoundClip>& clip, bool loop, float volume, double offset,
                          double delay) {
    if (!clip) return 0;
    Update();
    Voice v;
    v.id = gNextVoice++;
    v.clip = clip;
    v.loop = loop;
    v.volume = volume;
    v.offset = std::clamp(offset, 0.0, clip->Length());
    // Started while paused, it waits for the pause to end (then its delay runs).
    v.startAt = (gPaused ? gPausedAt : Now()) + std::max(0.0, delay);
    VoiceId id = v.id;
    auto [it, inserted] = voices_.emplace(id, std::move(v));
    (void)inserted;
    if (delay <= 0.0 && !gPaused) {
        it->second.started = true;
        if (HasDevice()) WakeDevice();
        if (!DeviceStart(it->second)) {
            voices_.erase(it);
            return 0;
        }
    }
    return id;
}

void AudioMixer::Stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (it->second.started) DeviceStop(it->second);
    voices_.erase(it);
}

bool AudioMixer::IsPlaying(VoiceId voice) {
    Update();
    return voices_.count(voice) != 0;
}

void AudioMixer::SetVolume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.volume = volume;
    if (it->second.started) DeviceSetVolume(it->second);
}

void AudioMixer::SetLoop(VoiceId voice, bool loop) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.loop == loop) return;
    Voice& v = it->second;
    double remaining = 0.0;
    if (!loop && v.started) {
        // Finish the current pass: re-base the voice so the clock ends it where the clip ends.
        double length = v.clip->Length();
        double played = Now() - v.startAt + v.offset;
        double pos = length > 0.0 ? std::fmod(played, length) : 0.0;
        v.startAt = Now() - pos;
        v.offset = 0.0;
        remaining = length - pos;
    }
    v.loop = loop;
    if (v.started) DeviceSetLoop(v, remaining);
}

double AudioMixer::Position(VoiceId voice) {
    Update();
    auto it = voices_.find(voice);
    if (it == voices_.end() || !it->second.started) return 0.0;
    const Voice& v = it->second;
    double length = v.clip->Length();
    double p = (gPaused ? gPausedAt : Now()) - v.startAt + v.offset;
    if (v.loop && length > 0.0) return std::fmod(p, length);
    return std::clamp(p, 0.0, length);
}

int AudioMixer::ActiveVoices() {
    Update();
    return static_cast<int>(voices_.size());
}

void AudioMixer::Update() {
    if (gPaused) return;
    double now = Now();
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (!v.started) {
            if (now < v.startAt) {
                ++it;
                continue;
            }
            v.started = true;
            if (HasDevice()) WakeDevice();
            if (!DeviceStart(v)) {
                it = voices_.erase(it);
                continue;
            }
        }
        if (DeviceFinished(v, now)) {
            DeviceStop(v);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
    // A device with nothing to play is parked after a moment of silence.
    if (!HasDevice() || !voices_.empty()) {
        idleSince_ = -1.0;
    } else if (idleSince_ < 0.0) {
        idleSince_ = now;
    } else if (now - idleSince_ >= kParkAfterSeconds) {
        ParkDevice(true);
    }
}

}  // namespace engine
