/*
 * Plays configured sounds by giving each Play call a scene object and audio source of its own,
 * then tracking it in one of two lists. One-shots are polled every frame and destroyed once they
 * fall silent, while loops stay until a Stop call or their type's switch removes them. The two
 * switches gate every Play, are restored from the save file on creation, and go back to it through
 * Save. Turning a switch off stops the sounds of that type; turning it on restarts only the
 * entries marked for start.
 */
#include "framework/audio/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "framework/foundation/SaveManager.h"

namespace Tallowcraft {

void SoundManager::OnCreate() {
    SingletonComponent<SoundManager>::OnCreate();
    if (SaveManager* saves = SaveManager::Instance()) saves->Register(*this);
    playingAudioSources.clear();
    loopingAudioSources.clear();
    // Without a save file or a record for this manager, both switches start on.
    if (!LoadSave()) {
        isMusicOn = true;
        isSoundEffectsOn = true;
    }
}

bool SoundManager::LoadSave() {
    // Has to come first, because the Instance() pointer below is used without a null check.
    if (!SaveManager::Exists()) return false;
    static const RecordShape kShape{{"is_music_on", RecordShape::Kind::Bool},
                                    {"is_sound_effects_on", RecordShape::Kind::Bool}};
    JsonNode record = SaveManager::Instance()->LoadSave(*this, kShape);
    if (!record.Exists()) return false;
    isMusicOn = record["is_music_on"].AsBool();
    isSoundEffectsOn = record["is_sound_effects_on"].AsBool();
    return true;
}

// The keys must match those in LoadSave's shape, or the switches would not be found again on
// loading.
SaveMap SoundManager::Save() {
    SaveMap map(2);
    map.Add("is_music_on", isMusicOn);
    map.Add("is_sound_effects_on", isSoundEffectsOn);
    return map;
}

void SoundManager::OnStart() {
    // By id, as a caller would: an entry whose id an earlier entry shares plays that one.
    std::vector<std::string> ids;
    for (const SoundInfo& info : soundInfos) {
        if (info.playAndLoopOnStart) ids.push_back(info.id);
    }
    for (const std::string& id : ids) Play(id, true, 0.0f);
}

const SoundManager::SoundInfo* SoundManager::GetSoundInfo(const std::string& id) const {
    for (const SoundInfo& info : soundInfos) {
        if (info.id == id) return &info;
    }
    return nullptr;
}

engine::AudioSource* SoundManager::CreateAudioSource(const std::string& id) {
    engine::SceneObject* object = GetScene().CreateObject("sound_" + id, &Object());
    return object->AddComponent<engine::AudioSource>();
}

void SoundManager::Play(const std::string& id, bool loop, float playDelay) {
    const SoundInfo* found = GetSoundInfo(id);
    if (found == nullptr) {
        engine::Log::Error("[SoundManager] There is no Sound Info with the given id: " + id);
        return;
    }
    // Returns before any object is created, so a sound refused here is dropped, not queued for
    // when the switch comes back on.
    if ((found->type == SoundType::SoundEffect && !isSoundEffectsOn) ||
        (found->type == SoundType::Music && !isMusicOn)) {
        return;
    }
    // The list entry keeps its own copy, so Stop can match by id or type without looking into
    // soundInfos again.
    SoundInfo info = *found;
    engine::AudioSource* source = CreateAudioSource(id);
    source->SetClip(info.audioClip);
    source->SetLoop(loop);
    source->SetTime(0.0f);
    source->SetVolume(info.clipVolume);
    if (playDelay > 0.0f) {
        source->PlayDelayed(playDelay);
    } else {
        source->Play();
    }
    (loop ? loopingAudioSources : playingAudioSources).push_back({std::move(info), source});
}

// Only the one-shot list is swept. An entry whose source has already gone is removed as well.
void SoundManager::OnUpdate() {
    for (std::size_t i = 0; i < playingAudioSources.size();) {
        engine::AudioSource* source = playingAudioSources[i].audioSource.Get();
        if (source != nullptr && source->IsPlaying()) {
            ++i;
            continue;
        }
        DestroySource(playingAudioSources[i]);
        // The next entry moves into slot i, so i must not advance here: after erasing slot 1 of
        // three, the old slot 2 is examined next.
        playingAudioSources.erase(playingAudioSources.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void SoundManager::DestroySource(PlayingSound& sound) {
    if (engine::AudioSource* source = sound.audioSource.Get()) {
        source->Stop();
        // Destroys the whole object made by CreateAudioSource, not just the component, so no empty
        // sound objects pile up.
        GetScene().Destroy(&source->Object());
    }
}

template <class Match>
void SoundManager::StopAllSounds(Match matches, std::vector<PlayingSound>& list) {
    for (std::size_t i = 0; i < list.size();) {
        if (!matches(list[i].soundInfo)) {
            ++i;
            continue;
        }
        DestroySource(list[i]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void SoundManager::Stop(const std::string& id) {
    auto byId = [&id](const SoundInfo& info) { return info.id == id; };
    StopAllSounds(byId, playingAudioSources);
    StopAllSounds(byId, loopingAudioSources);
}

void SoundManager::Stop(SoundType type) {
    auto byType = [type](const SoundInfo& info) { return info.type == type; };
    StopAllSounds(byType, playingAudioSources);
    StopAllSounds(byType, loopingAudioSources);
}

void SoundManager::SetSoundTypeOnOff(SoundType type, bool isOn) {
    bool& current = type == SoundType::Music ? isMusicOn : isSoundEffectsOn;
    // Turning on a switch that is already on must not reach PlayAtStart, which would lay a second
    // copy of each loop over the first.
    if (current == isOn) return;
    // Set before PlayAtStart, because Play checks this switch and would refuse every sound while
    // it still read off.
    current = isOn;
    if (isOn) {
        PlayAtStart(type);
    } else {
        Stop(type);
    }
}

void SoundManager::PlayAtStart(SoundType type) {
    std::vector<std::string> ids;
    for (const SoundInfo& info : soundInfos) {
        if (info.type == type && info.playAndLoopOnStart) ids.push_back(info.id);
    }
    for (const std::string& id : ids) Play(id, true, 0.0f);
}

}  // namespace Tallowcraft
