// The simple effect player, the music player, the sound hooks, the fireworks sound player and the
// master volume, on the null mixer with real decoded clips.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "AudioWorld.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/audio/SoundClip.h"
#include "engine/io/File.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/audio/AudioSettings.h"
#include "framework/audio/ButtonSoundScript.h"
#include "framework/audio/CoinSounds.h"
#include "framework/audio/MusicPlayer.h"
#include "framework/audio/ParticleSoundPlayer.h"
#include "framework/audio/SoundManagerTav.h"
#include "framework/foundation/PlayerNotices.h"

using namespace audiotest;

namespace {

// A picture with a name and no image data. The tests compare pictures by pointer, so a separate
// object for each state is enough.
std::shared_ptr<const engine::Picture> Pic(const std::string& name) {
    auto p = std::make_shared<engine::Picture>();
    p->name = name;
    return p;
}

// Fixture with one clip for each effect id. `w` is declared first, so the constructor body can
// write clips into its folder before any player starts. The raw pointers refer to objects of its
// scene.
class EffectsTest : public ::testing::Test {
protected:
    EffectsTest() {
        // Each clip gets a pitch of its own, 350 Hz for the first, 400 for the second and so on.
        // All last 0.3 s, so a run of 0.35 s or more ends every voice started before it.
        double hz = 300;
        for (const auto& [id, resource] : SoundManagerTav::Table()) w.AddClip(resource, 0.3, hz += 50);
    }
    // The player with its effects button; "sound_enabled" as given (-1: never set).
    SoundManagerTav& Start(int soundEnabled) {
        if (soundEnabled >= 0) engine::Preferences::SetInt("sound_enabled", soundEnabled);
        auto* buttonObject = w.Scene().CreateObject("SfxButton");
        image = buttonObject->AddComponent<engine::Image>();
        auto* button = buttonObject->AddComponent<engine::Button>();
        player = w.Scene().CreateObject("SoundManager")->AddComponent<SoundManagerTav>();
        player->sfxToggle = button;
        player->sfxOn = on;
        player->sfxOff = off;
        // The player starts in this frame: it reads the preference, logs it and sets the button's
        // picture, so everything it needs has to be assigned above.
        w.Frame();
        return *player;
    }

    AudioWorld w;
    SoundManagerTav* player = nullptr;
    engine::Image* image = nullptr;
    std::shared_ptr<const engine::Picture> on = Pic("sfx_on"), off = Pic("sfx_off");
};

}  // namespace

TEST_F(EffectsTest, EveryIdPlaysItsOwnClipOnceOnThePlayersSource) {
    // No player exists yet, so the call has to be harmless, and it must not enter the list of
    // played ids checked further down.
    SoundManagerTav::PlaySound("button");
    EXPECT_TRUE(w.Voices().empty()) << "nothing plays before a player has started";
    Start(1);
    EXPECT_TRUE(w.log->Contains("sound = 1"));
    EXPECT_EQ(image->GetPicture(), on.get());
    for (const auto& [id, resource] : SoundManagerTav::Table()) {
        SoundManagerTav::PlaySound(id);
        // Played by id but looked up by resource name, which proves the table's mapping; the two
        // can differ.
        ASSERT_EQ(w.VoicesOf(resource).size(), 1u) << id;
        EXPECT_FLOAT_EQ(w.VoicesOf(resource)[0].volume, 1.0f) << id;
    }
    SoundManagerTav::PlaySound("success2");  // a resource name is not an id
    SoundManagerTav::PlaySound("");
    // Nine ids, one voice each. The two unknown ids before this line added none.
    EXPECT_EQ(w.Voices().size(), 9u);
    SoundManagerTav::PlaySound("coin");
    EXPECT_EQ(w.VoicesOf("coin").size(), 2u) << "effects overlap";
    // Nine ids and the repeated coin make ten. The call before the player started and the unknown
    // ids are not recorded.
    EXPECT_EQ(SoundManagerTav::PlayedIds().size(), 10u);
    w.Run(0.35);
    EXPECT_TRUE(w.Voices().empty());
    // A long session keeps the recent ids, not every effect it ever played.
    for (int batch = 0; batch < 25; ++batch) {
        // Even turns play button and odd ones coin, so the last of each hundred, i = 99, is a
        // coin. That is what the back of the list must show at the end.
        for (int i = 0; i < 100; ++i) SoundManagerTav::PlaySound(i % 2 ? "coin" : "button");
        w.Run(0.35);  // each batch ends before the next, as a session's effects do
    }
    // 25 batches of 100 on top of the ten earlier ids make 2510 plays, so old entries must have
    // been dropped. The bounds keep at least the latest 1024 and fewer than 2048.
    EXPECT_GE(SoundManagerTav::PlayedIds().size(), 1024u);
    EXPECT_LT(SoundManagerTav::PlayedIds().size(), 2048u);
    EXPECT_EQ(SoundManagerTav::PlayedIds().back(), "coin");
}

