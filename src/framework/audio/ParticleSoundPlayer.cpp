#include "framework/audio/ParticleSoundPlayer.h"

#include "engine/anim/ParticleEffect.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Preferences.h"

void ParticleSoundPlayer::ApplyMute() {
    if (engine::AudioSource* source = audioSource.Get()) {
        source->SetMute(engine::Preferences::GetInt("sound_enabled", 0) == 0);
    }
}

void ParticleSoundPlayer::OnStart() {
    audioSource = Object().AddComponent<engine::AudioSource>();
    ApplyMute();
}

void ParticleSoundPlayer::OnEnable() { ApplyMute(); }

void ParticleSoundPlayer::OnUpdate() {
    engine::ParticleEffect* effect = particleSystemRocket.Get();
    if (effect == nullptr) return;
    const int n = effect->ParticleCount();
    if (n != _numberOfParticles) {
        const auto& pick = n < _numberOfParticles ? a_clipsBlast : a_clipsRocket;
        engine::AudioSource* source = audioSource.Get();
        if (source != nullptr && !pick.empty()) {
            source->PlayOneShot(pick[engine::Random::Range(0, static_cast<int>(pick.size()))]);
        }
    }
    _numberOfParticles = n;
}
