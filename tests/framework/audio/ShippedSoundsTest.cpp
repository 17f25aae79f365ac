// The sounds the game ships: every id has its clip, every file decodes through the real decoder,
// and the real mixer plays them on SDL's dummy driver without an audio error.

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <chrono>
#include <thread>

#include "AudioWorld.h"
#include "engine/audio/SoundClip.h"
#include "framework/audio/MusicPlayer.h"
#include "framework/audio/SoundManagerTav.h"

using namespace audiotest;

namespace {
// Given to AudioWorld as its resources folder. The world still keeps its save file and preferences
// in a temporary folder, and only that one is deleted at the end.
const fs::path kResources = LEXIWEAVE_RESOURCES_DIR;
// These belong to no effect id, so the table loop cannot find them and they are listed by hand.
const char* const kFireworks[] = {"rocket-1", "rocket-2", "blast-1", "blast-2"};
}  // namespace

TEST(ShippedSounds, EveryEffectIdAndFireworksClipIsAShortClipOfTheSoundsFolder) {
    AudioWorld w(kResources.string());
    std::vector<std::string> names;
    for (const auto& [id, resource] : SoundManagerTav::Table()) names.push_back(resource);
    names.insert(names.end(), std::begin(kFireworks), std::end(kFireworks));
    for (const std::string& name : names) {
        auto clip = engine::SoundClip::Load(name);
        ASSERT_NE(clip, nullptr) << name;
        // Checks where the clip was found, so a file of the same name in another folder cannot
        // stand in for it.
        EXPECT_EQ(fs::path(clip->Path()).parent_path(), kResources / "sounds") << name;
        EXPECT_FALSE(clip->Streamed()) << name;
        EXPECT_GT(clip->Length(), 0.1) << name;
        EXPECT_LE(clip->Length(), 2.0) << name;
    }
    EXPECT_EQ(w.log->Count(engine::LogLevel::Warning), 0u);
}

TEST(ShippedSounds, EveryFileOfTheSoundAndMusicFoldersDecodesInFull) {
    AudioWorld w(kResources.string());
    int tracks = 0;
    for (const char* folder : {"sounds", "Music"}) {
        for (const auto& entry : fs::directory_iterator(kResources / folder)) {
            const fs::path& p = entry.path();
            if (p.filename() == "NOTICE.txt") continue;
            const std::string ext = p.extension().string();
            ASSERT_TRUE(ext == ".ogg" || ext == ".wav") << "not a sound: " << p;
            auto clip = engine::SoundClip::LoadFile(p.string());
            ASSERT_NE(clip, nullptr) << p;
            ASSERT_NE(clip->Chunk(), nullptr) << p;
            // Bytes divided by the bytes of a frame give sample frames, and 44100 of them are a
            // second. With 4-byte frames, 176400 bytes are 1 s.
            const double decoded = clip->Chunk()->alen / clip->FrameBytes() / 44100.0;
            EXPECT_NEAR(decoded, clip->Length(), 0.01) << p;
            if (std::string(folder) == "Music") {
                ++tracks;
                EXPECT_TRUE(clip->Streamed()) << p;
                EXPECT_GE(clip->Length(), 60.0) << p;
                EXPECT_LE(clip->Length(), 180.0) << p;
            }
        }
    }
    // Keeps the test from passing on a nearly empty Music folder, where the loop would have little
    // to check.
    EXPECT_GE(tracks, 4);
    EXPECT_EQ(w.log->Count(engine::LogLevel::Warning), 0u);
}

TEST(ShippedSounds, TheRealMixerPlaysEveryEffectOverTheMusicWithoutAnAudioError) {
    AudioWorld w(kResources.string());
    // Replaces the null mixer that AudioWorld opened. Without a device the SDL_mixer calls below
    // would have nothing to report.
    ASSERT_TRUE(engine::AudioMixer::Open(engine::AudioBackend::DeviceAnyDriver).HasDevice());
    engine::Preferences::SetInt("sound_enabled", 1);
    engine::Preferences::SetInt("music_enabled", 1);
    w.Scene().CreateObject("SoundManager")->AddComponent<SoundManagerTav>();
    auto* music = w.Scene().CreateObject("Music")->AddComponent<MusicPlayer>();
    w.Frame();
    EXPECT_EQ(music->clips.size(), 4u);
    // Starts a track at once; the player's own first check comes only after 2 s.
    music->ChangeMusic();
    for (const auto& [id, resource] : SoundManagerTav::Table()) SoundManagerTav::PlaySound(id);
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "the track streams";
    // SDL_mixer keeps music apart from its channels, so -1 counts the nine effects alone.
    EXPECT_EQ(Mix_Playing(-1), 9) << "every effect on a channel of its own";
    // Real time has to pass here: the device plays on its own thread and does not follow the
    // manual clock.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    w.Frame();
    EXPECT_TRUE(music->audioSource->IsPlaying());
    EXPECT_EQ(w.log->Count(engine::LogLevel::Warning) + w.log->Count(engine::LogLevel::Error), 0u);
}
