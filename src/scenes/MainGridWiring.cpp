/*
 * Fills the callbacks through which the settings popup, the level-complete popup and the ad
 * listeners reach the browser, the review prompt, the ad controller and the sound players.
 * WireMainGridHooks sets the links, the review request and the ad signals; AddSound adds the
 * players, the sound switches and the fireworks' sounds. The preferences "music_enabled" and
 * "sound_enabled" decide what is on: the popup reads them and the framework's switches are brought
 * to them. The level-complete popup must hold its fireworks before AddSound runs, or no burst gets
 * a sound.
 */
#include "scenes/MainGridWiring.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/anim/ParticleEffect.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "framework/ads/AdControllerMax.h"
#include "framework/ads/AdsEventManager.h"
#include "framework/ads/InAppReview.h"
#include "framework/audio/AudioSettings.h"
#include "framework/audio/MusicPlayer.h"
#include "framework/audio/ParticleSoundPlayer.h"
#include "framework/audio/SoundManager.h"
#include "framework/audio/SoundManagerTav.h"
#include "framework/foundation/PlayerNotices.h"
#include "framework/ui/AdsSignals.h"
#include "framework/ui/SettingsPopup.h"
#include "menus/LevelCompletePopup.h"
#include "platform/store/LinkOpener.h"
#include "scenes/AppOptions.h"

namespace Lexiweave {

namespace {

using SoundType = Tallowcraft::SoundManager::SoundType;

// The hub's events are process-wide, so they are forwarded to the screens' signals once.
void ForwardAdEvents() {
    // The flag lasts as long as the process, so building the scene again adds no second pair of
    // subscriptions, which would raise each signal twice.
    static bool forwarded = false;
    if (forwarded) return;
    forwarded = true;
    AdsEventManager::e_ads_initilized.Subscribe([] { Tallowcraft::AdsSignals::AdsInitializedEvent().Invoke(); });
    AdsEventManager::e_ads_removed.Subscribe([] { Tallowcraft::AdsSignals::AdsRemovedEvent().Invoke(); });
}

// A key that was never written reads as 0 and so counts as off.
bool PreferenceOn(const char* key) { return engine::Preferences::GetInt(key, 0) == 1; }

}  // namespace

std::string PrivacyPolicyPath() { return engine::Resources::Root() + "/" + kPrivacyPolicyPage; }

void WireMainGridHooks(Tallowcraft::SettingsPopup& settings, LevelCompletePopup& levelComplete) {
    settings.openUrl = [](const std::string& address) {
        // With no browser to show it the player is told where the page is, to open it by hand.
        auto told = std::make_shared<bool>(false);
        // Handed to the opener and also called by the check below. The flag sits behind a
        // shared_ptr because copies of this closure must share it; a flag held by value would be
        // separate in each copy, and the notice could appear twice.
        auto tell = [address, told] {
            if (std::exchange(*told, true)) return;
            PlayerNotices::Post("No browser could open the privacy policy. Its address:\n" + address);
        };
        platform::LinkOpener& links = platform::LinkOpener::Default();
        const std::string page = PrivacyPolicyPath();
        // Only the exact file address of the shipped page is opened as a local file, by its plain
        // path; other addresses go out as URLs.
        const bool opened = address == platform::LinkOpener::FileAddress(page) ? links.OpenLocalFile(page, tell)
                                                                               : links.OpenUrl(address, tell);
        if (!opened) tell();
    };
    levelComplete.requestReview = [] {
        // Looked up at the time of the request; with no review object the request does nothing.
        if (InAppReview* review = InAppReview::Instance()) review->RequestInAppReview();
    };
    Tallowcraft::AdsSignals::SetAdsInitializedQuery([] {
        const AdControllerMax* ads = AdControllerMax::Instance();
        return ads != nullptr && ads->ads_Initilized;
    });
    ForwardAdEvents();
}

void AddSound(engine::Scene& scene, engine::SceneObject* parent, Tallowcraft::SettingsPopup& settings,
              LevelCompletePopup& levelComplete) {
    // The master volume and a muted run (--mute) apply to every voice.
    if (AppOptions::Current().mute) AudioSettings::SetMutedForRun(true);
    AudioSettings::Apply();

    // A sound manager already in the scene is reused, but a music player is created on every call,
    // so call this once for a scene.
    Tallowcraft::SoundManager* sounds = scene.FindActive<Tallowcraft::SoundManager>();
    if (!sounds) sounds = scene.CreateObject("Sound", parent)->AddComponent<Tallowcraft::SoundManager>();
    auto* music = scene.CreateObject("Music", parent)->AddComponent<MusicPlayer>();

    // What the player hears comes from the game's own players, which keep their switches in the
    // preferences; the framework's switches follow them, so both tell the same.
    const engine::Ref<Tallowcraft::SoundManager> soundsRef(sounds);
    const engine::Ref<MusicPlayer> musicRef(music);
    const engine::Ref<SoundManagerTav> effectsRef(scene.FindActive<SoundManagerTav>());
    settings.isMusicOn = [] { return PreferenceOn("music_enabled"); };
    settings.isSoundEffectsOn = [] { return PreferenceOn("sound_enabled"); };
    settings.setMusicOn = [soundsRef, musicRef](bool on) {
        if (soundsRef) soundsRef->SetSoundTypeOnOff(SoundType::Music, on);
        // ToggleMusic takes no target state, so it is called only when the preference differs:
        // with "music_enabled" at 1, on = true leaves the player alone and on = false flips it.
        if (musicRef && PreferenceOn("music_enabled") != on) musicRef->ToggleMusic();
    };
    settings.setSoundEffectsOn = [soundsRef, effectsRef](bool on) {
        if (soundsRef) soundsRef->SetSoundTypeOnOff(SoundType::SoundEffect, on);
        if (effectsRef && PreferenceOn("sound_enabled") != on) effectsRef->ToggleSFX();
    };
    if (sounds->IsMusicOn() != PreferenceOn("music_enabled")) {
        sounds->SetSoundTypeOnOff(SoundType::Music, PreferenceOn("music_enabled"));
    }
    if (sounds->IsSoundEffectsOn() != PreferenceOn("sound_enabled")) {
        sounds->SetSoundTypeOnOff(SoundType::SoundEffect, PreferenceOn("sound_enabled"));
    }

    // Every burst of the level-complete fireworks sounds its rocket and its blast.
    if (engine::SceneObject* fireworks = levelComplete.fireworks.Get()) {
        const std::vector<std::shared_ptr<engine::SoundClip>> rockets = {engine::SoundClip::Load("rocket-1"),
                                                                         engine::SoundClip::Load("rocket-2")};
        const std::vector<std::shared_ptr<engine::SoundClip>> blasts = {engine::SoundClip::Load("blast-1"),
                                                                        engine::SoundClip::Load("blast-2")};
        // The true takes in inactive children too: BuildLevelComplete leaves its popup inactive,
        // so the bursts would be missed otherwise.
        for (engine::ParticleEffect* burst : fireworks->GetComponentsInChildren<engine::ParticleEffect>(true)) {
            auto* player = burst->Object().AddComponent<ParticleSoundPlayer>();
            player->particleSystemRocket = burst;
            player->a_clipsRocket = rockets;
            player->a_clipsBlast = blasts;
        }
    }
}

}  // namespace Lexiweave
