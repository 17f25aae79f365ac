#include "engine/ui/ImageFiles.h"

#include <SDL.h>
#include <SDL_image.h>

#include <type_traits>

#include "engine/io/LateLibrary.h"

namespace engine::ImageFiles {

namespace {

struct Library {
    decltype(&::IMG_Load) load = nullptr;
    decltype(&::IMG_LoadTyped_RW) loadTyped = nullptr;
    decltype(&::IMG_SavePNG) savePng = nullptr;
    std::string missing;

    Library() {
        static LateLibrary library({"libSDL2_image-2.0.so.0", "libSDL2_image.so"});
        auto find = [](const char* name, auto& fn) {
            fn = library.Find<std::remove_pointer_t<std::remove_reference_t<decltype(fn)>>>(name);
        };
        find("IMG_Load", load);
        find("IMG_LoadTyped_RW", loadTyped);
        find("IMG_SavePNG", savePng);
        if (!load || !loadTyped || !savePng) {
            missing = "SDL_image cannot be loaded" + (library.Error().empty() ? "" : ": " + library.Error());
            return;
        }
        // Setting up the formats is not thread-safe: done here, once, before any decoding.
        if (auto* init = library.Find<decltype(::IMG_Init)>("IMG_Init")) init(IMG_INIT_PNG | IMG_INIT_JPG);
    }
};

const Library& Get() {
    static const Library library;
    return library;
}

// Where SDL_image is missing the error is ours, kept per thread as SDL keeps its own.
thread_local std::string tError;

// The library's function, or null with the reason kept.
template <class F>
F Ready(F fn) {
    tError.clear();
    if (!fn) tError = Get().missing;
    return fn;
}

}  // namespace

SDL_Surface* Load(const std::string& path) {
    auto load = Ready(Get().load);
    return load ? load(path.c_str()) : nullptr;
}

SDL_Surface* Load(SDL_RWops* source, bool closeSource, const char* type) {
    auto load = Ready(Get().loadTyped);
    if (!load) {
        if (source && closeSource) SDL_RWclose(source);
        return nullptr;
    }
    return load(source, closeSource ? 1 : 0, type);
}

bool SavePng(SDL_Surface* surface, const std::string& path) {
    auto save = Ready(Get().savePng);
    return save && save(surface, path.c_str()) == 0;
}

std::string Error() { return tError.empty() ? std::string(SDL_GetError()) : tError; }

}  // namespace engine::ImageFiles
