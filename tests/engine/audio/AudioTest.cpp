// Sound clips, audio sources and both mixer back ends. Tests run with SDL_AUDIODRIVER=dummy, so
// the mixer of a run is the null one unless a test asks for the device path on the dummy driver.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include <SDL_mixer.h>

#include "WavFile.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/Resources.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// A mono 16-bit PCM WAV of `seconds` of a square wave.
void WriteWav(const fs::path& path, double seconds, int rate = 22050) {
    // The fraction of a frame is dropped: 0.5 s at 22050 Hz gives 11025 samples.
    auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::vector<std::int16_t> samples(frames);
    // The sign flips every 25 samples, so a period is 50 samples, or 441 Hz at the default rate.
    for (std::uint32_t i = 0; i < frames; ++i) samples[i] = (i / 25) % 2 ? 8000 : -8000;
    audiotest::WriteWav(path, samples, rate);
}

// Gives each test its own resources folder, a newly opened mixer and an engine on a manual clock.
// On the null mixer sounds advance only as Run steps that engine, so the timing checks need no
// real waiting. The device tests open another mixer over this one and wait in real time.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep runs that happen side by side out of each other's
        // folders.
        root_ = fs::temp_directory_path() / ("lexi_audio_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        WriteWav(root_ / "sounds" / "half.wav", 0.5);
        WriteWav(root_ / "sounds" / "short.wav", 0.2);
        // The tracks are written out of name order, so the folder test can tell sorting from order
        // of creation.
        WriteWav(root_ / "music" / "b_track.wav", 0.3);
        WriteWav(root_ / "music" / "a_track.wav", 0.4);
        // Copying a file does not create its folder, so this has to come after the WAV writes that
        // leave the music folder in place.
        fs::copy_file(fs::path(AUDIO_TEST_DATA) / "tone.ogg", root_ / "music" / "c_tone.ogg");
        // LoadAll has to pass over this file, as it is not a sound.
        std::ofstream(root_ / "music" / "notes.txt") << "not a sound";
        Resources::SetRoot(root_.string());
        AudioMixer::Open(AudioBackend::Auto);
    }
    // The master volume outlives a mixer, so it is put back for the next test together with the
    // pause. The fixture's members are destroyed after this, which means the engine and its
    // sources go away when the mixer is already shut down.
    void TearDown() override {
        AudioMixer::SetMasterVolume(1.0f);
        AudioMixer::SetPaused(false);
        AudioMixer::Shutdown();
        fs::remove_all(root_);
    }
    // Steps the engine by `seconds` in frames of at most 1/60 s.
    void Run(double seconds) {
        // The small threshold stops rounding left over from the subtractions from causing one more
        // tiny step. For example, 0.02 s becomes one step of 1/60 s and one of about 0.0033 s.
        while (seconds > 1e-9) {
            double step = std::min(seconds, 1.0 / 60.0);
            engine_.StepFixed(step);
            seconds -= step;
        }
    }
    // The scene owns the source; the reference holds until its object is destroyed.
    AudioSource& NewSource(const char* name = "speaker") {
        SceneObject* obj = engine_.ActiveScene().CreateObject(name);
        return *obj->AddComponent<AudioSource>();
    }

    fs::path root_;
    ManualClock clock_;
    Engine engine_{clock_};
};

}  // namespace

TEST_F(AudioTest, HeadlessRunsUseTheNullMixer) {
    EXPECT_FALSE(AudioMixer::Current().HasDevice());
    EXPECT_STREQ(AudioMixer::Current().BackendName(), "null");
}

TEST_F(AudioTest, ClipsLoadByNameWithTheirLength) {
    // A bare name is looked up in the sounds folder, while a name with a folder in it starts at
    // the resources root. The extension may be left out.
    auto half = SoundClip::Load("half");
    ASSERT_TRUE(half);
    EXPECT_EQ(half->Name(), "half");
    EXPECT_NEAR(half->Length(), 0.5, 0.001);
    EXPECT_EQ(SoundClip::Load("half"), half) << "a clip in use is shared, not decoded again";
    auto viaPath = SoundClip::Load("music/a_track");
    ASSERT_TRUE(viaPath);
    EXPECT_NEAR(viaPath->Length(), 0.4, 0.001);
    auto ogg = SoundClip::Load("music/c_tone.ogg");
    ASSERT_TRUE(ogg);
    EXPECT_NEAR(ogg->Length(), 0.25, 0.002);
    // Its length came from its headers; the samples, made when first asked for, agree.
    ASSERT_NE(ogg->Chunk(), nullptr);
    // Bytes divided by bytes per frame give frames, and 44100 frames make a second: 11025 frames
    // are 0.25 s.
    EXPECT_NEAR(ogg->Chunk()->alen / ogg->FrameBytes() / 44100.0, ogg->Length(), 0.002);
}

