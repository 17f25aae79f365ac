#pragma once
// Fireworks sounds by watching a particle effect: more particles than last frame means a rocket
// went up, fewer means it burst. One rocket and one blast per burst: a burst's particles come in
// over a frame or more and fade out one by one over many, and every frame of that is no new sound.

#include <memory>
#include <vector>

#include "engine/anim/ParticleEffect.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ParticleSoundPlayer : public engine::Component {
public:
    // Designer data.
    engine::Ref<engine::ParticleEffect> particleSystemRocket;
    std::vector<std::shared_ptr<engine::SoundClip>> a_clipsRocket;
    std::vector<std::shared_ptr<engine::SoundClip>> a_clipsBlast;

    engine::AudioSource* Source() const { return audioSource.Get(); }

    void OnStart() override;
    void OnEnable() override;
    void OnUpdate() override;
    void VisitRefs(engine::RefVisitor& v) override {
        v(particleSystemRocket);
        v(audioSource);
    }

private:
    void ApplyMute();

    engine::Ref<engine::AudioSource> audioSource;
    int _numberOfParticles = 0;
    // +1 once a rise has sounded its rocket, -1 once the fall after it has sounded its blast.
    int lastSounded = 0;
};
