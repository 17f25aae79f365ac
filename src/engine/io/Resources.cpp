/*
 * Turns resource names into paths under one root folder shared by the whole process, and reads or
 * lists what is there. PathOf checks that a name stays inside the root; reading, testing and
 * listing go through it, so a refused name comes out as no value, false or an empty list.
 */
#include "engine/io/Resources.h"

#include <algorithm>
#include <filesystem>

#include "engine/io/File.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
std::string& RootRef() {
    static std::string root = "resources";
    return root;
}
}  // namespace

void Resources::SetRoot(const std::string& root) { RootRef() = root; }
const std::string& Resources::Root() { return RootRef(); }

std::optional<std::string> Resources::PathOf(const std::string& name) {
    fs::path p(name);
    if (p.is_absolute()) return std::nullopt;
    for (auto& part : p) {
        // Compared part by part, so "a/../b" is refused while a file called "a..b" passes.
        if (part == "..") return std::nullopt;
    }
    return (fs::path(RootRef()) / p).string();
}

std::optional<std::string> Resources::ReadText(const std::string& name) {
    auto path = PathOf(name);
    if (!path) return std::nullopt;
    // The game's own text resources are small; a link may not lead out of the resources.
    constexpr std::size_t kMaxTextBytes = 16 * 1024 * 1024;
    return File::ReadFileInFolder(*path, kMaxTextBytes, nullptr, RootRef());
}

bool Resources::Exists(const std::string& name) {
    auto path = PathOf(name);
    return path && File::Exists(*path);
}

std::vector<std::string> Resources::List(const std::string& folder) {
    std::vector<std::string> names;
    auto dir = PathOf(folder);
    if (!dir) return names;
    std::error_code ec;
    for (auto it = fs::directory_iterator(*dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        // The folder is put back in front, so a listed name can go straight to ReadText or PathOf.
        names.push_back((fs::path(folder) / it->path().filename()).string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::pair<std::string, std::string>> Resources::LoadAll(const std::string& folder) {
    std::vector<std::pair<std::string, std::string>> out;
    for (auto& name : List(folder)) {
        // A file for which ReadText gives nothing is left out, so the result can be shorter than
        // List's.
        if (auto text = ReadText(name)) out.emplace_back(name, std::move(*text));
    }
    return out;
}

}  // namespace engine