TEST_F(AudioTest, MissingOrBrokenClipsAreNoneWithAWarning) {
    ScopedLogCapture capture;
    std::ofstream(root_ / "sounds" / "broken.wav") << "RIFF but nothing else";
    // Short Ogg clips are decoded when they first play; a file whose headers are not whole is
    // still refused when loaded.
    std::ofstream(root_ / "sounds" / "cut.ogg") << "OggS but nothing else";
    // This is a valid WAV beside the root, so its refusal comes from the path and not from missing
    // or damaged data.
    const std::string outside = root_.filename().string() + "_outside.wav";
    WriteWav(root_.parent_path() / outside, 0.1);
    EXPECT_EQ(SoundClip::Load("nothing_here"), nullptr);
    EXPECT_EQ(SoundClip::Load("broken"), nullptr);
    EXPECT_EQ(SoundClip::Load("cut"), nullptr);
    EXPECT_EQ(SoundClip::Load("../" + outside), nullptr) << "names stay inside the resources folder";
    // One warning for each of the four failed loads. The LoadAll call comes after the count, so
    // whatever it logs is not included.
    EXPECT_EQ(capture.Sink().Count(LogLevel::Warning), 4u);
    EXPECT_TRUE(SoundClip::LoadAll("..").empty());
    // The file lies outside the folder that TearDown removes.
    fs::remove(root_.parent_path() / outside);
}

TEST_F(AudioTest, LoadAllTakesEverySoundOfAFolderInNameOrderIgnoringCase) {
    // The folder on disk is "music"; the capital tests the case rule. Three of its four files are
    // sounds.
    auto clips = SoundClip::LoadAll("Music");
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(clips[0]->Name(), "a_track");
    EXPECT_EQ(clips[1]->Name(), "b_track");
    EXPECT_EQ(clips[2]->Name(), "c_tone");
    EXPECT_TRUE(SoundClip::LoadAll("no_such_folder").empty());
}

TEST_F(AudioTest, PlayLastsAsLongAsTheClip) {
    AudioSource& src = NewSource();
    src.SetClip(SoundClip::Load("half"));
    EXPECT_FALSE(src.IsPlaying());
    src.Play();
    EXPECT_TRUE(src.IsPlaying());
    Run(0.25);
    EXPECT_TRUE(src.IsPlaying());
    // The tolerance of 0.02 s is a little more than one frame of 1/60 s.
    EXPECT_NEAR(src.Time(), 0.25, 0.02);
    Run(0.3);
    EXPECT_FALSE(src.IsPlaying());
    // The voice is given up when the clip ends, without a call to Stop.
    EXPECT_EQ(AudioMixer::Current().ActiveVoices(), 0);
}

TEST_F(AudioTest, MutedAndSilentSourcesStillPlayTheirLength) {
    AudioSource& src = NewSource();
    src.SetClip(SoundClip::Load("short"));
    src.SetMute(true);
    src.Play();
    Run(0.1);
    EXPECT_TRUE(src.IsPlaying());
    // Volume goes to zero before the mute is lifted, so the source stays silent throughout, first
    // for one reason and then for the other. The total of 0.25 s is past the 0.2 s clip.
    src.SetVolume(0.0f);
    src.SetMute(false);
    Run(0.15);
    EXPECT_FALSE(src.IsPlaying());
}

TEST_F(AudioTest, PlayDelayedCountsAsPlayingWhileItWaits) {
    AudioSource& src = NewSource();
    src.SetClip(SoundClip::Load("short"));
    src.PlayDelayed(1.0f);
    Run(0.5);
    EXPECT_TRUE(src.IsPlaying());
    // The position stays at 0 during the delay, although the source already counts as playing.
    EXPECT_FLOAT_EQ(src.Time(), 0.0f);
    Run(0.6);  // 1.1 s: 0.1 s into the clip
    EXPECT_TRUE(src.IsPlaying());
    EXPECT_NEAR(src.Time(), 0.1, 0.02);
    // Now at 1.25 s, past the end at 1.0 + 0.2 s.
    Run(0.15);
    EXPECT_FALSE(src.IsPlaying());
}