TEST_F(EffectsTest, WithEffectsOffAShakePlaysSilentlyAndNothingFails) {
    Start(0);
    EXPECT_TRUE(w.log->Contains("sound = 0"));
    EXPECT_EQ(image->GetPicture(), off.get());
    SoundManagerTav::PlaySound("shake");
    // With effects off the voice is still started, only at volume 0. Code that looks for the voice
    // finds it in both states.
    ASSERT_EQ(w.VoicesOf("shake").size(), 1u);
    EXPECT_FLOAT_EQ(w.VoicesOf("shake")[0].volume, 0.0f);
    EXPECT_EQ(w.log->Count(engine::LogLevel::Warning) + w.log->Count(engine::LogLevel::Error), 0u);
}

TEST_F(EffectsTest, TheToggleIsHeardOnlyWhenItTurnsEffectsOn) {
    SoundManagerTav& p = Start(0);
    // Turning effects on has to unmute before the click is heard at full volume; turning them off
    // further down has to mute first, so that click plays at 0.
    p.ToggleSFX();
    EXPECT_EQ(engine::Preferences::GetInt("sound_enabled"), 1);
    ASSERT_EQ(w.VoicesOf("button-low").size(), 1u);
    EXPECT_FLOAT_EQ(w.VoicesOf("button-low")[0].volume, 1.0f);
    EXPECT_EQ(image->GetPicture(), on.get());
    // Outlasts the 0.3 s click, so the single voice found after the next toggle is the new one.
    w.Run(0.4);
    p.ToggleSFX();
    EXPECT_EQ(engine::Preferences::GetInt("sound_enabled"), 0);
    ASSERT_EQ(w.VoicesOf("button-low").size(), 1u);
    EXPECT_FLOAT_EQ(w.VoicesOf("button-low")[0].volume, 0.0f);
    EXPECT_EQ(image->GetPicture(), off.get());
}

TEST_F(EffectsTest, TheHooksPlayButtonLowAndCoin) {
    Start(1);
    auto* hooks = w.Scene().CreateObject("Hooks");
    hooks->AddComponent<ButtonSoundScript>()->PlaySFX();
    hooks->AddComponent<CoinSounds>()->PlaySFX();
    // The whole list is compared, so each hook must record exactly one id, in the order they were
    // called.
    EXPECT_EQ(SoundManagerTav::PlayedIds(), (std::vector<std::string>{"button-low", "coin"}));
    EXPECT_EQ(w.VoicesOf("button-low").size(), 1u);
    EXPECT_EQ(w.VoicesOf("coin").size(), 1u);
}

