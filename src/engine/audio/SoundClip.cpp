#include "engine/audio/SoundClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <mutex>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::mutex gCacheMutex;
std::map<std::string, std::weak_ptr<SoundClip>> gCache;

bool IsSoundFile(const fs::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".wav" || ext == ".ogg";
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// resources/<folder>, matching each path element without regard to case when the exact one is absent.
fs::path FindFolder(const fs::path& root, const std::string& folder) {
    fs::path exact = root / folder;
    std::error_code ec;
    if (fs::is_directory(exact, ec)) return exact;
    fs::path at = root;
    for (const auto& part : fs::path(folder)) {
        bool found = false;
        for (const auto& entry : fs::directory_iterator(at, ec)) {
            if (entry.is_directory() && Lower(entry.path().filename().string()) == Lower(part.string())) {
                at = entry.path();
                found = true;
                break;
            }
        }
        if (!found) return {};
    }
    return at;
}

}  // namespace

SoundClip::~SoundClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
}

std::shared_ptr<SoundClip> SoundClip::LoadFile(const std::string& path) {
    {
        std::lock_guard lock(gCacheMutex);
        auto it = gCache.find(path);
        if (it != gCache.end()) {
            if (auto clip = it->second.lock()) return clip;
        }
    }
    AudioMixer::Current();  // decoding needs the output format
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0) {
        Log::Warning("Audio: cannot decode " + path + ": no audio output is open");
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        Log::Warning("Audio: cannot load " + path + ": " + Mix_GetError());
        return nullptr;
    }
    std::shared_ptr<SoundClip> clip(new SoundClip());
    clip->chunk_ = chunk;
    clip->name_ = fs::path(path).stem().string();
    clip->frameBytes_ = std::max(1, channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8));
    clip->length_ = static_cast<double>(chunk->alen / clip->frameBytes_) / rate;
    std::lock_guard lock(gCacheMutex);
    gCache[path] = clip;
    return clip;
}

std::shared_ptr<SoundClip> SoundClip::Load(const std::string& name) {
    // Names stay inside resources/, as every resource name does.
    fs::path asGiven(name);
    std::vector<std::string> candidates;
    if (asGiven.has_extension()) {
        candidates.push_back(name);
    } else {
        std::string base = asGiven.has_parent_path() ? name : "sounds/" + name;
        candidates.push_back(base + ".wav");
        candidates.push_back(base + ".ogg");
    }
    std::error_code ec;
    for (const auto& c : candidates) {
        auto path = Resources::PathOf(c);
        if (path && fs::is_regular_file(*path, ec)) return LoadFile(*path);
    }
    Log::Warning("Audio: no sound clip named " + name);
    return nullptr;
}

std::vector<std::shared_ptr<SoundClip>> SoundClip::LoadAll(const std::string& folder) {
    std::vector<std::shared_ptr<SoundClip>> out;
    if (!Resources::PathOf(folder)) return out;
    fs::path dir = FindFolder(Resources::Root(), folder);
    if (dir.empty()) return out;
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.is_regular_file() && IsSoundFile(entry.path())) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        if (auto clip = LoadFile(f.string())) out.push_back(std::move(clip));
    }
    return out;
}

}  // namespace engine
