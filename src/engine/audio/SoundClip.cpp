/*
 * Loads sound files into clips that are shared by path while anyone holds them. Load and LoadAll
 * turn resource names into paths, and LoadFile does the rest: it looks in the cache, makes sure an
 * output is open, and finds the length. Ogg Vorbis files whose headers give a length are not
 * decoded there; Chunk makes their samples when a channel first needs them. Other files are
 * decoded at once.
 */
#include "engine/audio/SoundClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Guards gCache only; LoadFile releases it while it reads and decodes.
std::mutex gCacheMutex;
// Weak pointers, so the cache does not keep a clip alive; a dead entry stays until the same path
// is loaded again.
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
    // Descends one element at a time: "Sounds/UI" finds sounds/ui. If two folders differ only in
    // case, the one listed first is taken.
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

// Little-endian on any machine: bytes 44 AC 00 00 (hex) give 44100. The top byte is widened first
// so that its shift cannot reach an int's sign bit.
std::uint32_t Le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Seconds of a Vorbis stream in an Ogg file, read from its headers without decoding: the sample
// rate from the identification header of the first page and the sample count from the granule
// position of the last page. nullopt when the file is not a plain Ogg Vorbis stream.
std::optional<double> OggVorbisLength(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // Holds the 27 fixed header bytes, the longest segment table and 16 bytes of the first packet,
    // which end with the sample rate at packet + 12.
    unsigned char head[27 + 255 + 16] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    if (in.gcount() < 58 || std::memcmp(head, "OggS", 4) != 0) return std::nullopt;
    const unsigned segments = head[26];
    const unsigned char* packet = head + 27 + segments;
    // The packet begins after a table of varying length, so what was read must reach its 16th
    // byte.
    if (27 + segments + 16 > static_cast<unsigned>(in.gcount())) return std::nullopt;
    if (packet[0] != 1 || std::memcmp(packet + 1, "vorbis", 6) != 0) return std::nullopt;
    const std::uint32_t rate = Le32(packet + 12);
    if (rate == 0) return std::nullopt;

    // The last page starts within its maximum size (27 + 255 + 255 * 255 bytes) of the end.
    in.clear();
    // A file shorter than head leaves the stream in a failed state, and without the clear above
    // this seek would do nothing.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    const std::streamoff tail = std::min<std::streamoff>(size, 27 + 255 + 255 * 255);
    std::vector<unsigned char> buf(static_cast<std::size_t>(tail));
    in.seekg(size - tail);
    in.read(reinterpret_cast<char*>(buf.data()), tail);
    if (in.gcount() != tail) return std::nullopt;
    // Searches backwards from the last spot where a page header fits, so the first match is the
    // last page. i is unsigned, so the loop breaks at 0 before it can wrap.
    for (std::size_t i = buf.size() >= 27 ? buf.size() - 27 : 0;; --i) {
        if (std::memcmp(&buf[i], "OggS", 4) == 0 && buf[i + 4] == 0) {
            std::int64_t granule = 0;
            // The granule position is 8 bytes, lowest first, from byte 6 of the page. 441000
            // samples at 44100 make 10 s. A value of 0 or less gives no length, and LoadFile then
            // decodes the file to measure it.
            for (int b = 7; b >= 0; --b) granule = (granule << 8) | buf[i + 6 + b];
            if (granule <= 0) return std::nullopt;
            return static_cast<double>(granule) / rate;
        }
        if (i == 0) break;
    }
    return std::nullopt;
}

bool IsOgg(const std::string& path) {
    std::string ext = fs::path(path).extension().string();
    return Lower(ext) == ".ogg";
}

}  // namespace

// Each voice holds a shared pointer to its clip, so the samples outlast the voices that play them.
SoundClip::~SoundClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
}

Mix_Chunk* SoundClip::Chunk() const {
    if (decodeOnUse_) {
        // Cleared before decoding, so a broken file is tried and logged once; after that Chunk
        // returns null and the voice does not start.
        decodeOnUse_ = false;
        chunk_ = Mix_LoadWAV(path_.c_str());
        if (!chunk_) Log::Warning("Audio: cannot decode " + path_ + ": " + Mix_GetError());
    }
    // A streamed clip gets here only when the music stream is taken and it needs a channel.
    if (!chunk_ && streamed_) {
        chunk_ = Mix_LoadWAV(path_.c_str());
        if (!chunk_) Log::Warning("Audio: cannot decode " + path_ + ": " + Mix_GetError());
    }
    return chunk_;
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
    // Returns 0 when no output is open, as when even the dummy driver failed.
    if (Mix_QuerySpec(&rate, &format, &channels) == 0) {
        Log::Warning("Audio: cannot decode " + path + ": no audio output is open");
        return nullptr;
    }
    std::shared_ptr<SoundClip> clip(new SoundClip());
    clip->name_ = fs::path(path).stem().string();
    clip->path_ = path;
    // 16-bit stereo gives 2 * 16 / 8 = 4 bytes.
    clip->frameBytes_ = std::max(1, channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8));
    std::optional<double> streamLength = IsOgg(path) ? OggVorbisLength(path) : std::nullopt;
    if (streamLength && *streamLength > kStreamSeconds) {
        clip->streamed_ = true;
        clip->length_ = *streamLength;
    } else if (streamLength) {
        // Its headers are whole and tell its length: the samples are made when it first plays.
        clip->length_ = *streamLength;
        clip->decodeOnUse_ = true;
    } else {
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) {
            Log::Warning("Audio: cannot load " + path + ": " + Mix_GetError());
            return nullptr;
        }
        clip->chunk_ = chunk;
        // Decoded samples are already in the output format, so the output's rate applies: 352800
        // bytes / 4 / 44100 = 2 s.
        clip->length_ = static_cast<double>(chunk->alen / clip->frameBytes_) / rate;
    }
    std::lock_guard lock(gCacheMutex);
    gCache[path] = clip;
    return clip;
}

std::shared_ptr<SoundClip> SoundClip::Load(const std::string& name) {
    // Names stay inside resources/, as every resource name does.
    fs::path asGiven(name);
    std::vector<std::string> candidates;
    // "shot" tries sounds/shot.wav, then sounds/shot.ogg; "ui/click" stays in ui/; a name with an
    // extension is used as it is, with no sounds/ added.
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
        // The first file that exists decides: if it cannot be loaded the result is null, and the
        // next candidate is not tried.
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
    // Directory order is unspecified; sorting gives callers the same order on each run.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        // Files that fail to load are left out, so the list can be shorter than the folder.
        if (auto clip = LoadFile(f.string())) out.push_back(std::move(clip));
    }
    return out;
}

}  // namespace engine
