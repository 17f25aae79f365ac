/*
 * Compares the effect's particle count with the previous frame's and plays a random rocket or
 * blast clip when the direction turns. The mute state is read from the preferences at start and on
 * each enable, not per frame.
 */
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
        // Counts of 0, 5, 9, 7, 3 sound a rocket at 5 and a blast at 7; the steps to 9 and 3
        // repeat a direction already sounded.
        const int direction = n < _numberOfParticles ? -1 : 1;
        // The rise's first frame sounds the rocket, the fall's first frame after it the blast.
        const bool sounds = direction == 1 ? lastSounded != 1 : lastSounded == 1;
        if (sounds) {
            const auto& pick = direction == -1 ? a_clipsBlast : a_clipsRocket;
            engine::AudioSource* source = audioSource.Get();
            if (source != nullptr && !pick.empty()) {
                source->PlayOneShot(pick[engine::Random::Range(0, static_cast<int>(pick.size()))]);
            }
            lastSounded = direction;
        }
    }
    // Stored on silent frames too, so the next comparison is with the frame just before it.
    _numberOfParticles = n;
}
