// The configurable sound manager and its button hook, on the null mixer with real decoded clips.

#include <gtest/gtest.h>

#include "AudioWorld.h"
#include "engine/audio/SoundClip.h"
#include "engine/io/File.h"
#include "engine/ui/Button.h"
#include "framework/audio/ButtonSound.h"
#include "framework/audio/SoundManager.h"

using namespace audiotest;
using Tallowcraft::SoundManager;
using Type = SoundManager::SoundType;

namespace {

// Runs a SoundManager on a mixer whose voices can be inspected, and checks that its switches, its
// two lists of sources and the voices agree. Start() puts the manager in the scene, fills its
// table and runs one frame, so a test begins with the marked loops already playing. From there the
// tests call the manager and move time on with w.Run or w.Frame, because delays, finished clips
// and removed objects show only as time passes. Looping sounds and one-shots sit in separate
// lists, and a sound that ends or is stopped must leave both its list and the mixer.
class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest() {
        // The lengths set the timings used below: the one-shots last 0.25 and 0.5 seconds, and the
        // longest loop lasts 3.
        w.AddClip("theme", 2.0, 220);
        w.AddClip("rain", 3.0, 330);
        w.AddClip("hum", 1.5, 110);
        w.AddClip("pop", 0.25, 880);
        w.AddClip("chime", 0.5, 660);
    }

    SoundManager& Start() {
        manager = w.Scene().CreateObject("Sounds")->AddComponent<SoundManager>();
        // The table must be filled before the first frame, which is when the manager reads the
        // play-on-start marks. "hum" is a marked effect and "chime" is unmarked music, so a test
        // can tell the sound's type from its mark.
        manager->soundInfos = {
            {"theme", engine::SoundClip::Load("theme"), Type::Music, true, 0.6f},
            {"pop", engine::SoundClip::Load("pop"), Type::SoundEffect, false, 1.0f},
            {"rain", engine::SoundClip::Load("rain"), Type::Music, true, 0.4f},
            {"hum", engine::SoundClip::Load("hum"), Type::SoundEffect, true, 0.3f},
            {"chime", engine::SoundClip::Load("chime"), Type::Music, false, 1.0f},
        };
        w.Frame();
        return *manager;
    }

    AudioWorld w;
    SoundManager* manager = nullptr;
};

// Keeps the order of the list, so comparisons against it check the order of the sources as well as
// which ones are there.
std::vector<std::string> Ids(const std::vector<SoundManager::PlayingSound>& list) {
    std::vector<std::string> ids;
    for (const auto& s : list) ids.push_back(s.soundInfo.id);
    return ids;
}

}  // namespace

TEST_F(SoundManagerTest, TheFirstFrameStartsTheLoopsMarkedToPlayOnStartOnSourcesOfTheirOwn) {
    SoundManager& m = Start();
    EXPECT_TRUE(m.IsMusicOn());
    EXPECT_TRUE(m.IsSoundEffectsOn()) << "no saved record: both switches on";
    EXPECT_EQ(Ids(m.LoopingAudioSources()), (std::vector<std::string>{"theme", "rain", "hum"}));
    EXPECT_TRUE(m.PlayingAudioSources().empty());
    const auto& theme = m.LoopingAudioSources()[0];
    // Stops the test here on a null source, since the next checks dereference it.
    ASSERT_NE(theme.audioSource.Get(), nullptr);
    EXPECT_EQ(theme.audioSource->Object().Name(), "sound_theme");
    EXPECT_EQ(theme.audioSource->Object().Parent(), &m.Object());
    EXPECT_TRUE(theme.audioSource->Loop());
    EXPECT_FLOAT_EQ(theme.audioSource->Volume(), 0.6f);
    ASSERT_EQ(w.VoicesOf("rain").size(), 1u);
    EXPECT_FLOAT_EQ(w.VoicesOf("rain")[0].volume, 0.4f);
    // Ten seconds is more than three rounds of the longest loop, so a clip played just once would
    // be gone by now.
    w.Run(10.0);
    EXPECT_EQ(m.LoopingAudioSources().size(), 3u) << "loops live until stopped";
    EXPECT_EQ(w.Voices().size(), 3u);
}