TEST_F(AudioTest, StopDuringTheDelayMeansItNeverStarts) {
    AudioSource& src = NewSource();
    src.SetClip(SoundClip::Load("short"));
    src.PlayDelayed(0.5f);
    src.Stop();
    EXPECT_FALSE(src.IsPlaying());
    // At 0.6 s a clip started at 0.5 s would be 0.1 s in and still audible as playing, so a false
    // here shows that it did not start.
    Run(0.6);
    EXPECT_FALSE(src.IsPlaying());
}

TEST_F(AudioTest, LoopingPlaysUntilStoppedAndWrapsItsPosition) {
    AudioSource& src = NewSource();
    src.SetClip(SoundClip::Load("short"));
    src.SetLoop(true);
    src.Play();
    // Five passes of 0.2 s and 0.05 s of the sixth.
    Run(1.05);
    EXPECT_TRUE(src.IsPlaying());
    EXPECT_NEAR(src.Time(), 0.05, 0.02);
    // Turning looping off lets the current pass finish.
    src.SetLoop(false);
    // The sixth pass ends at 1.2 s: at 1.15 s it still plays, at 1.25 s it is over.
    Run(0.1);
    EXPECT_TRUE(src.IsPlaying());
    Run(0.1);
    EXPECT_FALSE(src.IsPlaying());
}

TEST_F(AudioTest, PlayStartsAtTheSetPositionOnce) {
    AudioSource& src = NewSource();
    src.SetClip(SoundClip::Load("half"));
    // Leaves 0.1 s of the 0.5 s clip, so it has ended after the 0.15 s run below.
    src.SetTime(0.4f);
    EXPECT_FLOAT_EQ(src.Time(), 0.4f);
    src.Play();
    Run(0.05);
    EXPECT_NEAR(src.Time(), 0.45, 0.02);
    Run(0.1);
    EXPECT_FALSE(src.IsPlaying());
    src.Play();  // from the start again
    // Longer than the 0.1 s that would remain if the set position were used again, so still
    // playing proves a start from 0.
    Run(0.3);
    EXPECT_TRUE(src.IsPlaying());
}

TEST_F(AudioTest, OneShotsOverlapAndStopEndsThemAll) {
    AudioSource& src = NewSource();
    auto clip = SoundClip::Load("short");
    src.PlayOneShot(clip);
    Run(0.1);
    src.PlayOneShot(clip);
    // Each one-shot gets a voice of its own, even for the same clip on the same source.
    EXPECT_EQ(AudioMixer::Current().ActiveVoices(), 2);
    Run(0.15);  // the first has ended, the second has not
    EXPECT_EQ(AudioMixer::Current().ActiveVoices(), 1);
    EXPECT_TRUE(src.IsPlaying());
    src.Stop();
    EXPECT_FALSE(src.IsPlaying());
    EXPECT_EQ(AudioMixer::Current().ActiveVoices(), 0);
}

TEST_F(AudioTest, PlayAgainRestartsTheMainClipButNotOneShots) {
    AudioSource& src = NewSource();
    src.SetClip(SoundClip::Load("short"));
    src.Play();
    Run(0.15);
    src.Play();
    // The second Play replaces the first voice instead of adding one.
    EXPECT_EQ(AudioMixer::Current().ActiveVoices(), 1);
    Run(0.15);
    EXPECT_TRUE(src.IsPlaying()) << "restarted 0.15 s ago, the 0.2 s clip still plays";
}

TEST_F(AudioTest, DeactivatingOrDestroyingTheObjectStopsItsSounds) {
    AudioSource& a = NewSource("a");
    AudioSource& b = NewSource("b");
    a.SetClip(SoundClip::Load("half"));
    b.SetClip(SoundClip::Load("half"));
    a.Play();
    b.Play();
    Run(0.05);
    // Deactivation silences the source at once, with no step before the check, while the
    // destruction below is checked after a short run.
    a.Object().SetActive(false);
    EXPECT_EQ(AudioMixer::Current().ActiveVoices(), 1);
    engine_.ActiveScene().Destroy(&b.Object());
    Run(0.02);
    EXPECT_EQ(AudioMixer::Current().ActiveVoices(), 0);
}

