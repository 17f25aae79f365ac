#include "framework/audio/ButtonSound.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/audio/SoundManager.h"

namespace Tallowcraft {

void ButtonSound::OnCreate() {
    engine::Button* button = GetComponent<engine::Button>();
    if (button == nullptr) return;
    // The button can outlive this component; the listener checks that it is still there.
    std::weak_ptr<engine::LifeToken> alive = Token();
    button->onClick.AddListener([this, alive] {
        if (auto token = alive.lock(); token && token->alive) PlaySound();
    });
}

void ButtonSound::PlaySound() {
    if (SoundManager::Exists()) SoundManager::Instance()->Play(soundId);
}

}  // namespace Tallowcraft