namespace {

// Fixture for the music player. Start writes the tracks and preferences, builds the player on an
// inactive object and steps one frame, so the times in the tests count from about that frame.
class MusicTest : public ::testing::Test {
protected:
    // `tracks` clips of `seconds` each in resources/Music.
    MusicPlayer& Start(int tracks, double seconds = 3.0, int musicEnabled = 1) {
        for (int i = 0; i < tracks; ++i) w.AddClip("Music/track" + std::to_string(i), seconds, 200 + 40 * i);
        // Toggling the music also plays the button-low effect, so the effect clips and a running
        // SoundManagerTav are needed although these tests are about music.
        for (const auto& [id, resource] : SoundManagerTav::Table()) w.AddClip(resource, 0.2);
        engine::Preferences::SetInt("music_enabled", musicEnabled);
        engine::Preferences::SetInt("sound_enabled", 1);
        w.Scene().CreateObject("SoundManager")->AddComponent<SoundManagerTav>();
        auto* buttonObject = w.Scene().CreateObject("MusicButton");
        image = buttonObject->AddComponent<engine::Image>();
        auto* object = w.Scene().CreateObject("Music");
        // Designer values are set before the object runs, as a scene file would.
        object->SetActive(false);
        player = object->AddComponent<MusicPlayer>();
        player->musicToggle = buttonObject->AddComponent<engine::Button>();
        player->musicOn = on;
        player->musicOff = off;
        object->SetActive(true);
        w.Frame();
        return *player;
    }
    // Name of the track now sounding. An empty string stands both for no clip chosen yet and for a
    // clip that has ended, because the source may keep its clip after the end.
    std::string Playing() {
        auto* clip = player->audioSource->Clip().get();
        return clip && player->audioSource->IsPlaying() ? clip->Name() : "";
    }

    AudioWorld w;
    MusicPlayer* player = nullptr;
    engine::Image* image = nullptr;
    std::shared_ptr<const engine::Picture> on = Pic("music_on"), off = Pic("music_off");
};

}  // namespace

// The player checks at 2 s, 12 s and every 10 s after that. A 3 s track begun at 2 s ends at 5 s,
// and the silence lasts until the check at 12 s.
TEST_F(MusicTest, TheFirstTrackStartsTwoSecondsInAndTheNextAtTheCheckAfterItEnds) {
    MusicPlayer& m = Start(3, 3.0);
    EXPECT_EQ(m.clips.size(), 3u);
    EXPECT_TRUE(w.log->Contains("music = 1"));
    EXPECT_TRUE(w.log->Contains("music mute = 1"));
    // The field follows the preference and not the source: 1 means that music is on, while
    // audioSource->Mute() is then false.
    EXPECT_EQ(m.mute, 1);
    EXPECT_EQ(image->GetPicture(), on.get());
    // A looping source would never end, and the checks would never get to pick another track.
    EXPECT_FALSE(m.audioSource->Loop());
    w.Run(1.9);
    EXPECT_EQ(Playing(), "");
    w.Run(0.2);
    const std::string first = Playing();
    ASSERT_NE(first, "");
    EXPECT_EQ(w.LogLines("audio play = "), (std::vector<std::string>{"audio play = " + first}));
    w.Run(9.0);  // 11 s: the track ended at 5 s, the next check is at 12 s
    EXPECT_EQ(Playing(), "");
    w.Run(1.1);
    EXPECT_NE(Playing(), "");
    EXPECT_NE(Playing(), first);
}

TEST_F(MusicTest, TwoTracksInARowAreNeverTheSameClip) {
    MusicPlayer& m = Start(3, 1.0);
    std::vector<std::string> order;
    // 400 s hold 40 checks, at 2, 12 and so on to 392 s, and every fourth round adds a
    // ChangeMusic, ten in all. Each 1 s track has ended before the next start, so every check
    // finds silence.
    for (int check = 0; check < 40; ++check) {
        w.Run(10.0);
        if (check % 4 == 3) m.ChangeMusic();
    }
    for (const auto& line : w.log->Texts()) {
        // A check logs the first form and ChangeMusic the second. Reading both in log order gives
        // the true sequence of tracks, so a repeat across the two ways of starting is caught as
        // well.
        for (const char* prefix : {"audio play = ", "audio play..1 = "}) {
            if (line.rfind(prefix, 0) == 0) order.push_back(line.substr(std::string(prefix).size()));
        }
    }
    // 40 checks and 10 changes make 50 starts; the limit leaves one to spare at the end of the
    // run.
    ASSERT_GE(order.size(), 49u);
    for (std::size_t i = 1; i < order.size(); ++i) EXPECT_NE(order[i], order[i - 1]) << "at " << i;
    EXPECT_EQ(std::set<std::string>(order.begin(), order.end()).size(), 3u) << "every track gets its turn";
}

