#pragma once
// Pictures read from files and memory and written as PNG, through SDL_image. Its formats are set
// up the first time a picture is read or written, not with the program: the first frame needs
// none of them.

#include <string>

struct SDL_RWops;
struct SDL_Surface;

namespace engine::ImageFiles {

// Any format SDL_image reads; null (see Error) when it cannot. The caller frees the surface.
SDL_Surface* Load(const std::string& path);
// A picture in memory of the given type ("PNG", "JPG"); closes `source` when `closeSource`.
SDL_Surface* Load(SDL_RWops* source, bool closeSource, const char* type);
// False (see Error) when the file cannot be written.
bool SavePng(SDL_Surface* surface, const std::string& path);
// Why the last call on this thread failed.
std::string Error();

}  // namespace engine::ImageFiles