TEST_F(SoundManagerTest, MusicOffAndOnAgainRestartsThePlayOnStartMusicFromTheBeginning) {
    SoundManager& m = Start();
    m.Play("chime", true, 0.0f);  // music, but not marked to play on start
    w.Run(0.7);
    // Shows that the theme has moved on, which gives the zero position checked after the restart
    // its meaning.
    EXPECT_GT(m.LoopingAudioSources()[0].audioSource->Time(), 0.5f);
    m.SetSoundTypeOnOff(Type::Music, false);
    EXPECT_FALSE(m.IsMusicOn());
    EXPECT_EQ(Ids(m.LoopingAudioSources()), (std::vector<std::string>{"hum"})) << "effects keep playing";
    EXPECT_TRUE(w.VoicesOf("theme").empty());
    EXPECT_TRUE(w.VoicesOf("chime").empty());
    // The request is dropped, not kept for later: after the switch goes back on, "theme" appears
    // in the list once.
    m.Play("theme");
    EXPECT_TRUE(w.VoicesOf("theme").empty()) << "music that is off does not start";

    m.SetSoundTypeOnOff(Type::Music, true);
    // "hum" was never stopped and stays first; the restarted music is appended in table order.
    EXPECT_EQ(Ids(m.LoopingAudioSources()), (std::vector<std::string>{"hum", "theme", "rain"}));
    EXPECT_FLOAT_EQ(m.LoopingAudioSources()[1].audioSource->Time(), 0.0f);
    EXPECT_TRUE(w.VoicesOf("chime").empty()) << "only entries marked to play on start come back";
    w.Frame();
    EXPECT_LT(m.LoopingAudioSources()[2].audioSource->Time(), 0.05f) << "from the start, not where it stopped";
}

TEST_F(SoundManagerTest, SwitchingOnWhatIsAlreadyOnStartsNoSecondCopy) {
    SoundManager& m = Start();
    m.SetSoundTypeOnOff(Type::Music, true);
    m.SetSoundTypeOnOff(Type::SoundEffect, true);
    EXPECT_EQ(m.LoopingAudioSources().size(), 3u);
    EXPECT_EQ(w.VoicesOf("theme").size(), 1u);
    EXPECT_EQ(w.VoicesOf("hum").size(), 1u);
    // Off twice is as quiet as off once, and on again brings one copy.
    m.SetSoundTypeOnOff(Type::SoundEffect, false);
    // A repeated "off" must not upset the state, or the next "on" could bring back two copies or
    // none.
    m.SetSoundTypeOnOff(Type::SoundEffect, false);
    m.SetSoundTypeOnOff(Type::SoundEffect, true);
    EXPECT_EQ(w.VoicesOf("hum").size(), 1u);
}

TEST_F(SoundManagerTest, ADelayedEffectWaitsAndOneAskedForWhileEffectsAreOffNeverStarts) {
    SoundManager& m = Start();
    // The delay ends at 1.0 and the clip at 1.25. The checks fall at 0.5 (waiting), 1.1 (sounding)
    // and 1.4 (finished and removed).
    m.Play("pop", false, 1.0f);
    w.Run(0.5);
    // A delayed sound already holds a voice while it waits, so the started flag is what tells
    // waiting from playing.
    ASSERT_EQ(w.VoicesOf("pop").size(), 1u);
    EXPECT_FALSE(w.VoicesOf("pop")[0].started);
    EXPECT_EQ(m.PlayingAudioSources().size(), 1u) << "a waiting sound is not cleaned up";
    w.Run(0.6);
    ASSERT_EQ(w.VoicesOf("pop").size(), 1u);
    EXPECT_TRUE(w.VoicesOf("pop")[0].started);
    w.Run(0.3);
    EXPECT_TRUE(w.VoicesOf("pop").empty());
    EXPECT_TRUE(m.PlayingAudioSources().empty());

    m.SetSoundTypeOnOff(Type::SoundEffect, false);
    m.Play("pop", false, 1.0f);
    w.Run(0.2);
    m.SetSoundTypeOnOff(Type::SoundEffect, true);
    w.Run(1.5);
    EXPECT_TRUE(w.VoicesOf("pop").empty());
    EXPECT_TRUE(m.PlayingAudioSources().empty());

    // Turned off during the delay, it is stopped before it starts.
    m.Play("pop", false, 1.0f);
    w.Run(0.2);
    m.SetSoundTypeOnOff(Type::SoundEffect, false);
    w.Run(1.5);
    EXPECT_TRUE(w.VoicesOf("pop").empty());
}