TEST_F(AudioTest, CopiesTakeTheSettingsButNotThePlayback) {
    AudioSource& src = NewSource();
    src.SetClip(SoundClip::Load("half"));
    src.SetLoop(true);
    src.SetVolume(0.25f);
    src.SetMute(true);
    src.Play();
    SceneObject* copy = engine_.ActiveScene().Copy(src.Object(), nullptr);
    auto* c = copy->GetComponent<AudioSource>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Clip(), src.Clip());
    EXPECT_TRUE(c->Loop());
    EXPECT_FLOAT_EQ(c->Volume(), 0.25f);
    EXPECT_TRUE(c->Mute());
    EXPECT_FALSE(c->IsPlaying());
    // The copy has no voice of its own, and stopping it must not reach the voice of the source it
    // came from.
    c->Stop();
    EXPECT_TRUE(src.IsPlaying()) << "stopping the copy must not stop the original";
}

// The device path: SDL_mixer channels on the dummy driver, which consumes audio in real time.
TEST_F(AudioTest, DeviceMixerPlaysOnChannelsUntilTheClipEnds) {
    // Replaces the null mixer that SetUp opened. Stepping the engine does not move these voices,
    // so the test asks the mixer directly and sleeps.
    AudioMixer& mixer = AudioMixer::Open(AudioBackend::DeviceAnyDriver);
    ASSERT_TRUE(mixer.HasDevice());
    auto clip = SoundClip::Load("short");
    ASSERT_TRUE(clip);
    VoiceId a = mixer.Start(clip, false, 1.0f);
    VoiceId b = mixer.Start(clip, true, 0.5f);
    EXPECT_TRUE(mixer.IsPlaying(a));
    EXPECT_TRUE(mixer.IsPlaying(b));
    // Playback here takes real time, so the wait has a limit of 5 s and a voice that does not end
    // fails the test instead of hanging it.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (mixer.IsPlaying(a) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_FALSE(mixer.IsPlaying(a)) << "a 0.2 s clip must end on the device";
    EXPECT_TRUE(mixer.IsPlaying(b)) << "a looping voice plays on";
    mixer.Stop(b);
    EXPECT_FALSE(mixer.IsPlaying(b));
    // More voices than the first allocation of channels still play.
    std::vector<VoiceId> many;
    // SDL_mixer starts with 8 channels by default, so 40 looping voices need more to be allocated.
    for (int i = 0; i < 40; ++i) many.push_back(mixer.Start(clip, true, 0.1f));
    for (VoiceId v : many) EXPECT_TRUE(mixer.IsPlaying(v));
    // Exactly 40, because the first voice ended and the second was stopped before these began.
    EXPECT_EQ(mixer.ActiveVoices(), 40);
}

TEST_F(AudioTest, MasterVolumeScalesEveryVoiceAndOutlivesTheMixer) {
    AudioMixer& mixer = AudioMixer::Current();
    auto clip = SoundClip::Load("half");
    mixer.Start(clip, true, 0.5f);
    AudioMixer::SetMasterVolume(0.5f);
    // The last two arguments are the start position in the clip and the delay in seconds. The
    // engine is not stepped, so the delay cannot run out before the check.
    mixer.Start(clip, false, 1.0f, 0.0, 0.2);
    auto voices = mixer.Voices();
    ASSERT_EQ(voices.size(), 2u);
    // The voice's own 0.5 times the master 0.5. The master was changed after this voice began, so
    // it reaches running voices too.
    EXPECT_FLOAT_EQ(voices[0].volume, 0.25f);
    EXPECT_TRUE(voices[0].loop);
    EXPECT_FLOAT_EQ(voices[1].volume, 0.5f);
    EXPECT_FALSE(voices[1].started) << "still waiting for its delay";
    // Values above 1 are clamped to 1.
    AudioMixer::SetMasterVolume(7.0f);
    EXPECT_FLOAT_EQ(AudioMixer::MasterVolume(), 1.0f);
    AudioMixer::SetMasterVolume(0.0f);
    AudioMixer::Open(AudioBackend::Auto);
    EXPECT_FLOAT_EQ(AudioMixer::MasterVolume(), 0.0f) << "a setting of the run, not of one mixer";
}

