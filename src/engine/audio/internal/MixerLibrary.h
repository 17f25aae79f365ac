#pragma once
// SDL_mixer, opened when the game first opens its sound output rather than with the program (it
// brings a dozen decoders and their own libraries). Call Mix() only once LoadMixer() said yes;
// everything that plays or decodes sits behind an open output, which needs it.

#include <SDL_mixer.h>

namespace engine {

#define LEXI_MIXER_FUNCTIONS(X)                                                                                        \
    X(AllocateChannels)                                                                                                \
    X(CloseAudio)                                                                                                      \
    X(ExpireChannel) X(FreeChunk) X(FreeMusic) X(HaltChannel) X(HaltMusic) X(Init) X(LoadMUS) X(LoadWAV)               \
        X(OpenAudioDevice) X(Pause) X(PauseMusic) X(PlayChannel) X(PlayMusic) X(Playing) X(PlayingMusic) X(QuerySpec)  \
            X(Resume) X(ResumeMusic) X(SetMusicPosition) X(Volume) X(VolumeMusic)

struct MixerApi {
#define LEXI_MIXER_POINTER(name) decltype(&::Mix_##name) name = nullptr;
    LEXI_MIXER_FUNCTIONS(LEXI_MIXER_POINTER)
#undef LEXI_MIXER_POINTER
};

// Loads SDL_mixer on first call; false (logged once) when it or one of its functions is missing.
bool LoadMixer();
const MixerApi& Mix();

}  // namespace engine
