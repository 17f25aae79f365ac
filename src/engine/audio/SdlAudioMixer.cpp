/*
 * Plays voices through SDL_mixer, as the device hooks that AudioMixer calls when a voice starts,
 * changes or ends. DeviceStart picks the single music stream or a channel and records the voice as
 * its owner. DeviceFinished and DeviceStop check that ownership before they trust a channel,
 * because SDL_mixer hands a silent channel to the next sound.
 */
#include "engine/audio/SdlAudioMixer.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;

int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

// owner_ has one entry per channel; 0 means no voice, as ids start at 1.
SdlAudioMixer::SdlAudioMixer() {
    Mix_AllocateChannels(kInitialChannels);
    owner_.assign(kInitialChannels, 0);
}

bool SdlAudioMixer::DeviceStart(Voice& voice) {
    if (voice.clip->Streamed() && streamOwner_ == 0) return StartStream(voice);
    return StartChannel(voice);
}

bool SdlAudioMixer::StartStream(Voice& voice) {
    Mix_Music* music = Mix_LoadMUS(voice.clip->Path().c_str());
    if (!music) {
        Log::Warning(std::string("Audio: cannot stream ") + voice.clip->Path() + ": " + Mix_GetError());
        return false;
    }
    // Set before playing, so the first samples are already at the right volume.
    Mix_VolumeMusic(MixVolume(OutputVolume(voice)));
    // Once is 1 here: SDL_mixer counts plays, not repeats.
    if (Mix_PlayMusic(music, voice.loop ? -1 : 1) != 0) {
        Log::Warning(std::string("Audio: cannot play ") + voice.clip->Name() + ": " + Mix_GetError());
        Mix_FreeMusic(music);
        return false;
    }
    // Seeking acts on the music that is playing, so it has to follow Mix_PlayMusic.
    if (voice.offset > 0.0) Mix_SetMusicPosition(voice.offset);
    voice.music = music;
    streamOwner_ = voice.id;
    return true;
}

bool SdlAudioMixer::StartChannel(Voice& voice) {
    Mix_Chunk* chunk = voice.clip->Chunk();
    if (!chunk) return false;
    if (voice.offset > 0.0) {
        // SDL_mixer plays chunks from their start, so a later start plays a view of the tail.
        int frame = voice.clip->FrameBytes();
        // Rounds down to a whole frame, so the tail never begins between the two channels'
        // samples. At 1.5 s into a 3 s clip of 529200 bytes with 4-byte frames: 0.5 * 132300 =
        // 66150 frames, a skip of 264600 bytes. Start clamps offset to the length, so an offset
        // above 0 means the length is not 0.
        auto frames = static_cast<Uint32>(voice.offset / voice.clip->Length() * (chunk->alen / frame));
        Uint32 skip = std::min(frames * frame, chunk->alen);
        // The view borrows the clip's samples, which the voice's clip pointer keeps alive. Only
        // the struct is owned here, and DeviceStop deletes it.
        voice.view = new Mix_Chunk{0, chunk->abuf + skip, chunk->alen - skip, MIX_MAX_VOLUME};
        chunk = voice.view;
    }
    // With -1 SDL_mixer takes the first free channel and fails when all are busy. The channels
    // then double, 32 to 64 and so on up to kMaxChannels, and the sound is tried once more.
    int channel = Mix_PlayChannel(-1, chunk, voice.loop ? -1 : 0);
    if (channel < 0) {
        int count = Mix_AllocateChannels(-1);
        if (count < kMaxChannels) {
            Mix_AllocateChannels(std::min(count * 2, kMaxChannels));
            owner_.resize(Mix_AllocateChannels(-1), 0);
            channel = Mix_PlayChannel(-1, chunk, voice.loop ? -1 : 0);
        }
    }
    if (channel < 0) {
        Log::Warning(std::string("Audio: cannot play ") + voice.clip->Name() + ": " + Mix_GetError());
        // The base class erases a voice that fails to start without calling DeviceStop, so the
        // view must go here.
        delete voice.view;
        voice.view = nullptr;
        return false;
    }
    if (static_cast<std::size_t>(channel) >= owner_.size()) owner_.resize(channel + 1, 0);
    owner_[channel] = voice.id;
    voice.channel = channel;
    // A channel keeps the volume of its last sound, so it is set for each voice, and only now is
    // the channel known.
    Mix_Volume(channel, MixVolume(OutputVolume(voice)));
    return true;
}

// Also runs for voices still waiting for their delay when the mixer closes; they have no music,
// channel or view, so nothing happens.
void SdlAudioMixer::DeviceStop(Voice& voice) {
    if (voice.music) {
        if (streamOwner_ == voice.id) streamOwner_ = 0;
        Mix_FreeMusic(voice.music);  // halts it first
        voice.music = nullptr;
        return;
    }
    // Halt only a channel that is still this voice's: if its sound ended and the channel was taken
    // again, halting would cut off the newer voice. The halt comes before the view is deleted,
    // since the mixer reads through it.
    if (voice.channel >= 0 && static_cast<std::size_t>(voice.channel) < owner_.size() &&
        owner_[voice.channel] == voice.id) {
        Mix_HaltChannel(voice.channel);
        owner_[voice.channel] = 0;
    }
    voice.channel = -1;
    delete voice.view;
    voice.view = nullptr;
}

bool SdlAudioMixer::DeviceFinished(const Voice& voice, double now) {
    if (voice.music) {
        if (voice.expireAt >= 0.0 && now >= voice.expireAt) return true;
        return streamOwner_ != voice.id || Mix_PlayingMusic() == 0;
    }
    if (voice.channel < 0) return true;
    return owner_[voice.channel] != voice.id || Mix_Playing(voice.channel) == 0;
}

void SdlAudioMixer::DeviceSetVolume(Voice& voice) {
    if (voice.music) Mix_VolumeMusic(MixVolume(OutputVolume(voice)));
    if (voice.channel >= 0) Mix_Volume(voice.channel, MixVolume(OutputVolume(voice)));
}

// The channel calls do not touch the music stream, so it is paused and resumed separately.
void SdlAudioMixer::DevicePause(bool paused) {
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

// Turning looping back on drops a stream's pending end. Turning it off with 1.25 s remaining sets
// a stream's expireAt to Now() + 1.25, which SetPaused moves on by any pause, and gives a channel
// 1250 ms.
void SdlAudioMixer::DeviceSetLoop(Voice& voice, double remaining) {
    if (voice.loop) {
        voice.expireAt = -1.0;
        return;
    }
    if (voice.music) {
        // The stream's play count is fixed when it starts; end it by the clock instead.
        voice.expireAt = Now() + remaining;
        return;
    }
    if (voice.channel < 0) return;
    // A looping channel cannot be told to stop looping; let it run to the end of this pass.
    Mix_ExpireChannel(voice.channel, static_cast<int>(std::lround(remaining * 1000.0)));
}

}  // namespace engine