TEST_F(SoundManagerTest, TwoPlaysOfOneIdAreTwoSourcesAndStopEndsBoth) {
    SoundManager& m = Start();
    m.Play("pop");
    // Shorter than the 0.25 seconds of "pop", so the first copy is still sounding when the second
    // is asked for.
    w.Run(0.1);
    m.Play("pop");
    ASSERT_EQ(m.PlayingAudioSources().size(), 2u);
    EXPECT_NE(m.PlayingAudioSources()[0].audioSource.Get(), m.PlayingAudioSources()[1].audioSource.Get());
    EXPECT_EQ(w.VoicesOf("pop").size(), 2u);
    m.Stop("pop");
    EXPECT_TRUE(m.PlayingAudioSources().empty());
    EXPECT_TRUE(w.VoicesOf("pop").empty());
    // The list and the voices are checked straight after Stop, but the child objects only after a
    // further frame.
    w.Frame();
    EXPECT_EQ(m.Object().FindChild("sound_pop"), nullptr) << "their objects are gone";

    // Finished one-shots are dropped frame by frame; their objects go with them.
    m.Play("pop");
    m.Play("chime");
    // At 0.3 seconds "pop" (0.25) has ended and "chime" (0.5) has not; the next 0.3 takes "chime"
    // past its end too.
    w.Run(0.3);
    EXPECT_EQ(Ids(m.PlayingAudioSources()), (std::vector<std::string>{"chime"}));
    w.Run(0.3);
    EXPECT_TRUE(m.PlayingAudioSources().empty());
    w.Frame();
    EXPECT_EQ(m.Object().ChildCount(), 3u) << "only the three loops keep an object";

    // Stopping by type reaches loops as well as one-shots: "hum" goes and the music stays.
    m.Stop(Type::SoundEffect);
    EXPECT_EQ(Ids(m.LoopingAudioSources()), (std::vector<std::string>{"theme", "rain"}));
}

TEST_F(SoundManagerTest, AnUnknownIdIsLoggedAndIgnored) {
    SoundManager& m = Start();
    // Differs from the known "pop" only in its capital, so ids are matched with case.
    m.Play("Pop");
    EXPECT_TRUE(w.log->Contains("[SoundManager] There is no Sound Info with the given id: Pop"));
    EXPECT_TRUE(m.PlayingAudioSources().empty());
}

TEST_F(SoundManagerTest, TheSwitchesAreSavedAsBooleansAndComeBackInTheNextRun) {
    SoundManager& m = Start();
    m.SetSoundTypeOnOff(Type::Music, false);
    w.saves->Save();
    // A file that cannot be read becomes an empty text, which fails the search below and does not
    // break the test off.
    const std::string text = engine::File::ReadAllText(Tallowcraft::SaveManager::SaveFilePath()).value_or("");
    EXPECT_NE(text.find("\"sound_manager\":{\"is_music_on\":false,\"is_sound_effects_on\":true}"), std::string::npos)
        << text;

    // Start() then builds a new manager, which can know the music is off only from what was saved.
    w.NewRun();
    SoundManager& again = Start();
    EXPECT_FALSE(again.IsMusicOn());
    EXPECT_TRUE(again.IsSoundEffectsOn());
    EXPECT_EQ(Ids(again.LoopingAudioSources()), (std::vector<std::string>{"hum"})) << "no music at start";
}

TEST_F(SoundManagerTest, AButtonSoundPlaysItsIdOnClickAndNothingWithoutAManager) {
    auto* buttonObject = w.Scene().CreateObject("Play");
    auto* button = buttonObject->AddComponent<engine::Button>();
    buttonObject->AddComponent<Tallowcraft::ButtonSound>()->soundId = "pop";
    button->Press();  // no manager yet
    // The hook was attached before any manager existed and still reaches this one, so it must not
    // depend on finding a manager when it is created.
    SoundManager& m = Start();
    button->Press();
    EXPECT_EQ(Ids(m.PlayingAudioSources()), (std::vector<std::string>{"pop"}));
    // Removes only the hook; the button stays and can still be pressed.
    w.Scene().Destroy(buttonObject->GetComponent<Tallowcraft::ButtonSound>());
    w.Frame();
    button->Press();
    // The one entry is the "pop" from the earlier press, still sounding after a single frame. A
    // second entry would mean that the removed hook had fired.
    EXPECT_EQ(m.PlayingAudioSources().size(), 1u) << "a removed hook plays nothing";
}
