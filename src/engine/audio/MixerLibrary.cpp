/*
 * Opens the SDL_mixer shared library at run time and fills a table of its function pointers. The
 * first call to LoadMixer or Mix does the work through Library, and later calls read the same
 * result.
 */
#include "engine/audio/internal/MixerLibrary.h"

#include "engine/core/Log.h"
#include "engine/io/LateLibrary.h"

namespace engine {

namespace {

struct Loaded {
    MixerApi api;
    bool ok = false;
    Loaded() {
        static LateLibrary library({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"});
        if (!library.Open()) return;
        ok = true;
// A missing function is logged and clears ok, but the rest are still looked up, so one run names
// them all.
#define LEXI_MIXER_RESOLVE(name)                                                                                       \
    api.name = library.Find<std::remove_pointer_t<decltype(api.name)>>("Mix_" #name);                                  \
    if (!api.name) {                                                                                                   \
        Log::Error("SDL_mixer has no Mix_" #name);                                                                     \
        ok = false;                                                                                                    \
    }
        LEXI_MIXER_FUNCTIONS(LEXI_MIXER_RESOLVE)
#undef LEXI_MIXER_RESOLVE
    }
};

const Loaded& Library() {
    // Built once: a failed load is remembered too and not tried again.
    static const Loaded loaded;
    return loaded;
}

}  // namespace

bool LoadMixer() { return Library().ok; }

// Pointers that were not found are null, so check LoadMixer first.
const MixerApi& Mix() { return Library().api; }

}  // namespace engine
