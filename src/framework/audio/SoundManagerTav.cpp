/*
 * Serves all sound effects from static state, so callers need no player object: PlaySound turns an
 * id into a table index and plays the clip at that index on the shared source. OnStart fills the
 * clips and source before it opens the gate, and OnDestroy closes it again. Muting acts on the
 * source alone, so muted effects still enter the played history.
 */
#include "framework/audio/SoundManagerTav.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Button.h"
#include "framework/audio/ToggleImage.h"

namespace {

int IndexOf(const std::string& id) {
    const auto& table = SoundManagerTav::Table();
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].first == id) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

// Row order matters only in that clips is filled in the same order; both are addressed by
// IndexOf's result.
const std::vector<std::pair<std::string, std::string>>& SoundManagerTav::Table() {
    static const std::vector<std::pair<std::string, std::string>> table = {
        {"button", "button"},          {"button-low", "button-low"}, {"shake", "shake"}, {"shake-alt", "shake-alt"},
        {"success", "success2"},       {"extraFound", "extraFound"}, {"hint", "hint"},   {"coin", "coin"},
        {"flair-text", "flair-text2"},
    };
    return table;
}

bool SoundManagerTav::IsKnownId(const std::string& id) { return IndexOf(id) >= 0; }

void SoundManagerTav::PlaySound(const std::string& id) {
    const int index = IndexOf(id);
    if (!started || index < 0) return;
    // The recent ones only: a long session plays hundreds of thousands of effects.
    constexpr std::size_t kKept = 1024;
    // Trims in blocks: at 2,048 ids the oldest 1,024 go in one erase, so most calls avoid shifting
    // the vector.
    if (played.size() >= 2 * kKept) played.erase(played.begin(), played.begin() + static_cast<std::ptrdiff_t>(kKept));
    played.push_back(id);
    engine::AudioSource* source = audioSrc.Get();
    if (source != nullptr && static_cast<std::size_t>(index) < clips.size()) source->PlayOneShot(clips[index]);
}

void SoundManagerTav::OnStart() {
    clips.clear();
    // One entry per row keeps the indexes aligned: "success" is row 4, so clips[4] holds the
    // resource "success2".
    for (const auto& [id, resource] : Table()) clips.push_back(engine::SoundClip::Load(resource));
    engine::AudioSource* source = GetComponent<engine::AudioSource>();
    if (source == nullptr) source = Object().AddComponent<engine::AudioSource>();
    audioSrc = source;
    const int v = engine::Preferences::GetInt("sound_enabled", 0);
    source->SetMute(v == 0);
    engine::Log::Info("sound = " + std::to_string(v));
    started = true;
    played.clear();
    UpdateButtons();
}

void SoundManagerTav::UpdateButtons() {
    const bool on = engine::Preferences::GetInt("sound_enabled", 0) != 0;
    audio_detail::ShowToggleImage(sfxToggle.Get(), on ? sfxOn : sfxOff);
}

void SoundManagerTav::ToggleSFX() {
    const int v = engine::Preferences::GetInt("sound_enabled", 0);
    engine::Preferences::SetInt("sound_enabled", 1 - v);
    // v is the old value, so 1 means the effects were on and are now muted.
    if (engine::AudioSource* source = GetComponent<engine::AudioSource>()) source->SetMute(v == 1);
    // Heard only when the effects were just turned on.
    PlaySound("button-low");
    UpdateButtons();
}

void SoundManagerTav::OnDestroy() {
    // The state is shared by all players, so if another object's player has since started,
    // destroying this one must not silence it.
    if (audioSrc.Get() != nullptr && &audioSrc->Object() != &Object()) return;  // not the player in use
    started = false;
    audioSrc = nullptr;
    clips.clear();
}