// A minimised window holds the sound: a clip neither ends nor moves on while paused, a delayed or
// newly started one waits, and after the pause each plays out what it had left.
TEST_F(AudioTest, APauseHoldsEveryVoiceWhereItStandsAndTheyPlayOnAfterIt) {
    AudioSource& music = NewSource("music");
    music.SetClip(SoundClip::Load("half"));
    music.Play();
    AudioSource& delayed = NewSource("delayed");
    delayed.SetClip(SoundClip::Load("short"));
    delayed.PlayDelayed(0.2f);
    // Leaves the 0.5 s clip at 0.1 s and the delayed one with 0.1 s still to wait.
    Run(0.1);
    AudioMixer::SetPaused(true);
    AudioSource& late = NewSource("late");
    late.SetClip(SoundClip::Load("short"));
    late.Play();
    Run(2.0);
    EXPECT_TRUE(music.IsPlaying()) << "a 0.5 s clip held 2 s still has 0.4 s to go";
    EXPECT_NEAR(music.Time(), 0.1, 0.02);
    // Both the delayed source and the late one use this clip, so the loop covers a voice waiting
    // for its delay and one that was played during the pause.
    for (const auto& v : AudioMixer::Current().Voices()) {
        if (v.clip == "short") {
            EXPECT_FALSE(v.started) << "nothing starts while paused";
        }
    }
    AudioMixer::SetPaused(false);
    // The music moves from 0.1 to 0.25 s, and the late clip is 0.15 s into its 0.2 s.
    Run(0.15);
    EXPECT_NEAR(music.Time(), 0.25, 0.02);
    EXPECT_TRUE(late.IsPlaying());
    EXPECT_NEAR(delayed.Time(), 0.05, 0.02) << "its delay ran 0.1 s before the pause and 0.1 s after";
    // Without the pause, 0.55 s have now run for the music, 0.45 s for the late clip and 0.35 s
    // for the delayed one after its 0.2 s wait; all three are past their ends.
    Run(0.3);
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_FALSE(late.IsPlaying());
    EXPECT_FALSE(delayed.IsPlaying());
    EXPECT_EQ(AudioMixer::Current().ActiveVoices(), 0);
}

TEST_F(AudioTest, LongOggFilesStreamAndKnowTheirLengthWithoutDecoding) {
    // Copied here and not in SetUp, so the folder test still finds its three sounds.
    fs::copy_file(fs::path(AUDIO_TEST_DATA) / "long.ogg", root_ / "music" / "long.ogg");
    auto longClip = SoundClip::Load("music/long.ogg");
    ASSERT_TRUE(longClip);
    EXPECT_TRUE(longClip->Streamed());
    EXPECT_NEAR(longClip->Length(), 16.0, 0.001);
    EXPECT_FALSE(SoundClip::Load("music/c_tone.ogg")->Streamed()) << "short clips play from memory";
    // Decoded on demand (two streams at once) it has the length the header promised.
    ASSERT_NE(longClip->Chunk(), nullptr);
    EXPECT_NEAR(longClip->Chunk()->alen / longClip->FrameBytes() / 44100.0, 16.0, 0.01);

    // On the null mixer it plays by the clock like any clip.
    AudioSource& src = NewSource();
    src.SetClip(longClip);
    // Starting at 15.9 s of 16 leaves 0.1 s: the first run ends at 15.95 s, the second passes the
    // end.
    src.SetTime(15.9f);
    src.Play();
    Run(0.05);
    EXPECT_TRUE(src.IsPlaying());
    Run(0.1);
    EXPECT_FALSE(src.IsPlaying());
}

