#pragma once
// The layer check: holds every include of the game's sources against the libraries the build
// declares. A file may include its own library's headers (its internal/ ones too) and the public
// headers of the libraries its library links; nothing of a higher layer, nothing of a library it
// does not link, no file in another library's internal/ folder. A library must include something
// of every library it links. Only the engine, the platform layer and the app include SDL.

#include <filesystem>
#include <string>
#include <vector>

namespace LayerTools {

struct Library {
    std::string name;
    int layerIndex = 0;
    std::string layer;
    std::string folder;  // relative to the source root, e.g. "board" or "engine/core"
    std::vector<std::string> deps;
};

// Reads the manifest the build writes: one line per library, "name index layer folder dep,dep".
// Throws std::runtime_error on a malformed line.
std::vector<Library> ReadManifest(const std::string& text);

// Checks every .h and .cpp file under sourceRoot; returns one line per problem, sorted.
std::vector<std::string> Check(const std::vector<Library>& libraries, const std::filesystem::path& sourceRoot);

}  // namespace LayerTools
