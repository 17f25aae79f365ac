/*
 * Keeps background music going by polling: creation loads the tracks, readies one audio source and
 * schedules a repeating check, which hands over to PlayNext whenever the source has gone quiet.
 * The clip set on the source is the only record of what played last, and the random pick reads it
 * to avoid a repeat. The on/off state lives in the preferences; the switch flips it there, mutes
 * or unmutes the source to match, then redraws the button.
 */
#include "framework/audio/MusicPlayer.h"

#include <stdexcept>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Button.h"
#include "framework/audio/SoundManagerTav.h"
#include "framework/audio/ToggleImage.h"
#include "framework/foundation/SaveManager.h"

void MusicPlayer::OnCreate() {
    engine::Log::Info("[MusicPlayer] Starting");
    clips = engine::SoundClip::LoadAll("Music");
    if (clips.empty()) engine::Log::Warning("[MusicPlayer] No music tracks in the Music folder; music stays silent");
    engine::AudioSource* source = GetComponent<engine::AudioSource>();
    if (source == nullptr) source = Object().AddComponent<engine::AudioSource>();
    audioSource = source;
    // A looping source would never stop by itself, so CheckForMusic would never find it idle and
    // move on to another track.
    source->SetLoop(false);
    const int v = engine::Preferences::GetInt("music_enabled", 0);
    engine::Log::Info("music = " + std::to_string(v));
    source->SetMute(v == 0);
    ScheduleRepeating(
        "CheckForMusic", [this] { CheckForMusic(); }, 2.0f, 10.0f);
    UpdateButtons();
}

void MusicPlayer::UpdateButtons() {
    mute = engine::Preferences::GetInt("music_enabled", 0);
    engine::Log::Info("music mute = " + std::to_string(mute));
    audio_detail::ShowToggleImage(musicToggle.Get(), mute != 0 ? musicOn : musicOff);
}

std::shared_ptr<engine::SoundClip> MusicPlayer::GetRandomClip() const {
    if (clips.empty()) return nullptr;
    // Uniform over the tracks that differ from the current one, without redrawing: a folder of
    // one track would otherwise never find another.
    const engine::AudioSource* source = audioSource.Get();
    // Null until a first track has been set, which leaves the whole list to choose from.
    const engine::SoundClip* current = source != nullptr ? source->Clip().get() : nullptr;
    std::vector<std::size_t> others;
    others.reserve(clips.size());
    for (std::size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].get() != current) others.push_back(i);
    }
    if (others.empty()) return clips.front();
    // The draw is a position in others, not in clips: with three tracks and the second one set,
    // others is {0, 2}, so a draw of 1 gives clips[2].
    return clips[others[engine::Random::Range(0, static_cast<int>(others.size()))]];
}

void MusicPlayer::PlayNext(const char* logPrefix) {
    engine::AudioSource* source = audioSource.Get();
    std::shared_ptr<engine::SoundClip> clip = GetRandomClip();
    if (source == nullptr || !clip) return;
    source->SetClip(clip);
    source->Play();
    engine::Log::Info(logPrefix + clip->Name());
}

void MusicPlayer::CheckForMusic() {
    engine::AudioSource* source = audioSource.Get();
    // A track that ends just after a check leaves silence until the next check, up to about 10 s.
    if (source == nullptr || source->IsPlaying()) return;
    PlayNext("audio play = ");
}

void MusicPlayer::ChangeMusic() {
    if (engine::AudioSource* source = audioSource.Get()) source->Stop();
    PlayNext("audio play..1 = ");
}

void MusicPlayer::ToggleMusic() {
    engine::Log::Info("Toggle music");
    const int v = engine::Preferences::GetInt("music_enabled", 0);
    engine::Preferences::SetInt("music_enabled", 1 - v);
    // v is the value before the flip, so 1 means the music has just been turned off.
    if (engine::AudioSource* source = audioSource.Get()) source->SetMute(v == 1);
    engine::Log::Info("Music = " + std::to_string(1 - v));
    SoundManagerTav::PlaySound("button-low");
    // The switch is kept in the preferences already; a failed save must not leave the button
    // showing the old state.
    if (Tallowcraft::SaveManager* saves = Tallowcraft::SaveManager::Instance()) {
        try {
            saves->Save();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("[MusicPlayer] The game could not be saved (") + e.what() + ")");
            saves->TellSaveFailed();
        }
    }
    UpdateButtons();
}