TEST_F(AudioTest, DeviceMixerStreamsOneLongClipAndDecodesASecondOne) {
    fs::copy_file(fs::path(AUDIO_TEST_DATA) / "long.ogg", root_ / "music" / "long.ogg");
    AudioMixer& mixer = AudioMixer::Open(AudioBackend::DeviceAnyDriver);
    ASSERT_TRUE(mixer.HasDevice());
    auto clip = SoundClip::Load("music/long.ogg");
    ASSERT_TRUE(clip && clip->Streamed());
    VoiceId music = mixer.Start(clip, true, 0.5f);
    ASSERT_NE(music, 0u);
    // SDL_mixer plays one music stream at a time, apart from its channels. The long clip takes
    // that stream while it is free.
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    // Passing -1 reads the volume without changing it. The scale ends at 128, so 0.5 gives 64, and
    // a master of 0.5 halves that to 32.
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    AudioMixer::SetMasterVolume(0.5f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 32) << "the master volume reaches the stream";
    VoiceId second = mixer.Start(clip, false, 1.0f, 15.8);
    EXPECT_TRUE(mixer.IsPlaying(second));
    // Here -1 asks for the number of busy channels over all of them; the music stream is not among
    // them.
    EXPECT_EQ(Mix_Playing(-1), 1) << "the second copy plays decoded, on a channel";
    mixer.Stop(music);
    // Frees the single stream, so the next start of the long clip can use it again.
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    // A stream started near its end runs out by itself.
    VoiceId tail = mixer.Start(clip, false, 1.0f, 15.8);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while ((mixer.IsPlaying(tail) || mixer.IsPlaying(second)) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_FALSE(mixer.IsPlaying(tail));
    EXPECT_FALSE(mixer.IsPlaying(second));
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

namespace {
// Atomic because SDL calls the counter on its audio thread while the test thread resets and reads
// it.
std::atomic<int> gMixPasses{0};
void CountPass(void*, Uint8*, int) { ++gMixPasses; }
// Counts the mixing passes in a stretch of real time. The count starts again from zero, so earlier
// passes do not leak into the result.
int MixPassesDuring(int ms) {
    gMixPasses = 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return gMixPasses.load();
}
}  // namespace

// SDL mixes a period of silence every 23 ms while a device is open; with nothing to play the
// device is parked (its mixing thread does nothing), and the next sound wakes it.
TEST_F(AudioTest, ASilentDeviceStopsMixingAndWakesForTheNextSound) {
    double now = 0.0;
    // The mixer's clock is now this local variable, held by reference, so the silence and the
    // delays pass when the test assigns it. The device itself still runs in real time, and the
    // last line takes the source away again.
    AudioMixer::SetTimeSource([&now] { return now; });
    EXPECT_TRUE(AudioMixer::DeviceParked()) << "the null mixer's decoding device never plays";
    AudioMixer& mixer = AudioMixer::Open(AudioBackend::DeviceAnyDriver);
    // SDL_mixer calls this after each mixed buffer, so the calls show whether the device is mixing
    // at all.
    Mix_SetPostMix(CountPass, nullptr);
    auto clip = SoundClip::Load("short");
    ASSERT_TRUE(clip);
    VoiceId v = mixer.Start(clip, false, 1.0f);
    EXPECT_FALSE(AudioMixer::DeviceParked());
    // At 23 ms a period, 120 ms leaves room for about five passes.
    EXPECT_GT(MixPassesDuring(120), 0) << "a playing voice is mixed";
    now = 1.0;  // the clip has ended by the mixer's clock and on the device
    while (mixer.IsPlaying(v)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The first update after the clip's end finds nothing playing but does not park yet; the one
    // half a second later does.
    mixer.Update();
    EXPECT_FALSE(AudioMixer::DeviceParked()) << "a moment of silence before parking";
    now = 1.5;
    mixer.Update();
    EXPECT_TRUE(AudioMixer::DeviceParked());
    EXPECT_EQ(MixPassesDuring(120), 0) << "nothing is mixed while parked";

    // A delayed voice wakes the device when its delay is over, not before.
    VoiceId later = mixer.Start(clip, false, 1.0f, 0.0, 0.5);
    EXPECT_TRUE(AudioMixer::DeviceParked());
    now = 2.1;
    mixer.Update();
    EXPECT_TRUE(mixer.IsPlaying(later));
    EXPECT_FALSE(AudioMixer::DeviceParked());
    EXPECT_GT(MixPassesDuring(60), 0);
    Mix_SetPostMix(nullptr, nullptr);
    AudioMixer::SetTimeSource({});
}

// Leaving the device for the process's exit: silenced and parked, not closed. A mixer opened
// afterwards (the next test, a second run in one process) closes it properly.
TEST_F(AudioTest, ShutdownForExitLeavesTheDeviceAtOnceAndAReopenStillWorks) {
    AudioMixer& mixer = AudioMixer::Open(AudioBackend::DeviceAnyDriver);
    // A looping voice makes sure the device is busy when it is left.
    mixer.Start(SoundClip::Load("half"), true, 1.0f);
    EXPECT_TRUE(AudioMixer::ShutdownForExit());
    EXPECT_TRUE(AudioMixer::LeftOpenForExit());
    EXPECT_TRUE(AudioMixer::DeviceParked()) << "silenced, not closed";
    // No mixer is current any more, although the device is still open.
    EXPECT_EQ(AudioMixer::Existing(), nullptr);
    AudioMixer& again = AudioMixer::Open(AudioBackend::DeviceAnyDriver);
    // Opening a new mixer has dealt with the device left behind, so the flag is cleared.
    EXPECT_FALSE(AudioMixer::LeftOpenForExit());
    auto clip = SoundClip::Load("short");
    VoiceId v = again.Start(clip, false, 1.0f);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (again.IsPlaying(v) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The clip can end only if the new device consumes audio, which shows that the parked state
    // did not carry over.
    EXPECT_FALSE(again.IsPlaying(v)) << "the reopened device plays";
}
