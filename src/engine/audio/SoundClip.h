#pragma once
// A sound from resources/: WAV or OGG. Short clips are decoded into the mixer's output format:
// a WAV when loaded, a short Ogg clip (whose headers tell its length) when it first plays, so the
// scenes that load a table of clips while they are built do not wait for them to be decoded. Long
// Ogg files (music) are only measured and stream from the file while they play, so a folder of
// tracks costs neither start-up time nor tens of megabytes each.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

class SoundClip {
public:
    ~SoundClip();
    SoundClip(const SoundClip&) = delete;
    SoundClip& operator=(const SoundClip&) = delete;

    // Decodes a file (path as given). Returns nullptr and logs a warning when it cannot be read.
    static std::shared_ptr<SoundClip> LoadFile(const std::string& path);
    // A clip by resource name: "button" finds resources/sounds/button.wav or .ogg; a name with a
    // folder ("music/theme") or an extension is taken relative to resources/. Decoded clips are
    // shared while anyone holds them.
    static std::shared_ptr<SoundClip> Load(const std::string& name);
    // Every WAV and OGG file directly in resources/<folder>, sorted by file name. The folder name
    // is matched without regard to case ("Music" finds resources/music/).
    static std::vector<std::shared_ptr<SoundClip>> LoadAll(const std::string& folder);

    // The file name without folder and extension, as game code logs it.
    const std::string& Name() const { return name_; }
    // Seconds of audio at the mixer's rate.
    double Length() const { return length_; }
    // The decoded samples, decoded on the first call for a short Ogg clip (once: a clip whose
    // samples cannot be decoded stays silent, with a warning). A streamed clip is decoded on first
    // call (only needed when two streams would play at once); nullptr when decoding fails. On the
    // main thread, which may hold the audio device's lock that decoding takes.
    Mix_Chunk* Chunk() const;
    // True for a long clip that plays from its file instead of from memory.
    bool Streamed() const { return streamed_; }
    const std::string& Path() const { return path_; }
    // Ogg files longer than this stream.
    static constexpr double kStreamSeconds = 15.0;
    // Bytes of one sample frame (all channels) in the chunk, for starting part-way through it.
    int FrameBytes() const { return frameBytes_; }

private:
    SoundClip() = default;

    std::string name_;
    std::string path_;
    double length_ = 0.0;
    bool streamed_ = false;
    mutable Mix_Chunk* chunk_ = nullptr;
    mutable bool decodeOnUse_ = false;  // a short Ogg clip not decoded yet
    int frameBytes_ = 4;
};

}  // namespace engine