// With one clip the rule against repeats has to give way, or the player would find nothing to
// play.
TEST_F(MusicTest, ASingleTrackRepeats) {
    MusicPlayer& m = Start(1, 1.0);
    w.Run(2.1);
    EXPECT_EQ(Playing(), "track0");
    // Reaches 12.1 s, just after the second check. The first play ended at 3 s, so this is a new
    // start and not the old one still running.
    w.Run(10.0);
    EXPECT_EQ(Playing(), "track0");
    m.ChangeMusic();
    EXPECT_EQ(Playing(), "track0");
    EXPECT_EQ(w.LogLines("audio play = ").size(), 2u);
    EXPECT_EQ(w.LogLines("audio play..1 = "), (std::vector<std::string>{"audio play..1 = track0"}));
}

TEST_F(MusicTest, AnEmptyMusicFolderIsLoggedOnceAndStaysSilent) {
    MusicPlayer& m = Start(0);
    // Covers the checks at 2, 12, 22, 32 and 42 s. Together with ChangeMusic and GetRandomClip
    // below they may add no warning to the first.
    w.Run(45.0);
    m.ChangeMusic();
    // An empty list gives null instead of an index into nothing, so a caller has to be ready for
    // it.
    EXPECT_EQ(m.GetRandomClip(), nullptr);
    EXPECT_EQ(Playing(), "");
    EXPECT_TRUE(w.Voices().empty());
    EXPECT_EQ(w.log->Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(w.log->Contains("[MusicPlayer] No music tracks in the Music folder; music stays silent"));
    EXPECT_TRUE(w.LogLines("audio play").empty());
}

TEST_F(MusicTest, MusicThatIsOffPlaysMutedSoTracksStillAdvance) {
    MusicPlayer& m = Start(2, 3.0, 0);
    EXPECT_TRUE(w.log->Contains("music = 0"));
    EXPECT_EQ(image->GetPicture(), off.get());
    w.Run(2.1);
    ASSERT_NE(Playing(), "");
    EXPECT_TRUE(m.audioSource->Mute());
    // The voice is there and runs its length at volume 0, which is what lets the track end and the
    // next check move on.
    EXPECT_FLOAT_EQ(w.VoicesOf(Playing())[0].volume, 0.0f);
}

TEST_F(MusicTest, TheToggleFlipsThePreferenceMutesAndSaves) {
    // Tracks of 30 s keep playing through both toggles, so the track name can be compared before
    // and after.
    MusicPlayer& m = Start(2, 30.0);
    // Something to save, as in the game scene.
    w.Scene().CreateObject("Sounds")->AddComponent<Tallowcraft::SoundManager>();
    w.Run(2.1);
    const std::string track = Playing();
    // Leaves only what the toggle itself logs, since the lines below are compared as a complete
    // list.
    w.log->Clear();
    m.ToggleMusic();
    EXPECT_EQ(engine::Preferences::GetInt("music_enabled"), 0);
    EXPECT_TRUE(m.audioSource->Mute());
    EXPECT_EQ(Playing(), track) << "the track plays on, muted";
    EXPECT_EQ(w.log->Texts(), (std::vector<std::string>{"Toggle music", "Music = 0", "music mute = 0"}));
    EXPECT_EQ(image->GetPicture(), off.get());
    EXPECT_EQ(SoundManagerTav::PlayedIds().back(), "button-low");
    // The data folder is new for each world, so the file can only come from a save made during
    // this test.
    EXPECT_TRUE(engine::File::Exists(Tallowcraft::SaveManager::SaveFilePath()));
    m.ToggleMusic();
    EXPECT_EQ(engine::Preferences::GetInt("music_enabled"), 1);
    EXPECT_FALSE(m.audioSource->Mute());
    EXPECT_EQ(m.mute, 1);
    EXPECT_EQ(image->GetPicture(), on.get());
}

// A folder with something in it is put at the save file's path, so no file can be written or moved
// there. Preference, mute state and button must change all the same; the failure shows as one
// logged error and one notice.
TEST_F(MusicTest, AToggleWhoseSaveFailsStillShowsTheNewStateAndTellsThePlayer) {
    // Notices are kept statically and outlive the world, so they are cleared here and again at the
    // end to keep them from other tests.
    Tallowcraft::PlayerNotices::Reset();
    MusicPlayer& m = Start(2, 30.0);
    w.Scene().CreateObject("Sounds")->AddComponent<Tallowcraft::SoundManager>();
    w.Run(0.1);
    // Nothing can be written where the save file should be.
    std::filesystem::create_directories(Tallowcraft::SaveManager::SaveFilePath() + "/held");
    w.log->Clear();
    m.ToggleMusic();
    EXPECT_EQ(engine::Preferences::GetInt("music_enabled"), 0);
    EXPECT_EQ(m.mute, 0);
    EXPECT_EQ(image->GetPicture(), off.get()) << "the button shows music off";
    EXPECT_EQ(w.log->Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(Tallowcraft::PlayerNotices::Waiting(),
              (std::vector<std::string>{Tallowcraft::SaveManager::kSaveFailedNotice}));
    Tallowcraft::PlayerNotices::Reset();
}

namespace {

// Fixture for the sound player that watches a particle effect. Automatic play and emission are
// off, so the particle count changes only through Emit and through particles dying.
class FireworksTest : public ::testing::Test {
protected:
    ParticleSoundPlayer& Start(int soundEnabled) {
        w.AddClip("rocket", 0.4, 500);
        w.AddClip("blast", 0.4, 90);
        engine::Preferences::SetInt("sound_enabled", soundEnabled);
        auto* object = w.Scene().CreateObject("Fireworks");
        effect = object->AddComponent<engine::ParticleEffect>();
        effect->playOnAwake = false;
        effect->emissionRate = 0.0f;
        // Switched off while the player gets its effect and clips, so it first becomes active with
        // all of them in place.
        object->SetActive(false);
        player = object->AddComponent<ParticleSoundPlayer>();
        player->particleSystemRocket = effect;
        player->a_clipsRocket = {engine::SoundClip::Load("rocket")};
        player->a_clipsBlast = {engine::SoundClip::Load("blast")};
        object->SetActive(true);
        w.Frame();
        return *player;
    }

    AudioWorld w;
    engine::ParticleEffect* effect = nullptr;
    ParticleSoundPlayer* player = nullptr;
};

}  // namespace

TEST_F(FireworksTest, ARiseInParticlesIsARocketAndADropIsABlast) {
    ParticleSoundPlayer& p = Start(1);
    ASSERT_NE(p.Source(), nullptr);
    EXPECT_FALSE(p.Source()->Mute());
    EXPECT_TRUE(w.Voices().empty()) << "0 particles, nothing changed";
    // 12 particles live 10 s and 18 live 0.3 s. Both groups are emitted before the next frame, so
    // the player sees a single rise from 0 to 30.
    effect->startLifetime = {10.0f, 10.0f};
    effect->Emit(12);
    effect->startLifetime = {0.3f, 0.3f};
    effect->Emit(18);
    w.Frame();  // 0 -> 30
    EXPECT_EQ(effect->ParticleCount(), 30);
    EXPECT_EQ(w.VoicesOf("rocket").size(), 1u);
    w.Frame();  // 30 -> 30
    EXPECT_EQ(w.VoicesOf("rocket").size(), 1u);
    EXPECT_TRUE(w.VoicesOf("blast").empty());
    // About 0.33 s have passed since the rocket began and its clip lasts 0.4 s, so both voices can
    // still be counted below.
    w.Run(0.3);  // the short-lived ones die: 30 -> 12
    EXPECT_EQ(effect->ParticleCount(), 12);
    EXPECT_EQ(w.VoicesOf("blast").size(), 1u);
    EXPECT_EQ(w.Voices().size(), 2u) << "one rocket and one blast in all";
}

TEST_F(FireworksTest, ABurstThatFadesOutParticleByParticleSoundsOneBlastAndTheNextBurstItsOwnPair) {
    Start(1);
    // Every voice started, by clip (the clips are shorter than a burst: seen while they play).
    std::map<std::string, std::set<engine::VoiceId>> heard;
    auto frame = [&] {
        w.Frame();
        // Collects voice ids in a set: a voice seen in twenty frames counts once, so the size is
        // the number of sounds started.
        for (const auto& v : w.Voices()) heard[v.clip].insert(v.id);
    };
    auto burst = [&] {
        // Lifetimes spread over half a second: they die over many frames, and come in over several.
        for (int i = 0; i < 10; ++i) {
            effect->startLifetime = {0.1f + 0.05f * i, 0.1f + 0.05f * i};
            effect->Emit(3);
            // Steps after the third, sixth and ninth group, so the count climbs 9, 18, 27 and then
            // 30 in the first frame below. Four rises in a row must still give one rocket.
            if (i % 3 == 2) frame();
        }
        // 50 frames are 0.83 s. The longest lifetime is 0.1 + 0.05 * 9 = 0.55 s, so the burst is
        // over before the next one begins.
        for (int i = 0; i < 50; ++i) frame();
        EXPECT_EQ(effect->ParticleCount(), 0);
    };
    burst();
    EXPECT_EQ(heard["rocket"].size(), 1u);
    EXPECT_EQ(heard["blast"].size(), 1u) << "one blast however many frames the burst fades over";
    burst();
    EXPECT_EQ(heard["rocket"].size(), 2u) << "the next burst sounds its own pair";
    EXPECT_EQ(heard["blast"].size(), 2u);
}

TEST_F(FireworksTest, ItsSourceFollowsTheEffectsSwitchAtStartAndWhenEnabledAgain) {
    ParticleSoundPlayer& p = Start(0);
    EXPECT_TRUE(p.Source()->Mute());
    effect->Emit(5);
    w.Frame();
    ASSERT_EQ(w.VoicesOf("rocket").size(), 1u);
    EXPECT_FLOAT_EQ(w.VoicesOf("rocket")[0].volume, 0.0f);
    p.SetEnabled(false);
    // Changed while the component is disabled, so enabling it again has to read the preference
    // anew.
    engine::Preferences::SetInt("sound_enabled", 1);
    p.SetEnabled(true);
    EXPECT_FALSE(p.Source()->Mute());
}

TEST(AudioSettingsTest, TheMasterVolumeComesFromThePreferencesAndAMutedRunLeavesItStored) {
    AudioWorld w;
    AudioSettings::Apply();
    EXPECT_EQ(AudioSettings::MasterVolumePercent(), 100) << "never set: full volume";
    EXPECT_FLOAT_EQ(engine::AudioMixer::MasterVolume(), 1.0f);
    AudioSettings::SetMasterVolumePercent(40);
    EXPECT_EQ(engine::Preferences::GetInt("master_volume"), 40);
    EXPECT_FLOAT_EQ(engine::AudioMixer::MasterVolume(), 0.4f);
    // Muting for the run acts on the mixer alone. The stored 40 percent stays, and lifting the
    // mute brings back 0.4.
    AudioSettings::SetMutedForRun(true);
    EXPECT_FLOAT_EQ(engine::AudioMixer::MasterVolume(), 0.0f);
    EXPECT_EQ(AudioSettings::MasterVolumePercent(), 40);
    AudioSettings::SetMutedForRun(false);
    EXPECT_FLOAT_EQ(engine::AudioMixer::MasterVolume(), 0.4f);
    AudioSettings::SetMasterVolumePercent(150);
    EXPECT_EQ(AudioSettings::MasterVolumePercent(), 100);
    // Written past the setter, which limits its own input as the 150 above shows. Apply therefore
    // has to limit what it reads too: -20 becomes silence.
    engine::Preferences::SetInt("master_volume", -20);
    AudioSettings::Apply();
    EXPECT_FLOAT_EQ(engine::AudioMixer::MasterVolume(), 0.0f);
    // The mixer's volume is reached through static calls, so it is put back to full for whatever
    // runs next in the process.
    AudioSettings::SetMasterVolumePercent(100);
}
