#include "engine/ui/ImageFiles.h"

#include <SDL.h>
#include <SDL_image.h>

#include <mutex>

namespace engine::ImageFiles {

namespace {

// Setting up the formats is not thread-safe, and the first frame needs none of them: done once,
// by the first picture read or written, on whichever thread that is.
void Ready() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

}  // namespace

SDL_Surface* Load(const std::string& path) {
    Ready();
    return IMG_Load(path.c_str());
}

SDL_Surface* Load(SDL_RWops* source, bool closeSource, const char* type) {
    Ready();
    return IMG_LoadTyped_RW(source, closeSource ? 1 : 0, type);
}

bool SavePng(SDL_Surface* surface, const std::string& path) {
    Ready();
    return IMG_SavePNG(surface, path.c_str()) == 0;
}

std::string Error() { return SDL_GetError(); }

}  // namespace engine::ImageFiles
